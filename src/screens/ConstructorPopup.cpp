/*
 * Sells the next constructor level. Populate shows the present ship beside the next one with its
 * price, or alone with the maximum marker. Paid raises the level in the profile, announces it and
 * populates again, so the purchase that reaches the top also withdraws the offer.
 */
#include "screens/ConstructorPopup.h"

#include <string>

#include "config/ConfigModule.h"
#include "framework/Screens.h"
#include "framework/GameAssets.h"
#include "platform/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/RichText.h"
#include "profile/ProfileModule.h"
#include "screens/PriceButton.h"
#include "screens/ScreenTools.h"

namespace nf {
namespace {

void ShowShip(engine::ui::Image* image, std::int32_t level) {
    if (image) image->sprite = GameAssets::LoadSprite("Thumbs\\a" + std::to_string(level));
}

}  // namespace

// Uses >= so that a saved level above the configured maximum also counts as the top.
bool ConstructorPopup::AtMaximum() { return Profile::Data().constructorLevel >= Config::Data().maxShipLevel; }

void ConstructorPopup::Populate() {
    const std::int32_t level = Profile::Data().constructorLevel;
    const bool top = AtMaximum();
    ShowShip(shipFrom.get(), level);
    if (levelFrom) levelFrom->text = std::to_string(level);
    if (current && next) {
        // Alone at the top, the present ship moves to the middle.
        const engine::Vec3 at = screens::SlotOffset(*current);
        // The present ship mirrors the next one: with next at x = 120 it goes to -120, and at the
        // top to 0. The offset is set, not added to, so repeated calls do not make it drift.
        screens::SetSlotOffset(*current, {top ? 0 : -screens::SlotOffset(*next).x, at.y, at.z});
    }
    if (next) next->SetActive(!top);
    if (maximumReached) maximumReached->SetActive(top);
    if (upgradeButton) upgradeButton->gameObject().SetActive(!top);
    if (top) return;
    ShowShip(shipTo.get(), level + 1);
    if (levelTo) levelTo->text = std::to_string(level + 1);
    if (upgradeButton)
        upgradeButton->Populate(Resources{{EntityId::Gold, Config::Data().constuctorPriceLevel.Calculate(level)}});
}

void ConstructorPopup::Paid() {
    // A reference into the profile, so the increment is already stored when subscribers and
    // Populate read the level.
    std::int32_t& level = Profile::Data().constructorLevel;
    level += 1;
    Publish(MessageId::UpdateConstructor, level);
    Populate();
}

void ConstructorPopup::Close() { Screens::Close(*this); }

}  // namespace nf
