/*
 * Holds two fixed tables of names and hands them out as read-only views. The tables last for the
 * whole run, so callers may keep the spans and the names in them. Icons.cpp finds its drawings and
 * builds its file names from these strings, so spelling and letter case must match its recipes
 * exactly.
 */
#include "EntityNames.h"

#include <array>

namespace artgen {
namespace {

// Kept by hand: the generator does not link the game. A test checks it against the game's list.
constexpr std::array<std::string_view, 66> kEntities{
    "None",           "Gold",           "Gem",              "Exp",              "Time",
    "Part",           "EnemyKilled",    "BossKilled",       "ShotInitiated",    "LightGun",
    "Bomb",           "MachineGun",     "Missle",           "Flamethrower",     "Blaster",
    "GarbageCollector", "MergeRecycler", "Engineering",     "SkillPoint",       "Team1",
    "Team2",          "Team3",          "Team4",            "Team5",            "Team6",
    "Team7",          "Team8",          "Team9",            "Team10",           "Team11",
    "Team12",         "Team13",         "Team14",           "Team15",           "ForceConstruct",
    "ForceEnemyDamage", "ForceEnemyGold", "ForceBossGold",  "ForceBossGems",    "ForceBossPart",
    "ForceBossDamage", "ForceAbilityDamage", "ForceAbilitySpeed", "ForcePursuitTime", "ForceSkillPoints",
    "ForceExperience", "ForceLevelChest", "ForceOfflineIncome", "ForceCrit",     "Enforce",
    "Enemy",          "Boss",           "FreeChest",        "Prestige",         "PlayerLevel",
    "WorldsOpened",   "TeamUpgrade",    "WeaponUpgrade",    "Merge",            "BuyPortSlot",
    "BuildShip",      "Weapon5",        "Freeze",           "Rage",             "Drones",
    "Starport",
};

// A name here must not repeat an entity: both tables feed the Entity folder, and Generate()
// refuses a repeated path. Keep the count in step too, as too few names would leave empty ones at
// the end.
constexpr std::array<std::string_view, 3> kExtras{"Multiply", "World", "Ship"};

}  // namespace

std::span<const std::string_view> EntityNames() { return kEntities; }
std::span<const std::string_view> ExtraSpriteNames() { return kExtras; }

}  // namespace artgen
