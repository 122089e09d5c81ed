#pragma once
// "ConstructorPopup": raises the constructor level, the level of the ships it builds, for Gold.
// At the top ship level there is no next ship: the offer gives way to the maximum marker.
#include "framework/Common.h"
#include "gameplay/ScreenNames.h"
#include "platform/Object.h"

namespace engine::ui {
class Image;
class RichText;
}  // namespace engine::ui

namespace nf {

class PriceButton;

class ConstructorPopup : public Common {
public:
    static constexpr const char* kName = screen::kConstructor;
    static constexpr const char* kUpgradeButton = "Upgrade";

    engine::Ref<engine::ui::RichText> levelFrom, levelTo;
    engine::Ref<engine::ui::Image> shipFrom, shipTo;
    engine::Ref<PriceButton> upgradeButton;
    engine::Ref<engine::GameObject> current;         // the present ship and level
    engine::Ref<engine::GameObject> next;            // the arrow and the next ship
    engine::Ref<engine::GameObject> maximumReached;  // shown at the top ship level

    using Common::Populate;
    void Populate() override;
    // Bound to the upgrade button's onOk: the price is spent by then.
    void Paid();
    void Close();

    // No ship above the configured top level exists, so the constructor stops there.
    static bool AtMaximum();
};

}  // namespace nf
