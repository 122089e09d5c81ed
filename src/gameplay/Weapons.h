#pragma once
// Balance look-ups of the weapons at the player's current levels.
#include <optional>

#include "config/ConfigData.h"
#include "values/EntityId.h"
#include "values/Formula.h"

namespace nf {

// An absent formula counts as 0.
inline double Calc(const std::optional<Formula>& formula, double x) { return formula ? formula->Calculate(x) : 0.0; }

std::int32_t WeaponLevel(EntityId id);
// damage(level) of the configured weapon `id` at the player's level; 0 when not configured.
double WeaponDamage(EntityId id);
// Throws std::out_of_range for a weapon the configuration lacks.
const WeaponData& RequireWeapon(EntityId id);

}  // namespace nf
