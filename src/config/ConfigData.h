#pragma once
// the balance configuration record with its built-in defaults.
//
// JSON (values/JsonFwd.h): ToJsonText(config), FromJsonText<ConfigData>(text),
// and FromJsonText<BaseConfigData>(text) for the framework part alone; all linkable through
// this header (instantiated in ConfigData.cpp).
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "config/ConfigTypes.h"
#include "config/Version.h"
#include "values/EntityId.h"
#include "values/Formula.h"
#include "values/GameUtils.h"
#include "values/HashTable.h"
#include "values/JsonFwd.h"
#include "values/RecordCheck.h"
#include "values/ResourcesFormula.h"

namespace nf {

class ConfigData;

// The application's own version string, stamped by CreateDefault. Until set it is the
// project version of the build; the platform sets the installed app's version.
const std::string& ApplicationVersion();
void SetApplicationVersion(std::string version);

// The framework part: readable on its own from the same JSON text.
class BaseConfigData {
public:
    std::string version = "0.0.0";
    std::vector<InboxMessage> inboxMessages;
    // The store links, by platform. One member serves both layers: a whole ConfigData reads and
    // writes it, and so does the framework part alone; ConfigData's constructor gives it the
    // game's default (GooglePlay -> the store page).
    HashTable<Platform, std::string> updateLinks;
    double minAdLatency = 300;

    // `version` parsed (throws VersionFormatError), and its first two components.
    VersionNumber Version() const;
    std::int32_t MajorVersion() const;
    std::int32_t MinorVersion() const;

    // A new ConfigData with every default and `version` = ApplicationVersion().
    static ConfigData CreateDefault();

    friend bool operator==(const BaseConfigData&, const BaseConfigData&) = default;
    NF_JSON_FIELDS(version, inboxMessages, updateLinks, minAdLatency)
};

// What GetChest reads of the player's profile: the team multipliers and the level
// reached (the unlock test). ProfileData can be passed directly (see the template overload).
struct ChestProfileView {
    std::function<double(EntityId)> teamMultiplier;
    std::int32_t levelReached = 1;
};

class ConfigData : public BaseConfigData {
public:
    ConfigData();

    // ---- product settings of Nebula Fleet ----
    static constexpr std::string_view kStoreLink = "https://nebulafleet.game/store/android";
    static constexpr std::string_view kLeaderboardId = "nebula-fleet.leaderboard.highest-world";
    static constexpr std::string_view kCommunityLink = "https://community.nebulafleet.game/chat";

    // (updateLinks: the framework member, see BaseConfigData.)
    float adsTimeInterval = 60;
    double offlineGap = 180;
    bool needInterstitial = true;
    double maxOfflineTime = 3600;
    float adMultiplier = 5;
    float skillPointsPerSecondsOffline = 0.005f;
    float gemsPerSecondsOffline = 0.0005f;
    float partsPerSecondsOffline = 0.01f;
    float offlineIncomeModifier = 0.01f;
    std::string leaderboardAndroid{kLeaderboardId};
    std::string discord{kCommunityLink};
    std::int32_t planetThumbs = 60;
    Formula prestigeUnlockWorld{.offset = 100, .linearMultiplier = 10};
    Formula bossCallGems{.offset = 1};
    std::string test = "TEST";
    std::int32_t maxBankLevel = 5;
    std::int32_t maxShipLevel = 40;
    std::int32_t maxShipsOnScreen = 20;
    double boostedMoneyDuration = 3600;
    double adUpgradeLatency = 1800;
    std::int32_t worldsInSegment = 5;
    bool needResetButton = true;
    float critProbability = 5;
    double critMultiplier = 10;
    std::vector<EntityId> showStatistics{
        EntityId::Merge,         EntityId::Enemy,       EntityId::Boss,
        EntityId::PlayerLevel,   EntityId::WeaponUpgrade, EntityId::TeamUpgrade,
        EntityId::BuyPortSlot,   EntityId::Prestige,    EntityId::Bomb,
        EntityId::Enforce};
    float starPriceCorrection = 0.01f;
    float starPriceCorrectionResources = 3;
    float skillPointsPrice = 15000;
    Resources hurryUpPrice{{EntityId::Gem, 3}};
    std::vector<QuestConfig> quests;  // 11 quests (constructor)
    float spacePortTimer = 1800;
    std::vector<SkillConfig> skills;      // 15 team skills (constructor)
    std::vector<EarningData> earnings;    // Engineering (constructor)
    HashTable<AdType, std::string> adIds{
        {AdType::Interstitial, "nf-ads/unit/interstitial/5e1c07a2"},
        {AdType::Rewarded, "nf-ads/unit/rewarded/93b4d6f0"},
        {AdType::Banner, "nf-ads/unit/banner/2a7f88c1"}};
    HashTable<AdType, std::string> adTestIds{
        {AdType::Interstitial, "nf-ads/test/interstitial"},
        {AdType::Rewarded, "nf-ads/test/rewarded"},
        {AdType::Banner, "nf-ads/test/banner"}};
    double freeChestPeriod = 1800;
    std::vector<WeaponData> weapons;  // 10 weapons (constructor)
    Formula bankTimeByLevel{.offset = 5400, .linearMultiplier = 1800};
    Formula waveTimeByWorld{.offset = 100,
                            .exponentialFunctionMultiplier = 30,
                            .exponentialFunctionBase = 1.1,
                            .exponentialFunctionPowerMultiplier = 1};
    Formula worldComplexity{.offset = 400,
                            .exponentialFunctionMultiplier = 1000,
                            .exponentialFunctionBase = 1.7,
                            .exponentialFunctionPowerMultiplier = 1};
    HashTable<EntityId, std::int32_t> entityUnlockLevel{
        {EntityId::Starport, 4}, {EntityId::Missle, 2},  {EntityId::Enforce, 3},
        {EntityId::Flamethrower, 4}, {EntityId::Freeze, 5}, {EntityId::Blaster, 6},
        {EntityId::Rage, 7},     {EntityId::Weapon5, 8}, {EntityId::Drones, 9}};
    Formula waveCountByWorld{.offset = 10};
    Formula constructionTimeByShipLevel{.offset = 8, .linearMultiplier = 2};
    Formula shipForceByShipLevel{.exponentialFunctionMultiplier = 1,
                                 .exponentialFunctionBase = 2,
                                 .exponentialFunctionPowerMultiplier = 1};
    Formula shipCritChanceByShipLevel{.linearMultiplier = 2};
    Formula shipPriceByShipLevel{.exponentialFunctionMultiplier = 2000,
                                 .exponentialFunctionBase = 1.1,
                                 .exponentialFunctionPowerMultiplier = 1};
    Formula constuctorPriceLevel{.exponentialFunctionMultiplier = 10000,
                                 .exponentialFunctionBase = 5,
                                 .exponentialFunctionPowerMultiplier = 1};
    Formula boostLevelPrice{.offset = 1, .linearMultiplier = 1};
    Formula shipPriceModify{.exponentialFunctionMultiplier = 1,
                            .exponentialFunctionBase = Single(1.1f),
                            .exponentialFunctionPowerMultiplier = 1};
    Formula waveGold{.linearMultiplier = 1000};
    Formula chestMultiplierByChestNumber{.linearMultiplier = 1.5};
    Formula chestGemByChestNumber{.exponentialFunctionBase = Single(1.05f)};
    Formula chestSkillByChestNumber{.exponentialFunctionMultiplier = 1,
                                    .exponentialFunctionBase = 1.1,
                                    .exponentialFunctionPowerMultiplier = 1};
    Formula chestGoldByChestNumber{.exponentialFunctionMultiplier = 7000,
                                   .exponentialFunctionBase = 1.25,
                                   .exponentialFunctionPowerMultiplier = 1};
    HashTable<ChestType, std::int32_t> partsByChest{{ChestType::Free, 1},
                                                    {ChestType::Light, 2},
                                                    {ChestType::Medium, 3},
                                                    {ChestType::Huge, 4},
                                                    {ChestType::Epic, 6}};
    Formula chestPartsByChestNumber{.offset = 2,
                                    .exponentialFunctionMultiplier = 1,
                                    .exponentialFunctionBase = Single(1.1f),
                                    .exponentialFunctionPowerMultiplier = 1};
    std::vector<ChestType> chestDeck{ChestType::Light,  ChestType::Light,  ChestType::Light,
                                     ChestType::Medium, ChestType::Medium, ChestType::Huge};
    Formula levelExp{.exponentialFunctionMultiplier = 10000,
                     .exponentialFunctionBase = 3,
                     .exponentialFunctionPowerMultiplier = 1};
    Formula bankUpgradeCost{.exponentialFunctionMultiplier = 1,
                            .exponentialFunctionBase = 5,
                            .exponentialFunctionPowerMultiplier = 1,
                            .exponentialFunctionPowerOffset = 6};

    // ---- static members (never in the JSON) ----
    // When true, a remote configuration of another major version stops start-up.
    static inline bool requireMajorUpdate = false;
    // Device language (the platform's language name) -> translation code.
    static const HashTable<std::string, std::string>& Languages();
    static constexpr std::string_view StarterScene = "splash";
    static constexpr bool NeedSplashRedirect = true;

    // ---- lookups ----
    // adTestIds[type] when `debugLog` (the diagnostic log's debug state, Log.IsDebug), else
    // adIds[type]. A type missing from the map throws std::out_of_range.
    const std::string& GetAdId(AdType type, bool debugLog) const;
    // The first entry with this id, or nullptr.
    const WeaponData* GetWeaponData(EntityId id) const;
    const EarningData* GetEarningData(EntityId id) const;
    // A new chest of `type` for chest number `chestNumber` (0 = first of a run), drawn from
    // engine::CurrentRandom(). A type missing from partsByChest throws std::out_of_range.
    Chest GetChest(ChestType type, double chestNumber, const ChestProfileView& profile) const;
    // The same for a profile record offering GetTeamMultiplier(EntityId) and levelReached.
    template <class Profile>
        requires requires(Profile& p) {
            { p.GetTeamMultiplier(EntityId::None) } -> std::convertible_to<double>;
            { p.levelReached } -> std::convertible_to<std::int32_t>;
        }
    Chest GetChest(ChestType type, double chestNumber, Profile& profile) const {
        return GetChest(type, chestNumber,
                        ChestProfileView{[&profile](EntityId id) {
                                             return static_cast<double>(profile.GetTeamMultiplier(id));
                                         },
                                         static_cast<std::int32_t>(profile.levelReached)});
    }

    // ---- what a sane record holds (see Check) ----
    // The map draws each segment's worlds and marks at once; pictures exist for these counts.
    static constexpr std::int32_t kMaxWorldsInSegment = 50;
    static constexpr std::int32_t kMaxPlanetThumbs = 60;
    static constexpr std::int32_t kMaxShipLevel = 40;      // ship pictures drawn by the generator
    static constexpr std::int32_t kMaxShipsOnScreen = 40;  // what the field has room for
    static constexpr std::size_t kMaxListEntries = 256;   // quests, skills, weapons, decks, messages
    // Periods, delays and durations in seconds (a year).
    static constexpr double kMaxSeconds = 365.0 * 24 * 3600;

    // Replaces every value a sane record cannot hold by the built-in default, one line in
    // `check` per field, and refuses a record the rules cannot work with at all (see
    // ConfigProblems in config/ConfigModule.h for what the module then does).
    void Check(RecordCheck& check);

    friend bool operator==(const ConfigData&, const ConfigData&) = default;

    NF_JSON_FIELDS_DERIVED(BaseConfigData, adsTimeInterval, offlineGap, needInterstitial,
                           maxOfflineTime, adMultiplier, skillPointsPerSecondsOffline,
                           gemsPerSecondsOffline, partsPerSecondsOffline, offlineIncomeModifier,
                           leaderboardAndroid, discord, planetThumbs, prestigeUnlockWorld,
                           bossCallGems, test, maxBankLevel, maxShipLevel, maxShipsOnScreen,
                           boostedMoneyDuration, adUpgradeLatency, worldsInSegment,
                           needResetButton, critProbability, critMultiplier, showStatistics,
                           starPriceCorrection, starPriceCorrectionResources, skillPointsPrice,
                           hurryUpPrice, quests, spacePortTimer, skills, earnings, adIds,
                           adTestIds, freeChestPeriod, weapons, bankTimeByLevel, waveTimeByWorld,
                           worldComplexity, entityUnlockLevel, waveCountByWorld,
                           constructionTimeByShipLevel, shipForceByShipLevel,
                           shipCritChanceByShipLevel, shipPriceByShipLevel, constuctorPriceLevel,
                           boostLevelPrice, shipPriceModify, waveGold, chestMultiplierByChestNumber,
                           chestGemByChestNumber, chestSkillByChestNumber, chestGoldByChestNumber,
                           partsByChest, chestPartsByChestNumber, chestDeck, levelExp,
                           bankUpgradeCost)
};

}  // namespace nf
