#pragma once
// A row for one earning source (Engineering): its level, the Gold per second it pays and the
// button that unlocks or upgrades it. The purchase is reported on the bus (EarningUpdate);
// "EarningsPopup" raises the level.
#include "config/ConfigTypes.h"
#include "framework/CommonWithModel.h"
#include "platform/Math.h"
#include "platform/Object.h"

namespace engine::ui {
class Image;
class RichText;
}  // namespace engine::ui

namespace nf {

class AttentionMark;
class PriceButton;

class EarningsPosition : public CommonWithModel<EarningData> {
public:
    // A row is named after its source: "Earning.Engineering".
    static constexpr const char* kNamePrefix = "Earning.";
    static constexpr const char* kUpgradeButton = "Upgrade";

    engine::Ref<engine::ui::Image> icon;
    engine::Ref<engine::ui::RichText> levelText;
    engine::Ref<engine::ui::RichText> titleText;
    engine::Ref<engine::ui::RichText> damageText;
    engine::Ref<PriceButton> priceButton;
    engine::Ref<engine::GameObject> lockedIcon;  // while not owned
    engine::Ref<engine::ui::RichText> actionText;
    engine::Ref<engine::GameObject> details;  // once owned
    engine::Ref<AttentionMark> attention;
    engine::Color iconActive = engine::Color::White();
    engine::Color iconLocked{0.5f, 0.5f, 0.55f, 0.8f};

    using Common::Populate;
    void Populate() override;
    // Bound to the price button's onOk: the price has been spent.
    void Paid();
};

}  // namespace nf
