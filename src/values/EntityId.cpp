/*
 * Converts entity ids to and from text through a single constant table sorted by number. Lookups
 * by id use a binary search and lookups by name a linear scan. Unassigned numbers have no row, so
 * they print as digits and can be parsed back from them. The icon name converters build on the
 * same text.
 */
#include "values/EntityId.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <limits>
#include <ostream>

namespace nf {
namespace {

struct Entry {
    EntityId id;
    std::string_view name;
};

// The name is the enumerator's own spelling, so renaming an enumerator also changes the text that
// ToString writes and EntityFromName accepts.
#define NF_ENTITY(n) Entry{EntityId::n, #n}
constexpr std::array kEntries{
    NF_ENTITY(None),           NF_ENTITY(Gold),
    NF_ENTITY(Gem),            NF_ENTITY(Exp),
    NF_ENTITY(Time),           NF_ENTITY(Part),
    NF_ENTITY(EnemyKilled),    NF_ENTITY(BossKilled),
    NF_ENTITY(ShotInitiated),  NF_ENTITY(LightGun),
    NF_ENTITY(Bomb),           NF_ENTITY(MachineGun),
    NF_ENTITY(Missle),         NF_ENTITY(Flamethrower),
    NF_ENTITY(Blaster),        NF_ENTITY(GarbageCollector),
    NF_ENTITY(MergeRecycler),  NF_ENTITY(Engineering),
    NF_ENTITY(SkillPoint),     NF_ENTITY(Team1),
    NF_ENTITY(Team2),          NF_ENTITY(Team3),
    NF_ENTITY(Team4),          NF_ENTITY(Team5),
    NF_ENTITY(Team6),          NF_ENTITY(Team7),
    NF_ENTITY(Team8),          NF_ENTITY(Team9),
    NF_ENTITY(Team10),         NF_ENTITY(Team11),
    NF_ENTITY(Team12),         NF_ENTITY(Team13),
    NF_ENTITY(Team14),         NF_ENTITY(Team15),
    NF_ENTITY(ForceConstruct), NF_ENTITY(ForceEnemyDamage),
    NF_ENTITY(ForceEnemyGold), NF_ENTITY(ForceBossGold),
    NF_ENTITY(ForceBossGems),  NF_ENTITY(ForceBossPart),
    NF_ENTITY(ForceBossDamage), NF_ENTITY(ForceAbilityDamage),
    NF_ENTITY(ForceAbilitySpeed), NF_ENTITY(ForcePursuitTime),
    NF_ENTITY(ForceSkillPoints), NF_ENTITY(ForceExperience),
    NF_ENTITY(ForceLevelChest), NF_ENTITY(ForceOfflineIncome),
    NF_ENTITY(ForceCrit),      NF_ENTITY(Enforce),
    NF_ENTITY(Enemy),          NF_ENTITY(Boss),
    NF_ENTITY(FreeChest),      NF_ENTITY(Prestige),
    NF_ENTITY(PlayerLevel),    NF_ENTITY(WorldsOpened),
    NF_ENTITY(TeamUpgrade),    NF_ENTITY(WeaponUpgrade),
    NF_ENTITY(Merge),          NF_ENTITY(BuyPortSlot),
    NF_ENTITY(BuildShip),      NF_ENTITY(Weapon5),
    NF_ENTITY(Freeze),         NF_ENTITY(Rage),
    NF_ENTITY(Drones),         NF_ENTITY(Starport),
};
#undef NF_ENTITY

// FindEntry's binary search needs ascending order; the strict comparison also rules out a number
// listed twice.
constexpr bool SortedStrictly() {
    for (std::size_t i = 1; i < kEntries.size(); ++i)
        if (ToInt(kEntries[i - 1].id) >= ToInt(kEntries[i].id)) return false;
    return true;
}
// 18 rows for 0 to 17 and 48 for 20 to 67. A new enumerator needs its own row and a higher count
// here.
static_assert(kEntries.size() == 66, "EntityId has 66 assigned values");
static_assert(SortedStrictly(), "entries must be in ascending numeric order");

constexpr std::array<EntityId, kEntries.size()> MakeIds() {
    std::array<EntityId, kEntries.size()> ids{};
    for (std::size_t i = 0; i < kEntries.size(); ++i) ids[i] = kEntries[i].id;
    return ids;
}
// Built at compile time with static storage, so the span from AllEntityIds stays valid for the
// whole run.
constexpr auto kIds = MakeIds();

const Entry* FindEntry(EntityId id) {
    auto it = std::lower_bound(kEntries.begin(), kEntries.end(), ToInt(id),
                               [](const Entry& e, std::int32_t v) { return ToInt(e.id) < v; });
    // The search stops at the first row not below the id: 18 lands on SkillPoint (20), which the
    // equality test rejects, and 68 lands on the end.
    return (it != kEntries.end() && it->id == id) ? &*it : nullptr;
}

}  // namespace

std::span<const EntityId> AllEntityIds() { return kIds; }

bool IsDefined(EntityId id) { return FindEntry(id) != nullptr; }

std::string_view EntityName(EntityId id) {
    const Entry* e = FindEntry(id);
    return e ? e->name : std::string_view{};
}

std::string ToString(EntityId id) {
    if (const Entry* e = FindEntry(id)) return std::string(e->name);
    return std::to_string(ToInt(id));
}

std::optional<EntityId> EntityFromName(std::string_view name) {
    for (const Entry& e : kEntries)
        if (e.name == name) return e.id;
    return std::nullopt;
}

std::optional<EntityId> ParseEntityId(std::string_view text) {
    // Names go first; text that matches none is then read as a number.
    if (auto byName = EntityFromName(text)) return byName;
    if (text.empty()) return std::nullopt;
    std::string_view digits = text;
    // from_chars accepts a leading minus but no plus, so the plus is removed beforehand.
    if (digits.front() == '+') digits.remove_prefix(1);
    std::int32_t value = 0;
    auto [ptr, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // The whole text must be consumed: "12x" stops early and "3000000000" overflows 32 bits, so
    // both give nullopt. "18" passes although no name is assigned to it.
    if (ec != std::errc{} || ptr != digits.data() + digits.size() || digits.empty())
        return std::nullopt;
    return EntityFromInt(value);
}

std::optional<EntityId> TeamSkill(int number) {
    if (number < 1 || number > 15) return std::nullopt;
    // Relies on Team1 to Team15 being numbered consecutively: 12 gives 21 + 12 - 1 = 32, Team12.
    return EntityFromInt(ToInt(EntityId::Team1) + number - 1);
}

std::ostream& operator<<(std::ostream& os, EntityId id) { return os << ToString(id); }

std::string EntityNameConverter::Convert(EntityId id) const { return ToString(id); }

std::string CustomEntityNameConverter::Convert(EntityId id) const {
    // The list is searched on each call, so a change to parts shows in the next conversion.
    if (std::find(parts.begin(), parts.end(), id) != parts.end()) return "Part";
    return EntityNameConverter::Convert(id);
}

}  // namespace nf
