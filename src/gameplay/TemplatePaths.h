#pragma once
// The catalogue paths of the game scene's templates: the scene registers them, the controller
// and the units instantiate them. A folder ends in the separator and takes the entry's name.
namespace nf::templates {

inline constexpr const char* kShips = "Ships\\";            // + the ship's level
inline constexpr const char* kEnemies = "Enemy\\";          // + the enemy's or boss's name
inline constexpr const char* kBullets = "Ships\\Bullets\\";  // + the weapon's name
inline constexpr const char* kEffects = "Fx\\";             // + the effect's name
inline constexpr const char* kDamageLabel = "UI\\DamageLabel";
inline constexpr const char* kAbilityButton = "UI\\Ability";
inline constexpr const char* kFreeChest = "UI\\FreeChest";  // the flying free chest

}  // namespace nf::templates
