/*
 * Reads weapon levels from the profile and weapon data from the configuration. WeaponDamage puts
 * the level into the damage formula and tolerates an unknown weapon, while RequireWeapon is for
 * callers that cannot go on without one.
 */
#include "gameplay/Weapons.h"

#include <stdexcept>
#include <string>

#include "config/ConfigModule.h"
#include "profile/ProfileModule.h"

namespace nf {

std::int32_t WeaponLevel(EntityId id) { return Profile::Data().weaponLevels[id]; }

double WeaponDamage(EntityId id) {
    const WeaponData* wd = Config::Data().GetWeaponData(id);
    return wd ? Calc(wd->damage, WeaponLevel(id)) : 0.0;
}

const WeaponData& RequireWeapon(EntityId id) {
    const WeaponData* wd = Config::Data().GetWeaponData(id);
    if (!wd) throw std::out_of_range("No weapon " + ToString(id) + " in the configuration");
    return *wd;
}

}  // namespace nf
