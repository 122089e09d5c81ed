#pragma once
// The player's amount of one resource, kept up to date.
#include "framework/Common.h"
#include "platform/Object.h"
#include "values/EntityId.h"

namespace engine::ui {
class RichText;
}

namespace nf {

class ResourceBar : public Common {
public:
    EntityId entity = EntityId::Gold;

    // Finds the label (the first among its children), shows the amount and follows it.
    void Start() override;
    using Common::Populate;
    void Populate() override;

private:
    engine::Ref<engine::ui::RichText> text_;
};

}  // namespace nf
