/*
 * Fills the splash from the profile rather than from its model, which carries only the promise
 * that the tap resolves. Populate works out the level and looks up the weapon unlocked there, and
 * Click closes the popup and lets the waiting code go on.
 */
#include "gameplay/NewLevelSplash.h"

#include <string>

#include "config/ConfigModule.h"
#include "framework/GameAssets.h"
#include "framework/Screens.h"
#include "gameplay/Gameplay.h"
#include "platform/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/RichText.h"
#include "profile/ProfileModule.h"

namespace nf {

EntityId NewLevelSplash::UnlockedWeapon(std::int32_t level) {
    const ConfigData& config = Config::Data();
    EntityId unlocked = EntityId::None;
    // The table also holds entities that aren't weapons, so an entry counts only if it has weapon
    // data. The scan doesn't stop at the first match.
    for (const auto& [entity, unlockLevel] : config.entityUnlockLevel)
        if (unlockLevel == level && config.GetWeaponData(entity)) unlocked = entity;
    return unlocked;
}

void NewLevelSplash::Populate() {
    const ProfileData& profile = Profile::Data();
    const std::int32_t level = profile.GetLevel(profile[EntityId::Exp]);
    Gameplay::Report("NewLevel_" + std::to_string(level));
    if (levelText) levelText->text = std::to_string(level);
    const EntityId unlocked = UnlockedWeapon(level);
    if (unlockedBlock) unlockedBlock->SetActive(unlocked != EntityId::None);
    if (icon) icon->sprite = GameAssets::LoadSprite("Entity\\" + ToString(unlocked));
}

void NewLevelSplash::Click() {
    NewLevelSplashModel* model = Model();
    // Once the promise is resolved, a further tap does nothing, so it can't close a popup opened
    // since.
    if (!model || !model->endPromise.IsPending()) return;
    // Closed first, so whatever the resolution starts may open a popup of its own.
    Screens::Close();
    model->endPromise.Resolve();
}

}  // namespace nf
