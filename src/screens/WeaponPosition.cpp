/*
 * Fills one weapon row from its model and the player's profile, and reports a paid upgrade.
 * Populate reads the level, price and unlock state once and derives the row's views from them,
 * leaving damage and parts to two helpers. Level 0 stands for a weapon not yet unlocked, while the
 * lock by player progress is a separate state with its own block.
 */
#include "screens/WeaponPosition.h"

#include "config/ConfigModule.h"
#include "framework/GameAssets.h"
#include "framework/Localization.h"
#include "platform/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/RichText.h"
#include "platform/ui/Slider.h"
#include "profile/AttentionPaths.h"
#include "profile/ProfileModule.h"
#include "screens/AttentionMark.h"
#include "screens/PriceButton.h"
#include "services/Analytics.h"
#include "services/GameEvent.h"

namespace nf {
namespace {

void SetText(const engine::Ref<engine::ui::RichText>& label, std::string text) {
    if (label) label->text = std::move(text);
}

void Show(const engine::Ref<engine::GameObject>& node, bool shown) {
    if (node) node->SetActive(shown);
}

}  // namespace

void WeaponPosition::Populate() {
    const WeaponData* weapon = Model();
    if (!weapon) return;
    const ProfileData& profile = Profile::Data();
    const std::string name = ToString(weapon->id);
    const std::int32_t level = profile.GetWeaponLevel(weapon->id);
    const Resources price = profile.GetWeaponUpdatePrice(weapon->id);
    const bool lockedByLevel = profile.IsEntityLocked(weapon->id);
    const std::int32_t unlockLevel = Config::Data().entityUnlockLevel.Get(weapon->id, 0);

    // The text is filled even when the weapon is not locked; the locked block below decides
    // whether it is seen.
    SetText(lockedText, Localization::Translate("ui.willbeunlocked",
                                                {GameUtils::HighlightText(std::to_string(unlockLevel), kUnlockLevel)}));
    Show(lockedIcon, level == 0);
    // The first purchase unlocks the weapon and later ones upgrade it, so icon and action text
    // both switch on level 0.
    if (priceButton) priceButton->SetIcon(level == 0 ? unlockSprite : upgradeSprite);
    if (frame) frame->sprite = weapon->type == WeaponType::InShip ? frameShip : frameBoost;
    if (icon) icon->sprite = GameAssets::LoadSprite("Entity\\" + name);
    SetText(titleText, Localization::Translate("weapon." + name));
    SetText(descText, Localization::Translate("weaponDesc." + name));
    SetText(levelText, "<sprite name=Exp>" + std::to_string(level));
    if (priceButton) priceButton->Populate(price);
    // Both conditions are needed: a weapon may be free to unlock but still at level 0, and then
    // neither the details nor the locked block shows.
    Show(details, level > 0 && !lockedByLevel);
    Show(lockedBlock, lockedByLevel);
    ShowDamage(*weapon, level);
    SetText(actionText, Localization::Translate(level != 0 ? "ui.upgrade" : "ui.unlock"));
    // The upgrade price holds the weapon's parts under the weapon's own id; a price without such
    // an entry means none are needed.
    ShowParts(weapon->id, price.Get(weapon->id, 0.0));
    if (attention) attention->path = attention::Path(attention::kWeapon, name);
}

void WeaponPosition::ShowDamage(const WeaponData& weapon, std::int32_t level) {
    // The damage, frequency and duration formulas are each optional; a missing damage or duration
    // counts as 0.
    const double damage = weapon.damage ? weapon.damage->Calculate(level) : 0;
    const bool inShip = weapon.type == WeaponType::InShip;
    // A ship weapon shows damage per second, so 10 damage at a frequency of 2 reads as 20/s; other
    // weapons show the damage of one use.
    const double perSecond = inShip && weapon.freq ? damage * weapon.freq->Calculate(level) : damage;
    SetText(damageText, "<sprite name=Multiply>" + FormatNumber(perSecond) + (inShip ? "/s" : ""));
    const double duration = weapon.time ? weapon.time->Calculate(level) : 0;
    SetText(durationText, "<sprite name=Time>" + FormatNumber(duration));
    // A weapon without a duration hides both the value and its label, rather than showing a zero.
    if (durationText) durationText->gameObject().SetActive(duration > 0);
    Show(durationLabel, duration > 0);
}

void WeaponPosition::ShowParts(EntityId id, double need) {
    const double have = Profile::Data()[id];
    // Only the owned amount takes the warning colour when it falls short; the slash and the needed
    // amount are always white.
    SetText(parts, std::string("<sprite name=Part>") + (have < need ? std::string("<color=") + kPartsShort + ">" : "<color=white>") +
                       FormatNumber(have) + "<color=white>/" + FormatNumber(need));
    // Owning 5 of 20 parts gives 0.25. With nothing needed the bar is full, which also avoids
    // dividing by zero.
    if (partSlider) partSlider->SetValue(need > 0 ? static_cast<float>(have / need) : 1.0f);
}

void WeaponPosition::Paid() {
    const WeaponData* weapon = Model();
    if (!weapon) return;
    const std::string name = ToString(weapon->id);
    // The upgrade is reported in two forms: here with the weapon as a parameter, and below with
    // the weapon made part of the event name.
    Analytics::Report(GameEvent::UpgradeWeapon, name);
    Profile::Data().RegisterStatistics(EntityId::WeaponUpgrade, 1);
    Analytics::Report(EventName(GameEvent::UpgradeWeapon, name));
    // Sent last, with the weapon's id, so that subscribers know which weapon was paid for.
    Publish(MessageId::WeaponUpgrade, weapon->id);
}

}  // namespace nf
