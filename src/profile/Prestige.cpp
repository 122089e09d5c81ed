// Prestige: the run is reset in exchange for skill points.
#include "config/ConfigData.h"
#include "profile/ProfileData.h"
#include "profile/ProfileHost.h"
#include "profile/ProfileMath.h"

namespace nf {

// The formula's input is the number of prestiges already made, which MakePrestige raises by one
// each time.
std::int32_t ProfileData::PrestigeAvailableWorld() const {
    const double made = statistics.Get(EntityId::Prestige, 0.0);
    return static_cast<std::int32_t>(ProfileHost::Config().prestigeUnlockWorld.CalculateRound(made));
}

bool ProfileData::IsPrestigeAvailable() const { return world >= PrestigeAvailableWorld(); }

// World 10 with a multiplier of 1.5 gives 10 × 3 × 1.5 = 45 points; a fraction is cut off, not
// rounded.
std::int32_t ProfileData::SkillPointsForPrestige() const {
    const float points = static_cast<float>(world) * 3.0f * static_cast<float>(GetTeamMultiplier(EntityId::ForceSkillPoints));
    return profile_math::TruncateToInt(points);
}

void ProfileData::MakePrestige() {
    SetItem(EntityId::Gold, 0);
    // Has to run before world goes back to 1, because the points are computed from the world
    // reached.
    SetItem(EntityId::SkillPoint, (*this)[EntityId::SkillPoint] + SkillPointsForPrestige());
    world = 1;
    // A weapon's own id is also the resource its parts are held under.
    for (const WeaponData& weapon : ProfileHost::Config().weapons) SetItem(weapon.id, 0);
    weaponLevels = {{EntityId::LightGun, 1}};
    chestNumber = 1;
    constructorLevel = 1;
    shipsBought.Clear();
    ships.clear();
    RegisterStatistics(EntityId::Prestige, 1);
}

}  // namespace nf
