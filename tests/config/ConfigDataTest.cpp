#include "config/ConfigData.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "platform/Random.h"
#include "values/Json.h"

namespace nf {
namespace {

using E = EntityId;

Formula Exp(double multiplier, double base) {
    return Formula{.exponentialFunctionMultiplier = multiplier,
                   .exponentialFunctionBase = base,
                   .exponentialFunctionPowerMultiplier = 1};
}

// ---------------------------------------------------------------------------------------------
// Defaults

TEST(ConfigDataDefaultsTest, FrameworkPart) {
    const BaseConfigData base;
    EXPECT_EQ(base.version, "0.0.0");
    EXPECT_TRUE(base.inboxMessages.empty());
    EXPECT_EQ(base.updateLinks.Count(), 0);
    EXPECT_EQ(base.minAdLatency, 300);
}

TEST(ConfigDataDefaultsTest, Scalars) {
    const ConfigData c;
    EXPECT_EQ(c.version, "0.0.0");
    EXPECT_TRUE(c.inboxMessages.empty());
    EXPECT_EQ(c.minAdLatency, 300);
    ASSERT_EQ(c.updateLinks.Keys(), std::vector<Platform>{Platform::GooglePlay});
    EXPECT_EQ(c.updateLinks.Get(Platform::GooglePlay), ConfigData::kStoreLink);
    EXPECT_EQ(c.adsTimeInterval, 60.0f);
    EXPECT_EQ(c.offlineGap, 180);
    EXPECT_TRUE(c.needInterstitial);
    EXPECT_EQ(c.maxOfflineTime, 3600);
    EXPECT_EQ(c.adMultiplier, 5.0f);
    EXPECT_EQ(c.skillPointsPerSecondsOffline, 0.005f);
    EXPECT_EQ(c.gemsPerSecondsOffline, 0.0005f);
    EXPECT_EQ(c.partsPerSecondsOffline, 0.01f);
    EXPECT_EQ(c.offlineIncomeModifier, 0.01f);
    EXPECT_FALSE(c.leaderboardAndroid.empty());
    EXPECT_EQ(c.discord.rfind("https://", 0), 0u);
    EXPECT_EQ(c.planetThumbs, 60);
    EXPECT_EQ(c.test, "TEST");
    EXPECT_EQ(c.maxBankLevel, 5);
    EXPECT_EQ(c.maxShipLevel, 40);
    EXPECT_EQ(c.maxShipsOnScreen, 20);
    EXPECT_EQ(c.boostedMoneyDuration, 3600);
    EXPECT_EQ(c.adUpgradeLatency, 1800);
    EXPECT_EQ(c.worldsInSegment, 5);
    EXPECT_TRUE(c.needResetButton);
    EXPECT_EQ(c.critProbability, 5.0f);
    EXPECT_EQ(c.critMultiplier, 10);
    EXPECT_EQ(c.showStatistics,
              (std::vector<E>{E::Merge, E::Enemy, E::Boss, E::PlayerLevel, E::WeaponUpgrade,
                              E::TeamUpgrade, E::BuyPortSlot, E::Prestige, E::Bomb, E::Enforce}));
    EXPECT_EQ(c.starPriceCorrection, 0.01f);
    EXPECT_EQ(c.starPriceCorrectionResources, 3.0f);
    EXPECT_EQ(c.skillPointsPrice, 15000.0f);
    ASSERT_EQ(c.hurryUpPrice.Keys(), std::vector<E>{E::Gem});
    EXPECT_EQ(c.hurryUpPrice.Get(E::Gem), 3);
    EXPECT_EQ(c.spacePortTimer, 1800.0f);
    EXPECT_EQ(c.freeChestPeriod, 1800);
    EXPECT_EQ(c.adIds.Keys(), (std::vector<AdType>{AdType::Interstitial, AdType::Rewarded, AdType::Banner}));
    EXPECT_EQ(c.adTestIds.Keys(), (std::vector<AdType>{AdType::Interstitial, AdType::Rewarded, AdType::Banner}));
    for (const AdType type : {AdType::Interstitial, AdType::Rewarded, AdType::Banner}) {
        EXPECT_FALSE(c.adIds.Get(type).empty());
        EXPECT_FALSE(c.adTestIds.Get(type).empty());
        EXPECT_NE(c.adIds.Get(type), c.adTestIds.Get(type));
    }
    EXPECT_EQ(c.chestDeck, (std::vector<ChestType>{ChestType::Light, ChestType::Light, ChestType::Light,
                                                   ChestType::Medium, ChestType::Medium, ChestType::Huge}));
    EXPECT_EQ(c.partsByChest.Keys(), (std::vector<ChestType>{ChestType::Free, ChestType::Light, ChestType::Medium,
                                                             ChestType::Huge, ChestType::Epic}));
    EXPECT_EQ(c.partsByChest.Get(ChestType::Free), 1);
    EXPECT_EQ(c.partsByChest.Get(ChestType::Light), 2);
    EXPECT_EQ(c.partsByChest.Get(ChestType::Medium), 3);
    EXPECT_EQ(c.partsByChest.Get(ChestType::Huge), 4);
    EXPECT_EQ(c.partsByChest.Get(ChestType::Epic), 6);
    EXPECT_EQ(c.entityUnlockLevel.Keys(),
              (std::vector<E>{E::Starport, E::Missle, E::Enforce, E::Flamethrower, E::Freeze,
                              E::Blaster, E::Rage, E::Weapon5, E::Drones}));
    const std::vector<int> levels{4, 2, 3, 4, 5, 6, 7, 8, 9};
    std::vector<int> actual;
    for (const auto& [id, level] : c.entityUnlockLevel) actual.push_back(level);
    EXPECT_EQ(actual, levels);
    EXPECT_FALSE(c.entityUnlockLevel.Contains(E::LightGun));
    EXPECT_FALSE(c.entityUnlockLevel.Contains(E::Bomb));
}

TEST(ConfigDataDefaultsTest, Formulas) {
    const ConfigData c;
    EXPECT_EQ(c.prestigeUnlockWorld, (Formula{.offset = 100, .linearMultiplier = 10}));
    EXPECT_EQ(c.bossCallGems, Formula{.offset = 1});
    EXPECT_EQ(c.bankTimeByLevel, (Formula{.offset = 5400, .linearMultiplier = 1800}));
    Formula wave = Exp(30, 1.1);
    wave.offset = 100;
    EXPECT_EQ(c.waveTimeByWorld, wave);
    Formula complexity = Exp(1000, 1.7);
    complexity.offset = 400;
    EXPECT_EQ(c.worldComplexity, complexity);
    EXPECT_EQ(c.waveCountByWorld, Formula{.offset = 10});
    EXPECT_EQ(c.constructionTimeByShipLevel, (Formula{.offset = 8, .linearMultiplier = 2}));
    EXPECT_EQ(c.shipForceByShipLevel, Exp(1, 2));
    EXPECT_EQ(c.shipCritChanceByShipLevel, Formula{.linearMultiplier = 2});
    EXPECT_EQ(c.shipPriceByShipLevel, Exp(2000, 1.1));
    EXPECT_EQ(c.constuctorPriceLevel, Exp(10000, 5));
    EXPECT_EQ(c.boostLevelPrice, (Formula{.offset = 1, .linearMultiplier = 1}));
    EXPECT_EQ(c.shipPriceModify, Exp(1, 1.100000023841858));
    EXPECT_EQ(c.waveGold, Formula{.linearMultiplier = 1000});
    EXPECT_EQ(c.chestMultiplierByChestNumber, Formula{.linearMultiplier = 1.5});
    EXPECT_EQ(c.chestGemByChestNumber, Formula{.exponentialFunctionBase = static_cast<double>(1.05f)});
    EXPECT_EQ(c.chestSkillByChestNumber, Exp(1, 1.1));
    EXPECT_EQ(c.chestGoldByChestNumber, Exp(7000, 1.25));
    Formula parts = Exp(1, 1.100000023841858);
    parts.offset = 2;
    EXPECT_EQ(c.chestPartsByChestNumber, parts);
    EXPECT_EQ(c.levelExp, Exp(10000, 3));
    Formula bank = Exp(1, 5);
    bank.exponentialFunctionPowerOffset = 6;
    EXPECT_EQ(c.bankUpgradeCost, bank);
    // Values at x, as the Part quotes them.
    EXPECT_EQ(c.prestigeUnlockWorld.Calculate(2), 120);
    EXPECT_EQ(c.chestGemByChestNumber.Calculate(7), 0);
    EXPECT_DOUBLE_EQ(c.bankUpgradeCost.Calculate(0), 15625);
}

TEST(ConfigDataDefaultsTest, Weapons) {
    const ConfigData c;
    struct Row {
        E id;
        WeaponType type;
        double p, m, b;
        Formula damage, freq, time;
    };
    const Row rows[] = {
        {E::LightGun, WeaponType::InShip, 500, 2.2, 1.2, {.linearMultiplier = 1}, {.offset = 1}, {}},
        {E::Missle, WeaponType::InShip, 700, 2.4, 1.4, {.linearMultiplier = 2}, {.offset = 0.3}, {}},
        {E::Bomb, WeaponType::Boost, 500, 2.2, 1.2, {.offset = 15, .linearMultiplier = 1.100000023841858},
         {.offset = 0.1}, {}},
        {E::Enforce, WeaponType::Boost, 600, 2.4, 1.4, Exp(1, 1.1), {.offset = 0.2},
         {.offset = 3, .linearMultiplier = static_cast<double>(0.3f)}},
        {E::Freeze, WeaponType::Boost, 700, 2.4, 1.4, {.offset = 1, .linearMultiplier = static_cast<double>(0.1f)},
         {.offset = 0.15}, {.offset = 3, .linearMultiplier = static_cast<double>(0.3f)}},
        {E::Rage, WeaponType::Boost, 800, 2.4, 1.4, {.offset = 5}, {.offset = static_cast<double>(0.9f)},
         {.offset = 2}},
        {E::Drones, WeaponType::Boost, 900, 2.4, 1.4, {.offset = 25, .linearMultiplier = 2},
         {.offset = static_cast<double>(0.12f)}, {}},
        {E::Flamethrower, WeaponType::InShip, 700, 2.4, 1.4, {.linearMultiplier = 2}, {.offset = 0.08}, {}},
        {E::Blaster, WeaponType::InShip, 800, 2.4, 1.4, {.linearMultiplier = 2}, {.offset = 0.5}, {}},
        {E::Weapon5, WeaponType::InShip, 900, 2.4, 1.4, {.linearMultiplier = 2}, {.offset = 0.5}, {}},
    };
    ASSERT_EQ(c.weapons.size(), std::size(rows));
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        const WeaponData& w = c.weapons[i];
        const Row& r = rows[i];
        SCOPED_TRACE(ToString(r.id));
        EXPECT_EQ(w.id, r.id);
        EXPECT_EQ(w.type, r.type);
        EXPECT_EQ(w.priceEntity, E::Gold);
        EXPECT_EQ(w.price, Exp(r.p, 1.5));
        EXPECT_EQ(w.parts, Exp(r.m, r.b));
        EXPECT_EQ(w.damage, r.damage);
        EXPECT_EQ(w.freq, r.freq);
        EXPECT_EQ(w.time, r.time);
    }
    // A new WeaponData: zero time, the other formulas absent.
    const WeaponData fresh;
    EXPECT_EQ(fresh.time, Formula{});
    EXPECT_FALSE(fresh.damage || fresh.price || fresh.parts || fresh.freq);
}

TEST(ConfigDataDefaultsTest, SkillsQuestsEarnings) {
    const ConfigData c;
    const E parameters[] = {E::ForceEnemyDamage,  E::ForceBossDamage,    E::ForceBossGold,
                            E::ForceBossPart,     E::ForceBossGems,      E::ForceEnemyGold,
                            E::ForceSkillPoints,  E::ForceExperience,    E::ForceLevelChest,
                            E::ForceAbilitySpeed, E::ForceAbilityDamage, E::ForceOfflineIncome,
                            E::ForceConstruct,    E::ForceCrit,          E::ForcePursuitTime};
    ASSERT_EQ(c.skills.size(), 15u);
    for (int i = 0; i < 15; ++i) {
        const SkillConfig& s = c.skills[static_cast<std::size_t>(i)];
        EXPECT_EQ(s.id, *TeamSkill(i + 1));
        ASSERT_EQ(s.bonus.Keys(), std::vector<E>{parameters[i]});
        EXPECT_EQ(s.bonus.Get(parameters[i]), Formula{.linearMultiplier = 10});
        ASSERT_EQ(s.price.Keys(), std::vector<E>{E::SkillPoint});
        EXPECT_EQ(s.price.Get(E::SkillPoint), (Formula{.offset = 10, .linearMultiplier = 15}));
    }

    const E questIds[] = {E::Merge,       E::Enemy, E::Boss,    E::WeaponUpgrade, E::TeamUpgrade, E::BuyPortSlot,
                          E::Bomb,        E::Enforce, E::Freeze, E::Drones,       E::Rage};
    ASSERT_EQ(c.quests.size(), 11u);
    const QuestConfig fresh;
    for (std::size_t i = 0; i < 11; ++i) {
        const QuestConfig& q = c.quests[i];
        SCOPED_TRACE(ToString(q.id));
        EXPECT_EQ(q.id, questIds[i]);
        EXPECT_FALSE(q.absolute);
        EXPECT_EQ(q.reward, fresh.reward);
        EXPECT_EQ(q.reward.Keys(), (std::vector<E>{E::Gold, E::Part}));
        if (q.id == E::Boss)
            EXPECT_EQ(q.target, Formula{.linearMultiplier = 5});
        else if (i >= 6)
            EXPECT_EQ(q.target, Exp(10, 1.2));
        else
            EXPECT_EQ(q.target, Formula{.linearMultiplier = 10});
    }
    EXPECT_EQ(fresh.reward.Get(E::Gold), Exp(1000, 1.5));
    EXPECT_EQ(fresh.reward.Get(E::Part), Exp(5, 1.5));
    EXPECT_EQ(fresh.id, E::None);

    ASSERT_EQ(c.earnings.size(), 1u);
    const EarningData& e = c.earnings[0];
    EXPECT_EQ(e.id, E::Engineering);
    EXPECT_EQ(e.damage, (Formula{.offset = 1, .linearMultiplier = static_cast<double>(0.01f)}));
    EXPECT_EQ(e.price, Exp(0.1, 1.1));
    EXPECT_FALSE(e.freq.has_value());
    EXPECT_EQ(e.priceEntity, E::Gold);
    const EarningData freshEarning;
    EXPECT_FALSE(freshEarning.damage || freshEarning.price || freshEarning.freq);
}

TEST(ConfigDataDefaultsTest, Statics) {
    EXPECT_FALSE(ConfigData::requireMajorUpdate);
    EXPECT_EQ(ConfigData::StarterScene, "splash");
    EXPECT_TRUE(ConfigData::NeedSplashRedirect);
    EXPECT_EQ(ConfigData::Languages().Keys(), (std::vector<std::string>{"Russian", "English"}));
    EXPECT_EQ(ConfigData::Languages().Get("Russian"), "ru-RU");
    EXPECT_EQ(ConfigData::Languages().Get("English"), "en-US");
}

TEST(ConfigDataDefaultsTest, CreateDefaultDiffersOnlyInVersion) {
    const std::string previous = ApplicationVersion();
    SetApplicationVersion("1.0.5");
    ConfigData d = BaseConfigData::CreateDefault();
    SetApplicationVersion(previous);
    EXPECT_EQ(d.version, "1.0.5");
    EXPECT_EQ(d.Version(), VersionNumber::Parse("1.0.5"));
    d.version = "0.0.0";
    EXPECT_EQ(d, ConfigData{});
}

TEST(ConfigDataDefaultsTest, ApplicationVersionIsTheProjectVersionUntilSet) {
    EXPECT_NO_THROW(VersionNumber::Parse(ApplicationVersion()));
    EXPECT_NE(ApplicationVersion(), "0.0.0");
}

// ---------------------------------------------------------------------------------------------
// JSON

std::vector<std::string> MemberNames(const Json& j) {
    std::vector<std::string> names;
    for (const auto& [key, value] : j.items()) names.push_back(key);
    return names;
}

TEST(ConfigDataJsonTest, RoundTripKeepsEveryDefault) {
    const ConfigData defaults;
    const std::string text = ToJsonText(defaults);
    const ConfigData back = FromJsonText<ConfigData>(text);
    EXPECT_EQ(back, defaults);
    EXPECT_EQ(ToJsonText(back), text);  // saving twice writes identical text
    // Every default survives also when read into a record whose values differ.
    ConfigData other;
    other.weapons.clear();
    other.adMultiplier = 1;
    other.updateLinks.Clear();
    ReadJsonText(text, other);
    EXPECT_EQ(other, defaults);
}

TEST(ConfigDataJsonTest, RoundTripOfAChangedRecord) {
    ConfigData c = BaseConfigData::CreateDefault();
    c.version = "9.1.2.3";
    c.inboxMessages.resize(2);
    c.updateLinks.Set(Platform::AppStore, "https://nebulafleet.game/store/ios");
    c.adsTimeInterval = 0.3f;
    c.weapons[1].damage.reset();
    c.weapons[2].time.reset();
    c.earnings[0].freq = Formula{.powerFunctionMultiplier = 2, .powerFunctionPower = 0.5};
    c.quests[0].absolute = true;
    c.skills.pop_back();
    c.entityUnlockLevel.Set(E::LightGun, 12);
    c.partsByChest.Set(ChestType::Epic, 9);
    c.hurryUpPrice.Set(E::Time, 60);
    c.chestDeck = {ChestType::Epic};
    const ConfigData back = FromJsonText<ConfigData>(ToJsonText(c));
    EXPECT_EQ(back, c);
    EXPECT_EQ(back.adsTimeInterval, 0.3f);
    EXPECT_FALSE(back.weapons[1].damage.has_value());
    EXPECT_FALSE(back.weapons[2].time.has_value());
}

TEST(ConfigDataJsonTest, WrittenFormFollowsTheConvention) {
    const ConfigData c;
    const Json j = ToJson(c);
    const auto names = MemberNames(j);
    const std::vector<std::string> expected{
        "version", "inboxMessages", "updateLinks", "minAdLatency", "adsTimeInterval", "offlineGap",
        "needInterstitial", "maxOfflineTime", "adMultiplier", "skillPointsPerSecondsOffline",
        "gemsPerSecondsOffline", "partsPerSecondsOffline", "offlineIncomeModifier", "leaderboardAndroid",
        "discord", "planetThumbs", "prestigeUnlockWorld", "bossCallGems", "test", "maxBankLevel",
        "maxShipLevel", "maxShipsOnScreen", "boostedMoneyDuration", "adUpgradeLatency", "worldsInSegment",
        "needResetButton", "critProbability", "critMultiplier", "showStatistics", "starPriceCorrection",
        "starPriceCorrectionResources", "skillPointsPrice", "hurryUpPrice", "quests", "spacePortTimer",
        "skills", "earnings", "adIds", "adTestIds", "freeChestPeriod", "weapons", "bankTimeByLevel",
        "waveTimeByWorld", "worldComplexity", "entityUnlockLevel", "waveCountByWorld",
        "constructionTimeByShipLevel", "shipForceByShipLevel", "shipCritChanceByShipLevel",
        "shipPriceByShipLevel", "constuctorPriceLevel", "boostLevelPrice", "shipPriceModify", "waveGold",
        "chestMultiplierByChestNumber", "chestGemByChestNumber", "chestSkillByChestNumber",
        "chestGoldByChestNumber", "partsByChest", "chestPartsByChestNumber", "chestDeck", "levelExp",
        "bankUpgradeCost"};
    EXPECT_EQ(names, expected);

    const std::string text = ToJsonText(c);
    const auto has = [&text](const std::string& piece) {
        EXPECT_NE(text.find(piece), std::string::npos) << "missing: " << piece;
    };
    has("{\n  \"version\": \"0.0.0\",\n  \"inboxMessages\": [],\n  \"updateLinks\": {\n    \"GooglePlay\": \"");
    has("\n  \"minAdLatency\": 300.0,\n");
    has("\n  \"adsTimeInterval\": 60.0,\n");                // float, whole: ".0"
    has("\n  \"skillPointsPerSecondsOffline\": 0.005,\n");  // float: shortest digits
    has("\n  \"gemsPerSecondsOffline\": 0.0005,\n");
    has("\n  \"planetThumbs\": 60,\n");                      // int
    has("\n  \"needInterstitial\": true,\n");
    has("\n  \"showStatistics\": [\n    60,\n    52,\n    53,\n    56,\n    59,\n    58,\n    61,\n    55,\n"
        "    10,\n    51\n  ],\n");                          // enumerations as numbers
    has("\n  \"hurryUpPrice\": {\n    \"Gem\": 3.0\n  },\n");  // enumeration keys as names
    has("\n  \"adIds\": {\n    \"Interstitial\": \"");
    has("\n  \"partsByChest\": {\n    \"Free\": 1,\n    \"Light\": 2,\n    \"Medium\": 3,\n    \"Huge\": 4,\n"
        "    \"Epic\": 6\n  },\n");
    has("\n  \"entityUnlockLevel\": {\n    \"Starport\": 4,\n    \"Missle\": 2,\n");
    has("\n  \"chestDeck\": [\n    1,\n    1,\n    1,\n    2,\n    2,\n    3\n  ],\n");
    has("\n  \"prestigeUnlockWorld\": {\n    \"offset\": 100.0,\n    \"linearMultiplier\": 10.0,\n"
        "    \"powerFunctionMultiplier\": 0.0,\n");
    has("\"exponentialFunctionBase\": 1.100000023841858,");  // widened single precision
    has("\n  \"weapons\": [\n    {\n      \"id\": 9,\n      \"type\": 0,\n      \"damage\": {\n");
    has("\n      \"priceEntity\": 1\n    },\n");
    has("\n      \"freq\": null,\n      \"priceEntity\": 1\n");  // the earning's absent formula
    has("\n  \"skills\": [\n    {\n      \"id\": 21,\n      \"bonus\": {\n        \"ForceEnemyDamage\": {\n");
    has("\n      \"reward\": {\n        \"Gold\": {\n");
    EXPECT_EQ(text.back(), '}');
    EXPECT_EQ(text.find("requireMajorUpdate"), std::string::npos);
    EXPECT_EQ(text.find("StarterScene"), std::string::npos);
    EXPECT_EQ(text.find("Version\""), std::string::npos);
}

TEST(ConfigDataJsonTest, AbsentMembersKeepDefaultsPresentOnesReplaceWhole) {
    const ConfigData c = FromJsonText<ConfigData>(R"({
        "version": "9.0.0",
        "maxShipLevel": 30,
        "chestDeck": [],
        "entityUnlockLevel": {"Starport": 1},
        "weapons": [{"id": 9, "type": 0, "damage": {"linearMultiplier": 3}}],
        "prestigeUnlockWorld": {"offset": 50}
    })");
    const ConfigData d;
    EXPECT_EQ(c.version, "9.0.0");
    EXPECT_EQ(c.maxShipLevel, 30);
    EXPECT_TRUE(c.chestDeck.empty());  // an empty list gives an empty list
    EXPECT_EQ(c.entityUnlockLevel.Keys(), std::vector<E>{E::Starport});  // not merged
    ASSERT_EQ(c.weapons.size(), 1u);
    // The weapon is created anew: members absent from the text take the constructor's values.
    EXPECT_EQ(c.weapons[0].damage, Formula{.linearMultiplier = 3});
    EXPECT_FALSE(c.weapons[0].price.has_value());
    EXPECT_EQ(c.weapons[0].time, Formula{});
    EXPECT_EQ(c.weapons[0].priceEntity, E::None);
    EXPECT_EQ(c.prestigeUnlockWorld, Formula{.offset = 50});
    // Everything else keeps the defaults.
    EXPECT_EQ(c.quests, d.quests);
    EXPECT_EQ(c.skills, d.skills);
    EXPECT_EQ(c.updateLinks, d.updateLinks);
    EXPECT_EQ(c.adIds, d.adIds);
    EXPECT_EQ(c.levelExp, d.levelExp);
    EXPECT_EQ(c.skillPointsPerSecondsOffline, d.skillPointsPerSecondsOffline);
}

TEST(ConfigDataJsonTest, EmptyObjectGivesTheDefaults) {
    EXPECT_EQ(FromJsonText<ConfigData>("{}"), ConfigData{});
    const BaseConfigData base = FromJsonText<BaseConfigData>("{}");
    EXPECT_EQ(base.version, "0.0.0");
    EXPECT_EQ(base.Version(), VersionNumber::Parse("0.0.0"));
}

TEST(ConfigDataJsonTest, FrameworkPartReadsFromAWholeRecordsText) {
    ConfigData c;
    c.version = "2.3.4";
    c.updateLinks.Set(Platform::GooglePlay, "https://nebulafleet.game/store/android?v=2");
    const BaseConfigData base = FromJsonText<BaseConfigData>(ToJsonText(c));
    EXPECT_EQ(base.version, "2.3.4");
    EXPECT_EQ(base.minAdLatency, 300);
    EXPECT_EQ(base.updateLinks.Get(Platform::GooglePlay), "https://nebulafleet.game/store/android?v=2");
    // And a whole record reads the same links.
    EXPECT_EQ(FromJsonText<ConfigData>(ToJsonText(c)).updateLinks, c.updateLinks);
}

TEST(ConfigDataJsonTest, UnreadableTextsRaise) {
    EXPECT_THROW(FromJsonText<ConfigData>("not json"), JsonError);
    EXPECT_THROW(FromJsonText<ConfigData>(R"({"maxShipLevel": "many"})"), JsonError);
    EXPECT_THROW(FromJsonText<ConfigData>(R"({"partsByChest": {"Golden": 1}})"), JsonError);
    EXPECT_THROW(FromJsonText<ConfigData>(R"({"weapons": [{"type": null}]})"), JsonError);
    EXPECT_THROW(FromJsonText<ConfigData>(R"({"updateLinks": {"Android": "x"}})"), JsonError);
}

TEST(ConfigDataJsonTest, ChestRoundTrip) {
    Chest chest;
    chest.type = ChestType::Huge;
    chest.content.Set(E::Gold, 7000);
    chest.content.Set(E::Bomb, 8);
    const std::string text = ToJsonText(chest);
    EXPECT_EQ(text, "{\n  \"type\": 3,\n  \"content\": {\n    \"Gold\": 7000.0,\n    \"Bomb\": 8.0\n  }\n}");
    EXPECT_EQ(FromJsonText<Chest>(text), chest);
}

TEST(ConfigDataJsonTest, InboxMessageRoundTrip) {
    BaseInboxMessage m;
    m.timestamp = 1700000000;
    m.icon = "Gift";
    m.title.Set("en", "Hello");
    m.content.Set(E::Gem, 5);
    const std::string text = ToJsonText(m);
    EXPECT_NE(text.find("\"content\": {\n    \"Gem\": 5\n  }"), std::string::npos) << text;
    EXPECT_EQ(FromJsonText<BaseInboxMessage>(text), m);
}

// ---------------------------------------------------------------------------------------------
// Versions

TEST(VersionTest, ComparesComponentByComponent) {
    const auto v = [](const char* text) { return VersionNumber::Parse(text); };
    EXPECT_LT(v("1.2"), v("1.2.0"));
    EXPECT_LT(v("1.2.0"), v("1.2.0.0"));
    EXPECT_GT(v("1.10.0"), v("1.9.5"));
    EXPECT_EQ(v("1.2.3"), v("1.2.3"));
    EXPECT_LT(v("0.0.0"), v("0.1.0"));
    EXPECT_GT(v("9.0.0"), v("1.0.5"));
    EXPECT_LT(v("1.0.5"), v("1.0.10"));
    EXPECT_GT(v("2.0"), v("1.99.99.99"));
    EXPECT_EQ(v("01.002").ToString(), "1.2");
    EXPECT_EQ(v("1.2.3.4").ToString(), "1.2.3.4");
}

TEST(VersionTest, MalformedVersionsRaise) {
    for (const char* bad : {"", "1", "1.", ".1", "1..2", "1.2.3.4.5", "a.b", "1.x", "-1.2", "+1.2",
                            "1.2 ", " 1.2", "1.2-beta", "99999999999.1", "1,2"}) {
        EXPECT_THROW(VersionNumber::Parse(bad), VersionFormatError) << '"' << bad << '"';
    }
}

TEST(VersionTest, RecordProperties) {
    BaseConfigData c;
    c.version = "3.14.15";
    EXPECT_EQ(c.MajorVersion(), 3);
    EXPECT_EQ(c.MinorVersion(), 14);
    EXPECT_EQ(c.Version(), VersionNumber::Parse("3.14.15"));
    c.version = "3";
    EXPECT_THROW((void)c.Version(), VersionFormatError);
    EXPECT_THROW((void)c.MajorVersion(), VersionFormatError);
}

// ---------------------------------------------------------------------------------------------
// Lookups

TEST(ConfigDataLookupTest, GetAdId) {
    const ConfigData c;
    EXPECT_EQ(c.GetAdId(AdType::Rewarded, false), c.adIds.Get(AdType::Rewarded));
    EXPECT_EQ(c.GetAdId(AdType::Rewarded, true), c.adTestIds.Get(AdType::Rewarded));
    EXPECT_EQ(c.GetAdId(AdType::Banner, true), c.adTestIds.Get(AdType::Banner));
    ConfigData partial = FromJsonText<ConfigData>(R"({"adIds": {"Rewarded": "r"}})");
    EXPECT_EQ(partial.GetAdId(AdType::Rewarded, false), "r");
    EXPECT_THROW(partial.GetAdId(AdType::Interstitial, false), std::out_of_range);
    EXPECT_EQ(partial.adIds.Count(), 1);  // the failed lookup inserted nothing
}

TEST(ConfigDataLookupTest, GetWeaponAndEarningData) {
    const ConfigData c;
    const WeaponData* freeze = c.GetWeaponData(E::Freeze);
    ASSERT_NE(freeze, nullptr);
    EXPECT_EQ(freeze->type, WeaponType::Boost);
    EXPECT_EQ(freeze, &c.weapons[4]);
    EXPECT_EQ(c.GetWeaponData(E::MachineGun), nullptr);
    EXPECT_EQ(c.GetWeaponData(E::Gold), nullptr);
    ASSERT_NE(c.GetEarningData(E::Engineering), nullptr);
    EXPECT_EQ(c.GetEarningData(E::Engineering)->priceEntity, E::Gold);
    EXPECT_EQ(c.GetEarningData(E::GarbageCollector), nullptr);
    // The first entry wins when an id is listed twice.
    ConfigData twice;
    twice.weapons.push_back(twice.weapons[0]);
    twice.weapons.back().type = WeaponType::Boost;
    EXPECT_EQ(twice.GetWeaponData(E::LightGun)->type, WeaponType::InShip);
}

TEST(ConfigDataLookupTest, GetDetailedReward) {
    const QuestConfig q;
    const Resources r1 = q.GetDetailedReward(1);
    EXPECT_EQ(r1.Keys(), (std::vector<E>{E::Gold, E::Part}));
    EXPECT_EQ(r1.Get(E::Gold), 1500);
    EXPECT_EQ(r1.Get(E::Part), 8);  // 7.5, halves to even
    const Resources r0 = q.GetDetailedReward(0);
    EXPECT_EQ(r0.Get(E::Gold), 1000);
    EXPECT_EQ(r0.Get(E::Part), 5);
    EXPECT_EQ(q.GetDetailedReward(3).Get(E::Part), 17);  // 16.875
}

TEST(ConfigDataLookupTest, InboxMessageTexts) {
    BaseInboxMessage m;
    EXPECT_EQ(m.Title("de"), "");
    EXPECT_EQ(m.Text("en"), "");
    m.title.Set("en", "Welcome");
    m.title.Set("ru", "Privet");
    m.text.Set("ru", "Tekst");
    EXPECT_EQ(m.Title("de"), "Welcome");
    EXPECT_EQ(m.Title("ru"), "Privet");
    EXPECT_EQ(m.Text("ru"), "Tekst");
    EXPECT_EQ(m.Text("de"), "");
    EXPECT_EQ(m.title.Count(), 2);  // lookups insert nothing
}

// ---------------------------------------------------------------------------------------------
// Chests

// A stand-in for ProfileData: team multipliers by parameter, and the level reached.
struct FakeProfile {
    HashTable<EntityId, double> multipliers;
    int levelReached = 1;
    int calls = 0;
    double GetTeamMultiplier(EntityId id) {
        ++calls;
        return multipliers.Get(id, 1.0);
    }
};

std::vector<E> PartKeys(const Chest& chest) {
    std::vector<E> keys;
    for (const auto& [id, amount] : chest.content)
        if (id != E::Gold && id != E::Gem && id != E::SkillPoint) keys.push_back(id);
    return keys;
}

class ChestTest : public ::testing::Test {
protected:
    void SetUp() override { engine::SeedCurrentRandom(12345); }
    ConfigData config;
};

TEST_F(ChestTest, FirstFreeChestHasTheFixedContent) {
    for (int round = 0; round < 50; ++round) {
        FakeProfile profile;
        const Chest chest = config.GetChest(ChestType::Free, 0, profile);
        EXPECT_EQ(chest.type, ChestType::Free);
        const auto keys = chest.content.Keys();
        ASSERT_EQ(keys.size(), 4u);
        EXPECT_EQ(keys[0], E::Gold);
        EXPECT_EQ(keys[1], E::Gem);
        EXPECT_EQ(keys[2], E::SkillPoint);
        EXPECT_TRUE(keys[3] == E::LightGun || keys[3] == E::Bomb);
        EXPECT_EQ(chest.content.Get(E::Gold), 7000);
        EXPECT_EQ(chest.content.Get(E::Gem), 5);
        EXPECT_EQ(chest.content.Get(E::SkillPoint), 10);
        const double parts = chest.content.Get(keys[3]);
        EXPECT_TRUE(parts == 7 || parts == 8) << parts;  // round(8 × [0.9, 1])
    }
}

TEST_F(ChestTest, TeamMultipliersAreRoundedHalvesToEven) {
    FakeProfile profile;
    profile.multipliers.Set(E::ForceBossGems, 1.5);     // 5 × 1.5 = 7.5 -> 8
    profile.multipliers.Set(E::ForceSkillPoints, 1.25); // 10 × 1.25 = 12.5 -> 12
    profile.multipliers.Set(E::ForceBossPart, 10);      // 8 × r × 10 in [72, 80]
    const Chest chest = config.GetChest(ChestType::Free, 0, profile);
    EXPECT_EQ(chest.content.Get(E::Gem), 8);
    EXPECT_EQ(chest.content.Get(E::SkillPoint), 12);
    const double parts = chest.content.Get(PartKeys(chest).at(0));
    EXPECT_GE(parts, 72);
    EXPECT_LE(parts, 80);
    EXPECT_GT(profile.calls, 0);
}

TEST_F(ChestTest, LaterChestsFollowTheFormulas) {
    FakeProfile profile;
    for (int round = 0; round < 50; ++round) {
        const Chest chest = config.GetChest(ChestType::Light, 3, profile);
        EXPECT_EQ(chest.type, ChestType::Light);
        EXPECT_EQ(chest.content.Get(E::Gold), 13671);  // 7000·1.25³ = 13671.875, truncated
        EXPECT_FALSE(chest.content.Contains(E::Gem));  // the gem formula gives 0
        // Skill points: trunc(uniform in [1, 1.1³ = 1.331]) = 1.
        EXPECT_EQ(chest.content.Get(E::SkillPoint), 1);
        const auto parts = PartKeys(chest);
        ASSERT_EQ(parts.size(), 2u);  // Light: 2 weapons; LightGun and Bomb are open at level 1
        EXPECT_NE(parts[0], parts[1]);
        const double perPart = config.chestPartsByChestNumber.Calculate(3);  // 2 + 1.1f³
        for (const E id : parts) {
            EXPECT_TRUE(id == E::LightGun || id == E::Bomb);
            const double amount = chest.content.Get(id);
            EXPECT_GE(amount, std::floor(perPart * 0.9));
            EXPECT_LE(amount, std::ceil(perPart));
        }
    }
}

TEST_F(ChestTest, GoldIsSetEvenWhenZero) {
    config.chestGoldByChestNumber = Formula{.offset = 0.7};
    FakeProfile profile;
    const Chest chest = config.GetChest(ChestType::Medium, 2, profile);
    ASSERT_TRUE(chest.content.Contains(E::Gold));
    EXPECT_EQ(chest.content.Get(E::Gold), 0);
    EXPECT_EQ(chest.content.Keys().front(), E::Gold);
}

TEST_F(ChestTest, FewerCandidatesThanPartsEachGetPartsOnce) {
    FakeProfile profile;  // level 1: LightGun and Bomb only
    const Chest epic = config.GetChest(ChestType::Epic, 5, profile);
    auto parts = PartKeys(epic);
    std::sort(parts.begin(), parts.end());
    EXPECT_EQ(parts, (std::vector<E>{E::LightGun, E::Bomb}));

    profile.levelReached = 9;  // every weapon open: 6 distinct of the 10
    for (int round = 0; round < 20; ++round) {
        const auto keys = PartKeys(config.GetChest(ChestType::Epic, 5, profile));
        EXPECT_EQ(keys.size(), 6u);
        EXPECT_EQ(std::set<E>(keys.begin(), keys.end()).size(), 6u);
    }
}

TEST_F(ChestTest, UnlockLevelsLimitTheCandidates) {
    FakeProfile profile;
    profile.levelReached = 2;  // Missle opens at 2
    std::set<E> seen;
    for (int round = 0; round < 200; ++round)
        for (const E id : PartKeys(config.GetChest(ChestType::Huge, 4, profile))) seen.insert(id);
    EXPECT_EQ(seen, (std::set<E>{E::LightGun, E::Bomb, E::Missle}));
}

TEST_F(ChestTest, ShuffleVariesTheWeapons) {
    FakeProfile profile;
    std::set<E> seen;
    for (int round = 0; round < 100; ++round) seen.insert(PartKeys(config.GetChest(ChestType::Free, 1, profile)).at(0));
    EXPECT_EQ(seen, (std::set<E>{E::LightGun, E::Bomb}));
}

TEST_F(ChestTest, SameSeedSameChest) {
    FakeProfile profile;
    profile.levelReached = 9;
    engine::SeedCurrentRandom(99);
    const Chest a = config.GetChest(ChestType::Huge, 7, profile);
    engine::SeedCurrentRandom(99);
    const Chest b = config.GetChest(ChestType::Huge, 7, profile);
    EXPECT_EQ(a, b);
    EXPECT_EQ(a.content.Keys(), b.content.Keys());
}

TEST_F(ChestTest, SkillPointsStayWithinTheirBound) {
    FakeProfile profile;
    const double top = config.chestSkillByChestNumber.Calculate(20);  // 1.1^20 = 6.7
    std::set<double> seen;
    for (int round = 0; round < 300; ++round) {
        const double skill = config.GetChest(ChestType::Light, 20, profile).content.Get(E::SkillPoint);
        EXPECT_GE(skill, 1);
        EXPECT_LE(skill, std::floor(top));
        seen.insert(skill);
    }
    EXPECT_EQ(seen.size(), 6u);  // 1 .. 6 all occur
}

TEST_F(ChestTest, ViewWithoutMultipliersUsesOne) {
    const Chest chest = config.GetChest(ChestType::Free, 0, ChestProfileView{});
    EXPECT_EQ(chest.content.Get(E::Gem), 5);
    EXPECT_EQ(chest.content.Get(E::SkillPoint), 10);
}

TEST_F(ChestTest, MissingChestTypeRaises) {
    config.partsByChest = FromJsonText<ConfigData>(R"({"partsByChest": {"Free": 1}})").partsByChest;
    FakeProfile profile;
    EXPECT_THROW(config.GetChest(ChestType::Epic, 1, profile), std::out_of_range);
    EXPECT_NO_THROW(config.GetChest(ChestType::Free, 1, profile));
}

}  // namespace
}  // namespace nf
