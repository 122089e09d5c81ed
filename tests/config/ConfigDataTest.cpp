/*
 * Checks the configuration record on its own: its default values, its JSON form in both
 * directions, version parsing, the lookup methods and the rolling of chests. A default-constructed
 * ConfigData is the baseline that most groups compare against, so a changed default can show up in
 * several tests at once. The committed fixture file is normally only read, but the same test
 * rewrites it when an environment variable is set. The chest tests share a fixture class that
 * reseeds the current random generator before each test, which makes their loops over random rolls
 * repeatable.
 */
#include "config/ConfigData.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "platform/Random.h"
#include "values/Json.h"

namespace nf {
namespace {

using E = EntityId;

// ---------------------------------------------------------------------------------------------
// Defaults

// The committed record of every default, as the game writes it. A change to a default shows
// here as the first key that differs; after an intended change, rerun with
// NF_UPDATE_FIXTURES=1 to write the new record, and review its diff.
std::string FirstDifference(const Json& expected, const Json& actual, const std::string& path = "") {
    // Nested paths already begin with a slash; only the root has an empty path, which would
    // otherwise give a message with no place in it.
    const auto at = [&path] { return path.empty() ? std::string("/") : path; };
    // Comparing kinds first lets the branches below look at `expected` alone, since `actual` is
    // then known to be of the same kind. It also reports 1 against "1" as a change.
    if (expected.type() != actual.type())
        return at() + ": the fixture has " + expected.dump() + ", the defaults " + actual.dump();
    if (expected.is_object()) {
        // Fixture keys are walked first, so a missing or changed member is reported before an
        // added one. Members are matched by key, so a different member order counts as equal here;
        // the order is checked in WrittenFormFollowsTheConvention.
        for (const auto& [key, value] : expected.items()) {
            if (!actual.contains(key)) return path + "/" + key + ": in the fixture, missing from the defaults";
            if (std::string d = FirstDifference(value, actual.at(key), path + "/" + key); !d.empty()) return d;
        }
        // By now each fixture key has been found with an equal value, so the only difference left
        // to look for is an extra key.
        for (const auto& [key, value] : actual.items())
            if (!expected.contains(key)) return path + "/" + key + ": new in the defaults, " + value.dump();
        return "";
    }
    // The shared entries are compared before the lengths, so a changed value wins over a changed
    // size. Stopping at the shorter length keeps both index reads in range.
    if (expected.is_array()) {
        for (std::size_t i = 0; i < std::min(expected.size(), actual.size()); ++i)
            if (std::string d = FirstDifference(expected[i], actual[i], path + "/" + std::to_string(i)); !d.empty())
                return d;
        if (expected.size() != actual.size())
            return at() + ": " + std::to_string(expected.size()) + " entries in the fixture, " +
                   std::to_string(actual.size()) + " in the defaults";
        return "";
    }
    // Only plain values get here. Dumping them keeps the quotes of strings, so the message shows
    // text apart from numbers.
    return expected == actual ? "" : at() + ": the fixture has " + expected.dump() + ", the defaults " + actual.dump();
}

// Guards the helper itself: if it returned an empty string too readily, the comparison with the
// committed record would pass without checking anything.
TEST(ConfigDataDefaultsTest, FirstDifferenceNamesThePathOfTheFirstChangedValue) {
    const Json fixture = Json::parse(R"({"a": 1, "list": [{"x": 1}, {"x": 2}], "name": "v"})");
    struct Case {
        const char* actual;
        const char* difference;
    };
    // In the second case the walk goes from "list" to entry 1 to "x", which builds "/list/1/x". In
    // the third, entry 0 matches and the sizes 2 and 1 are then reported under "/list".
    const Case cases[] = {
        {R"({"a": 1, "list": [{"x": 1}, {"x": 2}], "name": "v"})", ""},
        {R"({"a": 1, "list": [{"x": 1}, {"x": 3}], "name": "v"})", "/list/1/x: the fixture has 2, the defaults 3"},
        {R"({"a": 1, "list": [{"x": 1}], "name": "v"})", "/list: 2 entries in the fixture, 1 in the defaults"},
        {R"({"a": 1, "list": [{"x": 1}, {"x": 2}]})", "/name: in the fixture, missing from the defaults"},
        {R"({"a": 1, "list": [{"x": 1}, {"x": 2}], "name": "v", "b": true})", "/b: new in the defaults, true"},
        {R"({"a": "1", "list": [{"x": 1}, {"x": 2}], "name": "v"})", "/a: the fixture has 1, the defaults \"1\""},
    };
    for (const Case& c : cases) EXPECT_EQ(FirstDifference(fixture, Json::parse(c.actual)), c.difference) << c.actual;
}

// Works in two modes: with the variable set it writes the record and skips, otherwise it compares.
// Both start from the same serialized defaults.
TEST(ConfigDataDefaultsTest, EveryDefaultMatchesTheCommittedRecord) {
    // NF_CONFIG_FIXTURES has to expand to a string literal, because it is joined to the file name
    // by literal concatenation.
    const std::string fixturePath = NF_CONFIG_FIXTURES "/default-config.json";
    const std::string written = ToJsonText(ConfigData{});
    // Only the presence of the variable counts, so setting it to 0 also rewrites the fixture;
    // unset it to compare again.
    if (std::getenv("NF_UPDATE_FIXTURES")) {
        // The stream is a temporary that is destroyed at the end of this statement, so the file is
        // closed before the skip returns from the test.
        std::ofstream(fixturePath) << written << '\n';
        GTEST_SKIP() << "wrote " << fixturePath;
    }
    std::ifstream in(fixturePath);
    // Stops here because the text of an unopened file would be empty, and parsing it would hide
    // the real cause behind a JSON error.
    ASSERT_TRUE(in) << "cannot read " << fixturePath;
    // The extra parentheses around the first argument keep this from being read as a function
    // declaration.
    const std::string fixture((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Both sides are parsed rather than compared as text, so the newline added on writing does not
    // matter and a failure names a single path instead of printing two whole records.
    EXPECT_EQ(FirstDifference(Json::parse(fixture), Json::parse(written)), "");
}

// What the record's JSON cannot show: the advertisement units of the real and the test
// network never mix, and a fresh entry leaves its optional curves absent rather than zero.
TEST(ConfigDataDefaultsTest, AdUnitsAndFreshEntries) {
    const ConfigData c;
    for (AdType type : {AdType::Interstitial, AdType::Rewarded, AdType::Banner}) {
        EXPECT_FALSE(c.adIds.Get(type).empty());
        EXPECT_NE(c.adIds.Get(type), c.adTestIds.Get(type));
    }
    const WeaponData weapon;
    EXPECT_EQ(weapon.time, Formula{});
    // The conditions ask whether each optional holds a formula, not what the formula yields, so a
    // present but all-zero formula would fail here.
    EXPECT_FALSE(weapon.damage || weapon.price || weapon.parts || weapon.freq);
    const EarningData earning;
    EXPECT_FALSE(earning.damage || earning.price || earning.freq);
}

TEST(ConfigDataDefaultsTest, Statics) {
    EXPECT_FALSE(ConfigData::requireMajorUpdate);
    EXPECT_EQ(ConfigData::StarterScene, "splash");
    EXPECT_TRUE(ConfigData::NeedSplashRedirect);
    // Vector equality includes the order, so Russian has to stay ahead of English in the table.
    EXPECT_EQ(ConfigData::Languages().Keys(), (std::vector<std::string>{"Russian", "English"}));
    EXPECT_EQ(ConfigData::Languages().Get("Russian"), "ru-RU");
    EXPECT_EQ(ConfigData::Languages().Get("English"), "en-US");
}

TEST(ConfigDataDefaultsTest, CreateDefaultDiffersOnlyInVersion) {
    // The application version is shared by the whole process. It is put back right after the
    // record is made, before the checks, so later tests see the value they would have seen without
    // this one.
    const std::string previous = ApplicationVersion();
    SetApplicationVersion("1.0.5");
    ConfigData d = BaseConfigData::CreateDefault();
    SetApplicationVersion(previous);
    EXPECT_EQ(d.version, "1.0.5");
    EXPECT_EQ(d.Version(), VersionNumber::Parse("1.0.5"));
    // Undoing the one intended difference lets whole-record equality cover the remaining members,
    // including ones added later if the comparison takes them in.
    d.version = "0.0.0";
    EXPECT_EQ(d, ConfigData{});
}

TEST(ConfigDataDefaultsTest, ApplicationVersionIsTheProjectVersionUntilSet) {
    // Depends on earlier tests in the process having restored the version they set.
    EXPECT_NO_THROW(VersionNumber::Parse(ApplicationVersion()));
    // "0.0.0" is what a default-constructed record carries, so an equal application version would
    // make a stamped record look like an unstamped one.
    EXPECT_NE(ApplicationVersion(), "0.0.0");
}

// ---------------------------------------------------------------------------------------------
// JSON

std::vector<std::string> MemberNames(const Json& j) {
    // Names come back in the iteration order of the JSON value, which lets the caller check the
    // order of members as well as their presence.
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

// Touches one member of many kinds: text, lists, enumeration tables, nested records, optionals and
// a float, so that a reader or writer that drops a change of one kind breaks the equality below.
TEST(ConfigDataJsonTest, RoundTripOfAChangedRecord) {
    ConfigData c = BaseConfigData::CreateDefault();
    c.version = "9.1.2.3";
    c.inboxMessages.resize(2);
    c.updateLinks.Set(Platform::AppStore, "https://nebulafleet.game/store/ios");
    // 0.3 has no exact binary form. The exact comparison below holds only if the written digits
    // lead back to the same float.
    c.adsTimeInterval = 0.3f;
    // An absent formula has to come back absent. Reading it as a zero formula would be a different
    // value, hence the separate has_value checks at the end.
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
    // Spelling and order are both compared. A member renamed in the record would leave its value
    // in existing files unread without an error, because absent members take their defaults, so
    // keep the names as they stand.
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
    // The pieces include line breaks and indentation, so they pin the nesting depth as well as the
    // value. A failure is reported at this line for any piece, which is why the message repeats
    // the piece.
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
    // The same enumeration is written in two ways: as numbers when it is a list entry, as here,
    // and as names when it is a table key, as in partsByChest above.
    has("\n  \"chestDeck\": [\n    1,\n    1,\n    1,\n    2,\n    2,\n    3\n  ],\n");
    has("\n  \"prestigeUnlockWorld\": {\n    \"offset\": 100.0,\n    \"linearMultiplier\": 10.0,\n"
        "    \"powerFunctionMultiplier\": 0.0,\n");
    has("\"exponentialFunctionBase\": 1.100000023841858,");  // widened single precision
    has("\n  \"weapons\": [\n    {\n      \"id\": 9,\n      \"type\": 0,\n      \"damage\": {\n");
    has("\n      \"priceEntity\": 1\n    },\n");
    has("\n      \"freq\": null,\n      \"priceEntity\": 1\n");  // the earning's absent formula
    has("\n  \"skills\": [\n    {\n      \"id\": 21,\n      \"bonus\": {\n        \"ForceEnemyDamage\": {\n");
    has("\n      \"reward\": {\n        \"Gold\": {\n");
    // The serializer ends without a newline; the code that writes the fixture adds its own.
    EXPECT_EQ(text.back(), '}');
    EXPECT_EQ(text.find("requireMajorUpdate"), std::string::npos);
    EXPECT_EQ(text.find("StarterScene"), std::string::npos);
    // The search is case-sensitive, so the "version" member does not match. It would catch a
    // computed value such as MajorVersion being written as a member.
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
    // The entries are indexed below, so a wrong size has to end the test here.
    ASSERT_EQ(c.weapons.size(), 1u);
    // The weapon is created anew: members absent from the text take the constructor's values.
    EXPECT_EQ(c.weapons[0].damage, Formula{.linearMultiplier = 3});
    EXPECT_FALSE(c.weapons[0].price.has_value());
    EXPECT_EQ(c.weapons[0].time, Formula{});
    EXPECT_EQ(c.weapons[0].priceEntity, E::None);
    // The other terms come from a fresh Formula, not from the record's default, which has a
    // linearMultiplier of 10. Giving only one term of a formula therefore resets the rest.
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
    // The framework part can also be read alone, and it fills in its own defaults without the
    // derived record.
    const BaseConfigData base = FromJsonText<BaseConfigData>("{}");
    EXPECT_EQ(base.version, "0.0.0");
    EXPECT_EQ(base.Version(), VersionNumber::Parse("0.0.0"));
}

TEST(ConfigDataJsonTest, FrameworkPartReadsFromAWholeRecordsText) {
    ConfigData c;
    c.version = "2.3.4";
    c.updateLinks.Set(Platform::GooglePlay, "https://nebulafleet.game/store/android?v=2");
    // The text holds many members that BaseConfigData does not have, such as weapons. Reading must
    // pass over them instead of raising.
    const BaseConfigData base = FromJsonText<BaseConfigData>(ToJsonText(c));
    EXPECT_EQ(base.version, "2.3.4");
    EXPECT_EQ(base.minAdLatency, 300);
    EXPECT_EQ(base.updateLinks.Get(Platform::GooglePlay), "https://nebulafleet.game/store/android?v=2");
    // And a whole record reads the same links.
    EXPECT_EQ(FromJsonText<ConfigData>(ToJsonText(c)).updateLinks, c.updateLinks);
}

// Different faults have to end in the same exception type, so a caller needs to catch only
// JsonError to reject a text.
TEST(ConfigDataJsonTest, UnreadableTextsRaise) {
    EXPECT_THROW(FromJsonText<ConfigData>("not json"), JsonError);
    EXPECT_THROW(FromJsonText<ConfigData>(R"({"maxShipLevel": "many"})"), JsonError);
    // An unknown key in an enumeration table raises, whereas an unknown member of a record is
    // passed over.
    EXPECT_THROW(FromJsonText<ConfigData>(R"({"partsByChest": {"Golden": 1}})"), JsonError);
    // Null is a valid value for an optional formula, which is written that way when absent, but
    // not for a plain member such as type.
    EXPECT_THROW(FromJsonText<ConfigData>(R"({"weapons": [{"type": null}]})"), JsonError);
    EXPECT_THROW(FromJsonText<ConfigData>(R"({"updateLinks": {"Android": "x"}})"), JsonError);
}

TEST(ConfigDataJsonTest, ChestRoundTrip) {
    Chest chest;
    chest.type = ChestType::Huge;
    chest.content.Set(E::Gold, 7000);
    chest.content.Set(E::Bomb, 8);
    const std::string text = ToJsonText(chest);
    // Entries follow the order in which they were set, Gold before Bomb, and whole amounts still
    // carry ".0".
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
    // Amounts in a message are written without a fraction, 5 rather than the 5.0 that a chest
    // would show, so the two content tables differ in the text.
    EXPECT_NE(text.find("\"content\": {\n    \"Gem\": 5\n  }"), std::string::npos) << text;
    EXPECT_EQ(FromJsonText<BaseInboxMessage>(text), m);
}

// ---------------------------------------------------------------------------------------------
// Versions

TEST(VersionTest, ComparesComponentByComponent) {
    const auto v = [](const char* text) { return VersionNumber::Parse(text); };
    // When one version is the beginning of the other, the shorter sorts first, even if the extra
    // components are zero. "1.2" and "1.2.0" are therefore not equal.
    EXPECT_LT(v("1.2"), v("1.2.0"));
    EXPECT_LT(v("1.2.0"), v("1.2.0.0"));
    // Components compare as numbers: 10 is above 9, although "1.10.0" comes before "1.9.5" as
    // text.
    EXPECT_GT(v("1.10.0"), v("1.9.5"));
    EXPECT_EQ(v("1.2.3"), v("1.2.3"));
    EXPECT_LT(v("0.0.0"), v("0.1.0"));
    EXPECT_GT(v("9.0.0"), v("1.0.5"));
    EXPECT_LT(v("1.0.5"), v("1.0.10"));
    // The first differing component decides before the count matters, so 2.0 beats a longer
    // version that begins with 1.
    EXPECT_GT(v("2.0"), v("1.99.99.99"));
    // Leading zeros are lost in parsing, while the number of components is kept.
    EXPECT_EQ(v("01.002").ToString(), "1.2");
    EXPECT_EQ(v("1.2.3.4").ToString(), "1.2.3.4");
}

TEST(VersionTest, MalformedVersionsRaise) {
    // The list covers too few and too many components, empty ones, letters, signs, spaces,
    // suffixes, a wrong separator, and a number beyond the 32-bit range. Between two and four
    // plain decimal numbers is the accepted form.
    for (const char* bad : {"", "1", "1.", ".1", "1..2", "1.2.3.4.5", "a.b", "1.x", "-1.2", "+1.2",
                            "1.2 ", " 1.2", "1.2-beta", "99999999999.1", "1,2"}) {
        // The quotes make the empty string and the stray spaces visible in a failure message.
        EXPECT_THROW(VersionNumber::Parse(bad), VersionFormatError) << '"' << bad << '"';
    }
}

TEST(VersionTest, RecordProperties) {
    BaseConfigData c;
    c.version = "3.14.15";
    EXPECT_EQ(c.MajorVersion(), 3);
    EXPECT_EQ(c.MinorVersion(), 14);
    EXPECT_EQ(c.Version(), VersionNumber::Parse("3.14.15"));
    // The member is a plain string, so assigning a malformed version is accepted. The error
    // appears only when one of the properties parses it.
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
    // A table given in the text replaces the default one whole, so this record has no unit for
    // Interstitial.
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
    // The lookup hands out a pointer into the record's own list, not a copy. As with any pointer
    // to a vector element, it is lost once the list reallocates.
    EXPECT_EQ(freeze, &c.weapons[4]);
    EXPECT_EQ(c.GetWeaponData(E::MachineGun), nullptr);
    EXPECT_EQ(c.GetWeaponData(E::Gold), nullptr);
    // The result is dereferenced on the next line, so a null has to stop the test first.
    ASSERT_NE(c.GetEarningData(E::Engineering), nullptr);
    EXPECT_EQ(c.GetEarningData(E::Engineering)->priceEntity, E::Gold);
    EXPECT_EQ(c.GetEarningData(E::GarbageCollector), nullptr);
    // The first entry wins when an id is listed twice.
    ConfigData twice;
    // Appending a copy of the vector's own element is allowed, since push_back has to cope with it
    // even when it reallocates. Changing the copy's type afterwards makes the two entries
    // distinguishable.
    twice.weapons.push_back(twice.weapons[0]);
    twice.weapons.back().type = WeaponType::Boost;
    EXPECT_EQ(twice.GetWeaponData(E::LightGun)->type, WeaponType::InShip);
}

TEST(ConfigDataLookupTest, GetDetailedReward) {
    // The expected amounts grow by half with each step: gold goes from 1000 to 1500, and parts
    // from 5 to 7.5 and, at step 3, to 5 × 1.5³ = 16.875 before rounding.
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
    // A language that is not in the table falls back to "en".
    EXPECT_EQ(m.Title("de"), "Welcome");
    EXPECT_EQ(m.Title("ru"), "Privet");
    EXPECT_EQ(m.Text("ru"), "Tekst");
    // Here only "ru" is present, so there is no "en" to fall back to and the result is empty
    // rather than the Russian text.
    EXPECT_EQ(m.Text("de"), "");
    EXPECT_EQ(m.title.Count(), 2);  // lookups insert nothing
}

// ---------------------------------------------------------------------------------------------
// Chests

// A stand-in for ProfileData: team multipliers by parameter, and the level reached.
struct FakeProfile {
    HashTable<EntityId, double> multipliers;
    // At level 1 only LightGun and Bomb are open, so tests that leave this alone have exactly two
    // candidates.
    int levelReached = 1;
    // Counts the queries so that a test can show that the profile was really asked.
    int calls = 0;
    double GetTeamMultiplier(EntityId id) {
        ++calls;
        // A parameter without an entry yields 1, which leaves the amount unchanged.
        return multipliers.Get(id, 1.0);
    }
};

std::vector<E> PartKeys(const Chest& chest) {
    std::vector<E> keys;
    // Whatever is not gold, gems or skill points counts as weapon parts. If chests gain another
    // kind of content, it has to be excluded here or the counts of parts below will be wrong.
    for (const auto& [id, amount] : chest.content)
        if (id != E::Gold && id != E::Gem && id != E::SkillPoint) keys.push_back(id);
    return keys;
}

class ChestTest : public ::testing::Test {
protected:
    // A fixed seed gives each test the same sequence of rolls whatever ran before it. Without it,
    // the checks that expect every candidate to turn up could fail by chance.
    void SetUp() override { engine::SeedCurrentRandom(12345); }
    // The test framework builds a new fixture object for each test, so tests may change this
    // record freely.
    ConfigData config;
};

TEST_F(ChestTest, FirstFreeChestHasTheFixedContent) {
    // The weapon and its amount are random, so one roll would show only one of the permitted
    // outcomes.
    for (int round = 0; round < 50; ++round) {
        FakeProfile profile;
        const Chest chest = config.GetChest(ChestType::Free, 0, profile);
        EXPECT_EQ(chest.type, ChestType::Free);
        const auto keys = chest.content.Keys();
        // The order matters as well as the number: the three fixed resources come first, and the
        // single weapon of a Free chest comes last.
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
    // The multiplier has to apply before rounding. Rounding first could give 7 × 10 = 70, which is
    // below this bound.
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
        // About 3.331, so the bounds below are floor(2.998) = 2 and ceil(3.331) = 4. They leave
        // room for rounding in either direction.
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
    // The formula yields 0.7, which truncation turns into 0. Unlike gems, which are left out when
    // they come to 0, gold keeps its entry, and it stays first.
    config.chestGoldByChestNumber = Formula{.offset = 0.7};
    FakeProfile profile;
    const Chest chest = config.GetChest(ChestType::Medium, 2, profile);
    ASSERT_TRUE(chest.content.Contains(E::Gold));
    EXPECT_EQ(chest.content.Get(E::Gold), 0);
    EXPECT_EQ(chest.content.Keys().front(), E::Gold);
}

TEST_F(ChestTest, FewerCandidatesThanPartsEachGetPartsOnce) {
    FakeProfile profile;  // level 1: LightGun and Bomb only
    // An Epic chest asks for 6 weapons but only two are open, so it holds two and neither an error
    // nor a repeat results.
    const Chest epic = config.GetChest(ChestType::Epic, 5, profile);
    auto parts = PartKeys(epic);
    // The order of the weapons is random, so it is removed before the comparison. The expected
    // list has to be in ascending enumeration order for the same reason.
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
    // A Huge chest asks for 4 weapons and three are open, so the many rounds mainly watch for a
    // locked weapon slipping in.
    for (int round = 0; round < 200; ++round)
        for (const E id : PartKeys(config.GetChest(ChestType::Huge, 4, profile))) seen.insert(id);
    EXPECT_EQ(seen, (std::set<E>{E::LightGun, E::Bomb, E::Missle}));
}

TEST_F(ChestTest, ShuffleVariesTheWeapons) {
    FakeProfile profile;
    std::set<E> seen;
    // A Free chest takes one weapon out of two candidates. A fixed choice would leave a single
    // entry in the set.
    for (int round = 0; round < 100; ++round) seen.insert(PartKeys(config.GetChest(ChestType::Free, 1, profile)).at(0));
    EXPECT_EQ(seen, (std::set<E>{E::LightGun, E::Bomb}));
}

TEST_F(ChestTest, SameSeedSameChest) {
    FakeProfile profile;
    profile.levelReached = 9;
    engine::SeedCurrentRandom(99);
    const Chest a = config.GetChest(ChestType::Huge, 7, profile);
    // The first chest used up random draws, so the generator has to be reset to the same state
    // before the second.
    engine::SeedCurrentRandom(99);
    const Chest b = config.GetChest(ChestType::Huge, 7, profile);
    EXPECT_EQ(a, b);
    // The order of the entries is checked explicitly, so this does not depend on whether chest
    // equality takes it into account.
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
    // With uniform draws from 1 to about 6.73, a result of 6 comes only from the last 0.73 of a
    // range 5.73 wide, roughly one roll in eight. 300 rolls leave ample room for it.
    EXPECT_EQ(seen.size(), 6u);  // 1 .. 6 all occur
}

TEST_F(ChestTest, ViewWithoutMultipliersUsesOne) {
    // A default view stands for having no profile at all. The base amounts 5 and 10 have to come
    // through unchanged rather than be multiplied by 0.
    const Chest chest = config.GetChest(ChestType::Free, 0, ChestProfileView{});
    EXPECT_EQ(chest.content.Get(E::Gem), 5);
    EXPECT_EQ(chest.content.Get(E::SkillPoint), 10);
}

TEST_F(ChestTest, MissingChestTypeRaises) {
    // Reading a partial record is a short way to get a table that holds only Free, because the
    // given table is not merged with the default one.
    config.partsByChest = FromJsonText<ConfigData>(R"({"partsByChest": {"Free": 1}})").partsByChest;
    FakeProfile profile;
    // A type without an entry raises instead of producing a chest with no parts.
    EXPECT_THROW(config.GetChest(ChestType::Epic, 1, profile), std::out_of_range);
    EXPECT_NO_THROW(config.GetChest(ChestType::Free, 1, profile));
}

}  // namespace
}  // namespace nf
