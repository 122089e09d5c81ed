#pragma once
// A floating number over the field (damage or gold); switches itself off 1 s after showing.
#include <cstddef>
#include <limits>

#include "framework/CommonWithModel.h"
#include "gameplay/GameplayTypes.h"

namespace engine::ui {
class RichText;
}

namespace nf {

class DamageLabel : public CommonWithModel<DamageLabelModel> {
public:
    static constexpr float kShowSeconds = 1;
    static constexpr std::size_t kTextCapacity = 48;  // any number with the gold tag

    engine::Ref<engine::ui::RichText> text;
    using Common::Populate;
    void Populate() override;
    void Update() override;

private:
    // Game time at which the showing ends; showing the label again moves it. Labels come and
    // go many times a second, so this is a deadline checked each frame, not a timed promise.
    double hideAt_ = std::numeric_limits<double>::infinity();
};

}  // namespace nf
