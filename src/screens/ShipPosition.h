#pragma once
// One star port product in the shop's list: a ship (its thumbnail and level) or an amount of a
// resource, bought for its price or for a watched rewarded advertisement. It can be bought
// while it belongs to the current offer and has not been bought yet; otherwise it shows sold.
#include "framework/CommonWithModel.h"
#include "platform/Object.h"
#include "profile/PortSlotModel.h"

namespace engine::ui {
class RichText;
}

namespace nf {

class ChestItem;
class FitImage;
class PriceButton;
class ShipShopPopup;

class ShipPosition : public CommonWithModel<PortSlotModel> {
public:
    static constexpr const char* kBuyButton = "Buy";
    static constexpr const char* kAdsButton = "BuyAds";
    static constexpr const char* kAvailable = "Available";
    static constexpr const char* kPending = "Pending";

    engine::Ref<FitImage> icon;
    engine::Ref<engine::ui::RichText> levelText;
    engine::Ref<engine::ui::RichText> caption;  // what the product is, in words
    engine::Ref<PriceButton> priceButton;
    engine::Ref<engine::GameObject> adsButton;
    engine::Ref<engine::GameObject> available;  // shown while the product can be bought
    engine::Ref<engine::GameObject> pending;    // shown once it is bought or no longer offered
    engine::Ref<engine::GameObject> shipSection;
    engine::Ref<engine::GameObject> resourceSection;
    engine::Ref<ChestItem> item;
    engine::Ref<ShipShopPopup> shop;  // the screen listing this row; it says why a purchase is refused

    // The row's scene object name: "Product." and what it offers ("Product.ship3", "Product.Missle").
    static std::string NameFor(const PortSlotModel& product);

    using Common::Populate;
    void Populate() override;
    // The price button's press: checks the product can be delivered, then lets the button spend.
    void Buy();
    // After the price was spent, or after a watched advertisement.
    void Paid();
    void BuyAds();

    // In the current offer and not bought yet.
    bool Offered() const;

private:
    // Offered, and a ship has a free slot to land in; says why not with the "error" sound.
    bool CanDeliver();
};

}  // namespace nf
