#pragma once
// A unit's or view's link to the controller of the field it was spawned on. Checked: it reads
// empty once the controller is gone, and a component nobody joined to a field has none, so it
// acts on nothing.
#include "platform/Object.h"

namespace nf {

class Gameplay;

class FieldLink {
public:
    void JoinField(Gameplay& field) { field_ = &field; }
    Gameplay* Field() const { return field_.get(); }

private:
    engine::Ref<Gameplay> field_;
};

}  // namespace nf
