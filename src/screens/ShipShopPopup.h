#pragma once
// "ShipShopPopup", the star port: the current offer as a list of ShipPosition rows, the time
// until the next offer, and a renewal right away for the hurry-up price or for a watched
// rewarded advertisement. A new offer drawn while the screen is open waits behind the refresh
// button, so the rows do not change under the player's finger.
#include <string>

#include "framework/Common.h"
#include "gameplay/ScreenNames.h"
#include "platform/Engine.h"
#include "platform/Object.h"

namespace engine::ui {
class RichText;
}

namespace nf {

class PriceButton;

class ShipShopPopup : public Common {
public:
    static constexpr const char* kName = screen::kShipShop;
    static constexpr const char* kHurryUpButton = "HurryUp";
    static constexpr const char* kHurryUpAdsButton = "HurryUpAds";
    static constexpr const char* kRefreshButton = "Refresh";
    static constexpr const char* kCloseButton = "Close";
    static constexpr float kNoticeSeconds = 2.5f;

    engine::Template itemTemplate;  // a row holding a ShipPosition
    engine::Ref<engine::GameObject> list;
    engine::Ref<engine::GameObject> hurryUpAds;
    engine::Ref<PriceButton> hurryUp;
    engine::Ref<engine::ui::RichText> timer;
    engine::Ref<engine::GameObject> refreshButton;
    engine::Ref<engine::GameObject> timerSection;
    engine::Ref<engine::ui::RichText> notice;  // a short translated message, e.g. why a purchase was refused

    void Start() override;
    void Update() override;
    using Common::Populate;
    void Populate() override;
    void Refresh() { Populate(); }
    // After the hurry-up price was spent.
    void HurryUp();
    void HurryUpAds();
    void Close();
    // Shows the translation of `key` for kNoticeSeconds.
    void ShowNotice(const std::string& key);

private:
    double noticeLeft_ = 0;
};

}  // namespace nf
