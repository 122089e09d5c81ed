/*
 * Builds the quest, skill, earning and weapon lists a default-constructed ConfigData starts with,
 * and answers lookups on a record. The constructor runs the list builders, so CreateDefault and
 * the fallback record in Check share the same values. GetChest is where the parts meet: it
 * combines curves, unlock levels, the weapon list, the caller's multipliers and random draws into
 * a new chest. The application version is process-wide state and must be set before CreateDefault
 * stamps it.
 */
#include "config/ConfigData.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <stdexcept>
#include <utility>
#include <vector>

#include "values/GameUtils.h"
#include "values/Json.h"

#ifndef NF_APP_VERSION
#define NF_APP_VERSION "0.0.0"
#endif

namespace nf {
namespace {

// Built on first use, so it is ready even for a static initialiser elsewhere. ApplicationVersion
// returns this same string by reference, so a holder of that reference sees a later
// SetApplicationVersion.
std::string& ApplicationVersionStorage() {
    static std::string version = NF_APP_VERSION;
    return version;
}

// P·B^x with the exponent's multiplier 1: the shape of prices, parts and most growth curves.
constexpr Formula Exponential(double multiplier, double base) {
    return Formula{.exponentialFunctionMultiplier = multiplier,
                   .exponentialFunctionBase = base,
                   .exponentialFunctionPowerMultiplier = 1};
}

std::vector<QuestConfig> DefaultQuests() {
    const Formula tenFold12 = Exponential(10, 1.2);
    // An empty target means the quest keeps the default of QuestConfig. The 10·1.2^x targets come
    // to 10, 12 and 14.4 at x = 0, 1 and 2.
    const std::pair<EntityId, std::optional<Formula>> table[] = {
        {EntityId::Merge, std::nullopt},
        {EntityId::Enemy, std::nullopt},
        {EntityId::Boss, Formula{.linearMultiplier = 5}},
        {EntityId::WeaponUpgrade, std::nullopt},
        {EntityId::TeamUpgrade, std::nullopt},
        {EntityId::BuyPortSlot, std::nullopt},
        {EntityId::Bomb, tenFold12},
        {EntityId::Enforce, tenFold12},
        {EntityId::Freeze, tenFold12},
        {EntityId::Drones, tenFold12},
        {EntityId::Rage, tenFold12},
    };
    std::vector<QuestConfig> quests;
    for (const auto& [id, target] : table) {
        QuestConfig quest;
        quest.id = id;
        if (target) quest.target = *target;
        quests.push_back(std::move(quest));
    }
    return quests;
}

std::vector<SkillConfig> DefaultSkills() {
    // The order is the numbering: ForceEnemyDamage gets TeamSkill(1) and ForcePursuitTime
    // TeamSkill(15), so an insertion in the middle renumbers the skills after it.
    const EntityId parameters[] = {
        EntityId::ForceEnemyDamage,  EntityId::ForceBossDamage,    EntityId::ForceBossGold,
        EntityId::ForceBossPart,     EntityId::ForceBossGems,      EntityId::ForceEnemyGold,
        EntityId::ForceSkillPoints,  EntityId::ForceExperience,    EntityId::ForceLevelChest,
        EntityId::ForceAbilitySpeed, EntityId::ForceAbilityDamage, EntityId::ForceOfflineIncome,
        EntityId::ForceConstruct,    EntityId::ForceCrit,          EntityId::ForcePursuitTime,
    };
    std::vector<SkillConfig> skills;
    int number = 1;
    for (const EntityId parameter : parameters) {
        SkillConfig skill;
        // Dereferenced without a test, so the table must not run past the numbers TeamSkill knows.
        skill.id = *TeamSkill(number++);
        skill.bonus.Set(parameter, Formula{.linearMultiplier = 10});
        skills.push_back(std::move(skill));
    }
    return skills;
}

std::vector<EarningData> DefaultEarnings() {
    EarningData engineering;
    engineering.id = EntityId::Engineering;
    engineering.damage = Formula{.offset = 1, .linearMultiplier = Single(0.01f)};
    engineering.price = Exponential(0.1, 1.1);
    engineering.priceEntity = EntityId::Gold;
    return {engineering};
}

std::vector<WeaponData> DefaultWeapons() {
    struct Row {
        EntityId id;
        WeaponType type;
        double price;       // P of P·1.5^x
        double partsM;      // M of M·B^x
        double partsB;      // B of M·B^x
        Formula damage;
        Formula freq;
        Formula time;
    };
    const Formula zero{};
    const Row rows[] = {
        {EntityId::LightGun, WeaponType::InShip, 500, 2.2, 1.2, {.linearMultiplier = 1}, {.offset = 1}, zero},
        {EntityId::Missle, WeaponType::InShip, 700, 2.4, 1.4, {.linearMultiplier = 2}, {.offset = 0.3}, zero},
        {EntityId::Bomb, WeaponType::Boost, 500, 2.2, 1.2,
         {.offset = 15, .linearMultiplier = Single(1.1f)}, {.offset = 0.1}, zero},
        {EntityId::Enforce, WeaponType::Boost, 600, 2.4, 1.4, Exponential(1, 1.1), {.offset = 0.2},
         {.offset = 3, .linearMultiplier = Single(0.3f)}},
        {EntityId::Freeze, WeaponType::Boost, 700, 2.4, 1.4,
         {.offset = 1, .linearMultiplier = Single(0.1f)}, {.offset = 0.15},
         {.offset = 3, .linearMultiplier = Single(0.3f)}},
        {EntityId::Rage, WeaponType::Boost, 800, 2.4, 1.4, {.offset = 5}, {.offset = Single(0.9f)},
         {.offset = 2}},
        {EntityId::Drones, WeaponType::Boost, 900, 2.4, 1.4, {.offset = 25, .linearMultiplier = 2},
         {.offset = Single(0.12f)}, zero},
        {EntityId::Flamethrower, WeaponType::InShip, 700, 2.4, 1.4, {.linearMultiplier = 2},
         {.offset = 0.08}, zero},
        {EntityId::Blaster, WeaponType::InShip, 800, 2.4, 1.4, {.linearMultiplier = 2}, {.offset = 0.5}, zero},
        {EntityId::Weapon5, WeaponType::InShip, 900, 2.4, 1.4, {.linearMultiplier = 2}, {.offset = 0.5}, zero},
    };
    std::vector<WeaponData> weapons;
    for (const Row& row : rows) {
        WeaponData weapon;
        weapon.id = row.id;
        weapon.type = row.type;
        weapon.damage = row.damage;
        // The 1.5 base and the Gold currency are shared by all rows, hence not part of Row.
        // LightGun costs 500, 750 and 1125 at x = 0, 1 and 2.
        weapon.price = Exponential(row.price, 1.5);
        weapon.parts = Exponential(row.partsM, row.partsB);
        weapon.freq = row.freq;
        weapon.time = row.time;
        weapon.priceEntity = EntityId::Gold;
        weapons.push_back(std::move(weapon));
    }
    return weapons;
}

// The returned reference points into the table, so it lasts only as long as that entry does.
const std::string& LookUp(const HashTable<AdType, std::string>& table, AdType type) {
    if (const std::string* id = table.Find(type)) return *id;
    throw std::out_of_range("no advertisement unit id for type " + JsonEnumNames<AdType>::Name(type));
}

}  // namespace

const std::string& ApplicationVersion() { return ApplicationVersionStorage(); }
void SetApplicationVersion(std::string version) { ApplicationVersionStorage() = std::move(version); }

// Parsed anew on each call, so a changed `version` text takes effect at once, and MajorVersion and
// MinorVersion can throw as well.
VersionNumber BaseConfigData::Version() const { return VersionNumber::Parse(version); }
std::int32_t BaseConfigData::MajorVersion() const { return Version().major; }
std::int32_t BaseConfigData::MinorVersion() const { return Version().minor; }

ConfigData BaseConfigData::CreateDefault() {
    ConfigData data;
    // A plain ConfigData{} keeps "0.0.0" instead.
    data.version = ApplicationVersion();
    return data;
}

ConfigData::ConfigData()
    : quests(DefaultQuests()), skills(DefaultSkills()), earnings(DefaultEarnings()), weapons(DefaultWeapons()) {
    // A base class member cannot stand in the initialiser list above, so it is assigned here; a
    // lone BaseConfigData starts with no links.
    updateLinks = {{Platform::GooglePlay, std::string(kStoreLink)}};
}

const HashTable<std::string, std::string>& ConfigData::Languages() {
    static const HashTable<std::string, std::string> languages{{"Russian", "ru-RU"}, {"English", "en-US"}};
    return languages;
}

const std::string& ConfigData::GetAdId(AdType type, bool debugLog) const {
    return LookUp(debugLog ? adTestIds : adIds, type);
}

// The pointer aims into `weapons`, so it must not be kept across a change to that vector or past
// the record's life.
const WeaponData* ConfigData::GetWeaponData(EntityId id) const {
    for (const WeaponData& weapon : weapons)
        if (weapon.id == id) return &weapon;
    return nullptr;
}

const EarningData* ConfigData::GetEarningData(EntityId id) const {
    for (const EarningData& earning : earnings)
        if (earning.id == id) return &earning;
    return nullptr;
}

// Random draws come in a fixed order: skill points, weapon shuffle, then one factor per weapon.
// Reordering them changes what a given random state produces.
Chest ConfigData::GetChest(ChestType type, double n, const ChestProfileView& profile) const {
    const auto multiplier = [&profile](EntityId parameter) {
        return profile.teamMultiplier ? profile.teamMultiplier(parameter) : 1.0;
    };

    Chest chest;
    chest.type = type;
    // Gold takes no team multiplier and is cut, not rounded: the default curve gives 10937.5 for n
    // = 2, stored as 10937.
    chest.content.Set(EntityId::Gold, std::trunc(chestGoldByChestNumber.Calculate(n)));
    double gems = std::trunc(chestGemByChestNumber.Calculate(n));
    const float skillTop = static_cast<float>(chestSkillByChestNumber.Calculate(n));
    // At n = 10 the default top is about 2.59, so the cut draw is 1 or 2.
    double skill = std::trunc(static_cast<double>(GameUtils::RandomFloatInclusive(1.0f, skillTop)));
    // The first chest replaces both amounts, but the multipliers below still apply: 5 gems times
    // 1.5 is 7.5, which rounds to 8.
    if (n == 0) {
        gems = 5;
        skill = 10;
    }
    // Tested before the multiplier, so an amount below 1 adds no entry however large the
    // multiplier is.
    if (gems >= 1)
        chest.content.Set(EntityId::Gem,
                          static_cast<double>(RoundHalfToEven(gems * multiplier(EntityId::ForceBossGems))));
    if (skill >= 1)
        chest.content.Set(EntityId::SkillPoint,
                          static_cast<double>(RoundHalfToEven(skill * multiplier(EntityId::ForceSkillPoints))));

    const std::int32_t* count = partsByChest.Find(type);
    if (count == nullptr)
        throw std::out_of_range("no parts count for chest type " + JsonEnumNames<ChestType>::Name(type));
    std::vector<const WeaponData*> candidates;
    // A weapon without an unlock entry counts as level 0. With the defaults, levelReached 1 leaves
    // just LightGun and Bomb.
    for (const WeaponData& weapon : weapons)
        if (entityUnlockLevel.Get(weapon.id, 0) <= profile.levelReached) candidates.push_back(&weapon);
    candidates = GameUtils::Randomize(candidates);

    const double perPart = n == 0 ? 8.0 : chestPartsByChestNumber.Calculate(n);
    // A negative count must become 0 before the cast, or it would turn into a huge size. The cap
    // covers a short list: an Epic chest asks for 6 weapons but gets 2 at levelReached 1. Taking
    // the front of the shuffled list avoids picking one entry twice.
    const std::size_t take = std::min(static_cast<std::size_t>(std::max(*count, 0)), candidates.size());
    for (std::size_t i = 0; i < take; ++i) {
        // By default perPart is about 4.59 at n = 10; times 0.9 to 1 and a multiplier of 1, that
        // rounds to 4 or 5 parts.
        const float r = GameUtils::RandomFloatInclusive(0.9f, 1.0f);
        const double amount = perPart * static_cast<double>(r) * multiplier(EntityId::ForceBossPart);
        chest.content.Set(candidates[i]->id, static_cast<double>(RoundHalfToEven(amount)));
    }
    return chest;
}

Resources QuestConfig::GetDetailedReward(double level) const { return reward.CalculateRound(level); }

namespace {
// Falls from the asked language to "en", then to an empty string. An entry that exists but is
// empty is returned as it is, without trying "en".
std::string Localized(const HashTable<std::string, std::string>& texts, std::string_view lang) {
    if (const std::string* text = texts.Find(std::string(lang))) return *text;
    if (const std::string* text = texts.Find("en")) return *text;
    return {};
}
}  // namespace

std::string BaseInboxMessage::Title(std::string_view lang) const { return Localized(title, lang); }
std::string BaseInboxMessage::Text(std::string_view lang) const { return Localized(text, lang); }

}  // namespace nf

// A further record type whose JSON functions are used through the header needs its own line here,
// or its callers fail to link.
NF_JSON_TEXT_INSTANTIATE(nf::BaseConfigData);
NF_JSON_TEXT_INSTANTIATE(nf::ConfigData);
NF_JSON_TEXT_INSTANTIATE(nf::QuestConfig);
NF_JSON_TEXT_INSTANTIATE(nf::SkillConfig);
NF_JSON_TEXT_INSTANTIATE(nf::WeaponData);
NF_JSON_TEXT_INSTANTIATE(nf::EarningData);
NF_JSON_TEXT_INSTANTIATE(nf::Chest);
NF_JSON_TEXT_INSTANTIATE(nf::BaseInboxMessage);
