#pragma once
// the enumerations and the small records of the balance configuration.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "values/EntityId.h"
#include "values/Formula.h"
#include "values/GameUtils.h"
#include "values/HashTable.h"
#include "values/JsonFwd.h"
#include "values/ResourcesFormula.h"

namespace nf {

enum class WeaponType : std::int32_t { InShip = 0, Boost = 1 };
enum class ChestType : std::int32_t { Free = 0, Light = 1, Medium = 2, Huge = 3, Epic = 4 };
enum class AdType : std::int32_t { Rewarded = 0, Interstitial = 1, Banner = 2 };
// Platform (PC, GooglePlay, AppStore) is in values/GameUtils.h.

// Names for their use as JSON map keys (elsewhere they are written as numbers).
NF_JSON_ENUM_NAMES(WeaponType, InShip, Boost);
NF_JSON_ENUM_NAMES(ChestType, Free, Light, Medium, Huge, Epic);
NF_JSON_ENUM_NAMES(AdType, Rewarded, Interstitial, Banner);
NF_JSON_ENUM_NAMES(Platform, PC, GooglePlay, AppStore);

// A quest definition.
class QuestConfig {
public:
    EntityId id = EntityId::None;  // the statistic the quest counts
    Formula target{.linearMultiplier = 10};  // amount to reach, by quest level
    ResourcesFormula reward{
        {EntityId::Gold, Formula{.exponentialFunctionMultiplier = 1000,
                                 .exponentialFunctionBase = 1.5,
                                 .exponentialFunctionPowerMultiplier = 1}},
        {EntityId::Part, Formula{.exponentialFunctionMultiplier = 5,
                                 .exponentialFunctionBase = 1.5,
                                 .exponentialFunctionPowerMultiplier = 1}},
    };
    bool absolute = false;  // compares the lifetime statistic instead of the quest counter

    // The reward formulas at `level`, each rounded with CalculateRound.
    Resources GetDetailedReward(double level) const;

    friend bool operator==(const QuestConfig&, const QuestConfig&) = default;
    NF_JSON_FIELDS(id, target, reward, absolute)
};

// A team skill.
class SkillConfig {
public:
    EntityId id = EntityId::None;  // Team1 .. Team15
    ResourcesFormula bonus;        // raised parameters and their percent, by skill level
    ResourcesFormula price{{EntityId::SkillPoint, Formula{.offset = 10, .linearMultiplier = 15}}};

    friend bool operator==(const SkillConfig&, const SkillConfig&) = default;
    NF_JSON_FIELDS(id, bonus, price)
};

// A weapon or ability. Formulas other than `time` are absent (null) until set.
class WeaponData {
public:
    EntityId id = EntityId::None;
    WeaponType type = WeaponType::InShip;
    std::optional<Formula> damage;  // by weapon level (ship weapons: at force × level)
    std::optional<Formula> price;   // of the next level, by current level
    std::optional<Formula> parts;   // own parts needed for a level, by that level
    std::optional<Formula> freq;    // shots or uses per second, by level
    std::optional<Formula> time = Formula{};  // ability duration in seconds, by level
    EntityId priceEntity = EntityId::None;    // what `price` is paid in

    friend bool operator==(const WeaponData&, const WeaponData&) = default;
    NF_JSON_FIELDS(id, type, damage, price, parts, freq, time, priceEntity)
};

// An earning skill. All formulas absent (null) until set.
class EarningData {
public:
    EntityId id = EntityId::None;
    std::optional<Formula> damage;  // Gold per second at the skill's level
    std::optional<Formula> price;   // of the next level, by current level
    std::optional<Formula> freq;    // not read by the game's logic
    EntityId priceEntity = EntityId::None;

    friend bool operator==(const EarningData&, const EarningData&) = default;
    NF_JSON_FIELDS(id, damage, price, freq, priceEntity)
};

// A chest waiting to be opened (built by ConfigData::GetChest, stored in the profile).
class Chest {
public:
    ChestType type = ChestType::Free;
    Resources content;

    friend bool operator==(const Chest&, const Chest&) = default;
    NF_JSON_FIELDS(type, content)
};

// Reserved inbox message of the configuration's `inboxMessages` list: no fields.
class InboxMessage {
public:
    friend bool operator==(const InboxMessage&, const InboxMessage&) = default;
    NF_JSON_FIELDS()
};

// Framework inbox message (not used by the game).
class BaseInboxMessage {
public:
    std::int32_t timestamp = 0;
    std::string icon;
    HashTable<std::string, std::string> title;  // language code -> text
    HashTable<std::string, std::string> text;   // language code -> text
    HashTable<EntityId, std::int64_t> content;

    // The entry for `lang`, else the one for "en", else "".
    std::string Title(std::string_view lang) const;
    std::string Text(std::string_view lang) const;

    friend bool operator==(const BaseInboxMessage&, const BaseInboxMessage&) = default;
    NF_JSON_FIELDS(timestamp, icon, title, text, content)
};

}  // namespace nf
