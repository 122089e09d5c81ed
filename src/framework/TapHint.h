#pragma once
// A hint that a tap shows for a few seconds and a second tap hides: the way to name what a row
// of bare icons means on a touch screen, where there is no hover.
#include "platform/Component.h"
#include "platform/Object.h"

namespace nf {

class TapHint : public engine::Component {
public:
    engine::Ref<engine::GameObject> hint;  // built hidden
    float seconds = 4;

    void Toggle();
    bool Showing() const;

    void Update() override;
    std::string TypeName() const override { return "TapHint"; }

private:
    float left_ = 0;
};

}  // namespace nf
