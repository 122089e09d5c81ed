/*
 * Runs one product row of the star port, from display to delivery. Both ways of buying pass
 * CanDeliver first and end in Paid, which records the purchase, reports it and hands the product
 * over. Whether the row is open is worked out afresh from the profile each time, so no sold flag
 * is kept here that could go stale.
 */
#include "screens/ShipPosition.h"

#include <algorithm>
#include <string>

#include "framework/Screens.h"
#include "framework/FitImage.h"
#include "framework/GameAssets.h"
#include "framework/Localization.h"
#include "framework/Sound.h"
#include "gameplay/Gameplay.h"
#include "platform/GameObject.h"
#include "platform/ui/RichText.h"
#include "profile/ProfileModule.h"
#include "screens/ChestItem.h"
#include "screens/PriceButton.h"
#include "screens/ShipShopPopup.h"
#include "services/Ads.h"
#include "services/Analytics.h"

namespace nf {
namespace {

bool FleetHasRoom() {
    // Without a running game there is no field to land on, which counts as no room.
    const Gameplay* gameplay = Gameplay::Instance();
    return gameplay && gameplay->FresShipsSlots() > 0;
}

std::string CaptionOf(const PortSlotModel& product) {
    if (product.isShip) return Localization::Translate("port.ship", {std::to_string(product.level)});
    return Localization::Translate(product.resource == EntityId::SkillPoint ? "port.skillPoints" : "port.parts");
}

}  // namespace

std::string ShipPosition::NameFor(const PortSlotModel& product) {
    return std::string("Product.") + (product.isShip ? "ship" + std::to_string(product.level) : ToString(product.resource));
}

bool ShipPosition::Offered() const {
    const PortSlotModel* product = Model();
    if (!product) return false;
    // Being sold is looked up first: a bought product may still be listed in the current offer,
    // and it must not be sold twice.
    const ProfileData& profile = Profile::Data();
    const auto& sold = profile.boughtPortSlots;
    if (std::find(sold.begin(), sold.end(), product->id) != sold.end()) return false;
    // Ids are never reused, so a product of a replaced offer is not in the current one.
    return std::any_of(profile.starPortProducts.begin(), profile.starPortProducts.end(),
                       [id = product->id](const PortSlotModel& offer) { return offer.id == id; });
}

void ShipPosition::Populate() {
    const PortSlotModel* product = Model();
    if (!product) return;
    const bool open = Offered();
    if (available) available->SetActive(open);
    if (pending) pending->SetActive(!open);
    if (shipSection) shipSection->SetActive(product->isShip);
    if (resourceSection) resourceSection->SetActive(!product->isShip);
    if (product->isShip) {
        if (icon) icon->SetSprite(GameAssets::LoadSprite("Thumbs\\a" + std::to_string(product->level)));
        if (levelText) levelText->text = std::to_string(product->level);
    } else if (item) {
        // A resource row reuses the chest item view, which draws the icon and the amount from this
        // small model.
        item->Populate(ChestItemModel{product->resource, product->count});
    }
    if (caption) caption->text = CaptionOf(*product);
    if (priceButton) priceButton->Populate(product->price);
    if (adsButton) adsButton->SetActive(Ads::HaveRewarded());
}

bool ShipPosition::CanDeliver() {
    const PortSlotModel* product = Model();
    // A row that is no longer offered is refused silently, while a full fleet gets the error sound
    // and a notice, since the player can do something about it.
    if (!product || !Offered()) return false;
    // Resources need no slot, so the fleet is asked about only for ships.
    if (!product->isShip || FleetHasRoom()) return true;
    Sound::Play("error");
    if (shop) shop->ShowNotice("port.fleetFull");
    return false;
}

void ShipPosition::Buy() {
    // The check has to come before the click, because the click spends the price and a refusal
    // after it would come too late.
    if (CanDeliver() && priceButton) priceButton->Click();
}

void ShipPosition::Paid() {
    const PortSlotModel* model = Model();
    if (!model) return;
    // Works on a copy, so the steps after BuySlot do not depend on a model that the purchase might
    // touch.
    const PortSlotModel product = *model;
    ProfileData& profile = Profile::Data();
    profile.BuySlot(product);
    profile.RegisterStatistics(EntityId::BuyPortSlot, 1);
    Analytics::Report(GameEvent::BuyPortSlot, product.ToString());
    if (product.isShip) {
        // A ship closes the shop to bring the field into view; a resource is handed to the reward
        // popover instead, and the shop stays open.
        if (shop) Screens::Close(*shop);  // the new ship is on the field
    } else if (Gameplay* gameplay = Gameplay::Instance()) {
        // The amount was bought, so the popover may not offer to multiply it.
        gameplay->Reward(RewardOffer{.reward = {{product.resource, product.count}}, .canMultiply = false});
    }
    // Runs Offered again, which turns the row from available to pending once its id is among the
    // bought slots.
    Populate();
}

void ShipPosition::BuyAds() {
    if (!CanDeliver()) return;
    // The answer comes later, when the row may have been destroyed by a rebuilt list, so the
    // callback tests this reference before using it.
    engine::Ref<ShipPosition> self(this);
    Ads::Rewarded().Then(
        [self] {
            // Checked again: the offer may have been renewed while the advertisement ran.
            if (self && self->CanDeliver()) self->Paid();
        },
        [](engine::Error) {});  // not watched: nothing changes
}

}  // namespace nf
