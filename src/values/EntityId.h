#pragma once
// the enumeration of every currency, weapon, ability, team skill, skill parameter,
// statistic and feature. The numbers are fixed: they are written to saved files.
#include <cstdint>
#include <iosfwd>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace nf {

enum class EntityId : std::int32_t {
    None = 0,
    Gold = 1,
    Gem = 2,
    Exp = 3,
    Time = 4,
    Part = 5,
    EnemyKilled = 6,
    BossKilled = 7,
    ShotInitiated = 8,
    LightGun = 9,
    Bomb = 10,
    MachineGun = 11,
    Missle = 12,
    Flamethrower = 13,
    Blaster = 14,
    GarbageCollector = 15,
    MergeRecycler = 16,
    Engineering = 17,
    // 18 and 19 are not assigned.
    SkillPoint = 20,
    Team1 = 21,
    Team2 = 22,
    Team3 = 23,
    Team4 = 24,
    Team5 = 25,
    Team6 = 26,
    Team7 = 27,
    Team8 = 28,
    Team9 = 29,
    Team10 = 30,
    Team11 = 31,
    Team12 = 32,
    Team13 = 33,
    Team14 = 34,
    Team15 = 35,
    ForceConstruct = 36,
    ForceEnemyDamage = 37,
    ForceEnemyGold = 38,
    ForceBossGold = 39,
    ForceBossGems = 40,
    ForceBossPart = 41,
    ForceBossDamage = 42,
    ForceAbilityDamage = 43,
    ForceAbilitySpeed = 44,
    ForcePursuitTime = 45,
    ForceSkillPoints = 46,
    ForceExperience = 47,
    ForceLevelChest = 48,
    ForceOfflineIncome = 49,
    ForceCrit = 50,
    Enforce = 51,
    Enemy = 52,
    Boss = 53,
    FreeChest = 54,
    Prestige = 55,
    PlayerLevel = 56,
    WorldsOpened = 57,
    TeamUpgrade = 58,
    WeaponUpgrade = 59,
    Merge = 60,
    BuyPortSlot = 61,
    BuildShip = 62,
    Weapon5 = 63,
    Freeze = 64,
    Rage = 65,
    Drones = 66,
    Starport = 67,
};

// The underlying number (as written to saved files).
constexpr std::int32_t ToInt(EntityId id) { return static_cast<std::int32_t>(id); }
// Any 32-bit number converts ; unassigned numbers stay
// representable and print as their digits.
constexpr EntityId EntityFromInt(std::int32_t value) { return static_cast<EntityId>(value); }

// Every defined value, in ascending numeric order (66 values: 0..17, 20..67).
std::span<const EntityId> AllEntityIds();

// True for the numbers the table assigns a name to.
bool IsDefined(EntityId id);

// The enumerator's name ("Gold", "Team12", ...); empty for an unassigned number.
std::string_view EntityName(EntityId id);

// The platform's text of the value: the enumerator's name, or the decimal digits of an
// unassigned number ("18"). Used for JSON map keys, icon names and table texts.
std::string ToString(EntityId id);

// The value of an exact (case-sensitive) enumerator name; nullopt when unknown.
std::optional<EntityId> EntityFromName(std::string_view name);

// Like EntityFromName, but also accepts decimal digits (optionally signed) of any 32-bit
// number, the way the platform's enumeration parser reads map keys.
std::optional<EntityId> ParseEntityId(std::string_view text);

// Team1 .. Team15 by number (1-based); nullopt outside 1..15.
std::optional<EntityId> TeamSkill(int number);

std::ostream& operator<<(std::ostream& os, EntityId id);

// Maps an EntityId to the name of its icon.
class EntityNameConverter {
public:
    virtual ~EntityNameConverter() = default;
    // The enumerator's name ("Gold", "Gem", ...).
    virtual std::string Convert(EntityId id) const;
};

// Weapons' values stand for their parts: their icon is "Part".
class CustomEntityNameConverter : public EntityNameConverter {
public:
    std::vector<EntityId> parts{EntityId::LightGun,     EntityId::Bomb,    EntityId::MachineGun,
                                EntityId::Missle,       EntityId::Flamethrower, EntityId::Blaster,
                                EntityId::Enforce,      EntityId::Weapon5, EntityId::Freeze,
                                EntityId::Rage,         EntityId::Drones};

    // "Part" for an id in `parts`, the enumerator's name otherwise.
    std::string Convert(EntityId id) const override;
};

}  // namespace nf
