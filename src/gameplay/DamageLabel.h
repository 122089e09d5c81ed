#pragma once
// A floating number over the field (damage or gold); switches itself off 1 s after showing.
#include "framework/CommonWithModel.h"
#include "gameplay/GameplayTypes.h"

namespace engine::ui {
class RichText;
}

namespace nf {

class DamageLabel : public CommonWithModel<DamageLabelModel> {
public:
    static constexpr float kShowSeconds = 1;

    engine::Ref<engine::ui::RichText> text;
    using Common::Populate;
    void Populate() override;

private:
    unsigned shown_ = 0;  // a label reused within its second stays up for the new showing
};

}  // namespace nf
