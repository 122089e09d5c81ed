#pragma once
// The money-boost panel: buys the next level of the timed money boost for gems or for a
// rewarded advertisement and shows the time it has left. It follows the boost's own clock, so
// it returns to its buyable state by itself when the boost runs out. It is the view of its
// own popup, "BoostPopup", opened from the game screen's boost button.
#include "framework/Common.h"
#include "gameplay/ScreenNames.h"
#include "platform/Object.h"

namespace engine::ui {
class RichText;
}

namespace nf {

class CellProgress;
class PriceButton;

class EnforceBlock : public Common {
public:
    static constexpr const char* kName = screen::kBoost;
    static constexpr const char* kGemsButton = "ForGems";
    static constexpr const char* kAdsButton = "ForAds";
    static constexpr engine::Color kInactiveStatus{1, 0.7f, 0.7f, 1};

    engine::Ref<CellProgress> cellProgress;
    engine::Ref<engine::GameObject> adsButton;
    engine::Ref<engine::ui::RichText> statusText;
    engine::Ref<PriceButton> priceButton;
    engine::Ref<engine::GameObject> buttons;  // holds the two buy buttons
    engine::Ref<engine::ui::RichText> total;
    engine::Ref<engine::GameObject> maximumReached;

    using Common::Populate;
    void Populate() override;
    void FixedUpdate() override;
    // Bound to the price button's onOk: the gems are spent by then.
    void Paid();
    void ShowAds();
    void Close();

    // The level a purchase brings: the next one while the boost runs, else a fresh first level.
    static std::int32_t NextLevel();

private:
    void ShowStatus();
};

}  // namespace nf
