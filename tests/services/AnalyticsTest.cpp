// Analytics: every report form as the JSON lines its back ends keep, the SDK's set-up and its
// failed availability check, visits, the second SDK's level events and the social layer.
#include <filesystem>
#include <functional>
#include <variant>
#include <string>
#include <vector>

#include "ServicesFixture.h"
#include "framework/Log.h"
#include "platform/services/analytics/EventSinks.h"
#include "platform/services/social/SocialSdk.h"
#include "services/Analytics.h"
#include "services/SocialInit.h"

namespace nf::test {
namespace {

using engine::analytics::EngineAnalytics;
using engine::analytics::EventLog;
using engine::analytics::EventReporter;
using json = nlohmann::json;

// Checks what analytics leaves on disk: each report is read back as JSON lines from the file of
// the back end that received it. Reports work without any set-up, so many tests call Analytics
// directly, while StartAnalytics runs the module's start-up for those about the user, the
// availability check and activation. Others write through EventLog, JsonLinesFile or the social
// layer themselves. The fixture's clock supplies the times and its data folder holds the files, so
// both the order of lines and their time stamps can be checked exactly.
class AnalyticsTest : public ServicesTest {
protected:
    void StartAnalytics() {
        StartInScene(Game::kSplashScene);
        Game::UseRegistry(ModuleRegistry({
            {"Log", false, {}, {.Initialize = &Log::Initialize, .OnQuit = {}, .OnFocusChanged = {}}},
            {"Analytics", true, {"Log"}, {.Initialize = &Analytics::Initialize, .OnQuit = {}, .OnFocusChanged = {}}},
        }));
        Game::Init();
    }
    // ASSERT needs a void function, so a wrong count is only an EXPECT here. An empty file gives
    // null JSON, and a file with several lines gives the last one.
    json OnlyLine(const std::string& file) const {
        const auto lines = JsonLines(file);
        EXPECT_EQ(lines.size(), 1u) << file;
        return lines.empty() ? json() : lines.back();
    }
};

struct ReportCase {
    const char* name;
    // Kept as a function because the table is built when the tests are registered, before the
    // fixture has set up the host; the test body makes the call.
    std::function<void()> report;
    std::string sdkName;
    json sdkParams;  // null: no parameters
    std::string engineName;
    json engineData;
    // Prints the case's name in GoogleTest's output in place of the raw bytes of its members.
    friend void PrintTo(const ReportCase& c, std::ostream* os) { *os << c.name; }
};

// Whole numbers (either sign) count as one kind: the parser reads positive ones as unsigned.
std::string Kind(const json& value) {
    if (value.is_number_integer()) return "integer";
    if (value.is_number_float()) return "float";
    // Numbers had to be told apart first, as type_name answers "number" for whole and fractional
    // ones alike.
    return value.type_name();
}

class ReportFormsTest : public AnalyticsTest, public ::testing::WithParamInterface<ReportCase> {};

TEST_P(ReportFormsTest, EachFormReachesBothBackEndsWithItsParameterNamesAndTypes) {
    const ReportCase& c = GetParam();
    // Called without StartAnalytics, so the forms are shown to reach both files before any set-up.
    c.report();
    const json sdk = OnlyLine(EventLog::kFileName);
    EXPECT_EQ(sdk["name"], c.sdkName);
    // A missing "params" key reads as null here, which is what the cases without parameters
    // expect.
    EXPECT_EQ(sdk.value("params", json()), c.sdkParams);
    EXPECT_DOUBLE_EQ(sdk["time"].get<double>(), kStart);
    const json service = OnlyLine(EngineAnalytics::kFileName);
    EXPECT_EQ(service["name"], c.engineName);
    EXPECT_EQ(service["data"], c.engineData);
    // Equal JSON is not enough: 1 and 1.0 compare equal, the back ends keep the type.
    for (const auto& [params, expected] : {std::pair{sdk.value("params", json::object()), c.sdkParams},
                                           std::pair{service["data"], c.engineData}})
        for (const auto& [key, value] : expected.items()) EXPECT_EQ(Kind(params[key]), Kind(value)) << key;
}

// The two back ends differ in form. A report without a value has no parameters in the SDK's line
// but {"data": 1} in the engine's; a value is called "value" in the first and "data" in the
// second. The start report puts "gp." before the name, and the score is "Score" with "value" in
// one and "score" with "exp" in the other. 123456789012 does not fit in 32 bits, so a narrowed
// score would show.
INSTANTIATE_TEST_SUITE_P(
    Forms, ReportFormsTest,
    ::testing::Values(
        ReportCase{"PlainName", [] { Analytics::Report("like"); }, "like", json(), "like", {{"data", 1}}},
        ReportCase{"NameAndNumber", [] { Analytics::Report(EventName(GameEvent::BossWins, 12)); }, "BossWins_12", json(),
                   "BossWins_12", {{"data", 1}}},
        ReportCase{"Text", [] { Analytics::Report(GameEvent::BuyPortSlot, std::string("ship7")); }, "BuyPortSlot",
                   {{"value", "ship7"}}, "BuyPortSlot", {{"data", "ship7"}}},
        ReportCase{"Number", [] { Analytics::Report(GameEvent::NewLevel, 2.5); }, "NewLevel", {{"value", 2.5}},
                   "NewLevel", {{"data", 2.5}}},
        ReportCase{"Start", [] { Analytics::ReportStart("Ann"); }, "start", {{"username", "gp.Ann"}}, "start",
                   {{"username", "gp.Ann"}}},
        ReportCase{"Score", [] { Analytics::ReportScore(123456789012); }, "Score", {{"value", 123456789012}}, "score",
                   {{"exp", 123456789012}}}),
    [](const auto& param) { return std::string(param.param.name); });

// The first call carries the weapon as a parameter, the second joins it to the event's name with
// an underscore and carries none. Callers make both calls, and neither may be folded into the
// other.
TEST_F(AnalyticsTest, UpgradingAWeaponIsTwoEvents) {
    Analytics::Report(GameEvent::UpgradeWeapon, std::string("Bomb"));
    Analytics::Report(EventName(GameEvent::UpgradeWeapon, std::string("Bomb")));
    const auto lines = JsonLines(EventLog::kFileName);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["name"], "UpgradeWeapon");
    EXPECT_EQ(lines[0]["params"], json({{"value", "Bomb"}}));
    EXPECT_EQ(lines[1]["name"], "UpgradeWeapon_Bomb");
    EXPECT_FALSE(lines[1].contains("params"));
}

TEST_F(AnalyticsTest, EventNamesAndNumbersAreFixed) {
    const std::vector<std::pair<GameEvent, std::string>> events = {
        {GameEvent::Start, "Start"}, {GameEvent::Exp, "Exp"}, {GameEvent::BuyPortSlot, "BuyPortSlot"},
        {GameEvent::UpgradeWeapon, "UpgradeWeapon"}, {GameEvent::UpgradeEarnings, "UpgradeEarnings"},
        {GameEvent::NewWorld, "NewWorld"}, {GameEvent::BossKilled, "BossKilled"}, {GameEvent::BossWins, "BossWins"},
        {GameEvent::QuestReward, "QuestReward"}, {GameEvent::AdChestOpened, "AdChestOpened"},
        {GameEvent::LeaderboardOpened, "LeaderboardOpened"}, {GameEvent::UpgradeConstructor, "UpgradeConstructor"},
        {GameEvent::NewLevel, "NewLevel"}, {GameEvent::IntroPassed, "IntroPassed"}};
    // The numbers jump from 1 to 3. They are written out so that a new or moved enumerator cannot
    // shift the later ones unnoticed.
    const std::vector<int> numbers = {0, 1, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14};
    ASSERT_EQ(events.size(), numbers.size());
    for (std::size_t i = 0; i < events.size(); ++i) {
        EXPECT_EQ(static_cast<int>(events[i].first), numbers[i]);
        EXPECT_EQ(ToString(events[i].first), events[i].second);
    }
    // A number without an enumerator is turned into its digits, not into an empty text or an
    // error.
    EXPECT_EQ(ToString(static_cast<GameEvent>(2)), "2");
    EXPECT_EQ(EventName(GameEvent::NewWorld, 40), "NewWorld_40");
}

TEST_F(AnalyticsTest, SetUpGivesTheSdkItsUserAndIsLogged) {
    // The source is set before start-up, which reads the user from it.
    Analytics::SetUserIdSource([] { return std::string("Ann"); });
    Analytics::Report("early");  // reports never wait for the set-up
    StartAnalytics();
    EXPECT_FALSE(Activated("Analytics")) << "the availability check answers on a later frame";
    Frames(1);
    ASSERT_TRUE(Activated("Analytics"));
    EXPECT_TRUE(Analytics::SdkInitialized());
    EXPECT_EQ(Analytics::DependencyStatus(), engine::analytics::Availability::Available);
    EXPECT_EQ(log.Count("Set user properties."), 1);
    EXPECT_EQ(log.Count("Analytics is up"), 1);

    Analytics::Report("later");
    const auto lines = JsonLines(EventLog::kFileName);
    // Only the two reports are in the SDK's file; the set-up adds no line of its own.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["name"], "early");
    // The user is not added to lines already written: "early" stays without an id, and only
    // reports made after the set-up carry it.
    EXPECT_FALSE(lines[0]["visit"].contains("user_id"));
    EXPECT_EQ(lines[1]["visit"]["user_id"], "Ann");
    EXPECT_EQ(lines[1]["user_properties"], json({{EventLog::kSignUpMethod, "Google"}}));
}

TEST_F(AnalyticsTest, AFailedCheckIsLoggedAndStartUpGoesOnWithoutTheSdk) {
    // A regular file takes the place of a parent folder, so the data folder below it cannot be
    // created and each write fails.
    data.Write("blocker", "a file where the folder should be");
    engine::storage::SetDataFolder((data.Path() / "blocker" / "inside").string());
    StartAnalytics();
    Frames(1);
    // The module still counts as activated, so a failed check does not hold up the rest of the
    // start-up.
    EXPECT_TRUE(Activated("Analytics"));
    EXPECT_FALSE(Analytics::SdkInitialized());
    EXPECT_EQ(Analytics::DependencyStatus(), engine::analytics::Availability::UnavailableStorage);
    EXPECT_TRUE(log.HasErrorContaining("Could not resolve all analytics dependencies: UnavailableStorage"));
    EXPECT_EQ(log.Count("Set user properties."), 0);
    Analytics::Report("still fine");
    Analytics::Report("still fine");
    // Two events to two back ends are four failed writes, but each back end complains only once,
    // which gives two lines.
    EXPECT_EQ(log.StartingWith("Cannot append to ").size(), 2u) << "one line per back end, not per event";
}

// Level events have a file of their own, and the first SDK's file must not even be created by
// them.
TEST_F(AnalyticsTest, TheWorldsStartAndFinishGoToTheSecondSdk) {
    Analytics::ReportLevelStart(5);
    Analytics::ReportLevelFinish(5);
    const auto lines = JsonLines(EventReporter::kFileName);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["name"], "level_start");
    EXPECT_EQ(lines[1]["name"], "level_finish");
    for (const auto& line : lines) {
        EXPECT_EQ(line["params"], json({{"level_number", 5}}));
        EXPECT_TRUE(line["params"]["level_number"].is_number_integer());
    }
    EXPECT_FALSE(data.Has(EventLog::kFileName));
}

// The lines are written by hand now; byte for byte they must stay what the JSON library wrote
// (keys sorted, a repeated key's last value, empty objects left out, texts escaped).
TEST_F(AnalyticsTest, LinesKeepTheFormTheJsonLibraryGaveThem) {
    using Owned = std::variant<std::int32_t, std::int64_t, double, std::string>;
    using Values = std::vector<std::pair<std::string, Owned>>;
    struct Case {
        std::string name;
        std::vector<std::pair<std::string, Values>> sections;
    };
    // The third case holds the hard parts: "alpha" comes twice, so only -3 may remain, "zeta" is
    // given first but must be written last, and the empty section must vanish. The fourth has
    // bytes that are not valid UTF-8 in both the name and a value; they become replacement
    // characters instead of stopping the write.
    const std::vector<Case> cases = {
        {"initialized", {}},
        {"level_start", {{"params", {{"level_number", 5}}}}},
        {"\xD0\x92\xD1\x85\xD0\xBE\xD0\xB4 \"q\"\t",
         {{"visit", {{"session", 2}, {"user_id", std::string("u\x01")}}},
          {"params", {{"zeta", 1.5}, {"alpha", std::string("\xD1\x82\xD0\xB5\xD0\xBA\n")}, {"alpha", std::int64_t{-3}}}},
          {"empty", {}},
          {"data", {{"x", 1e20}, {"y", std::int64_t{1} << 40}, {"z", -0.0}}}}},
        {"broken \xFF name", {{"params", {{"value", std::string("cut \xD0")}}}}},
    };
    engine::analytics::JsonLinesFile file("form.jsonl");
    std::vector<std::string> expected;
    for (const Case& c : cases) {
        std::vector<std::vector<engine::analytics::EventField>> fields;
        // The time is read here and the clock moves only after Append, so the reference and the
        // written line carry the same stamp.
        nlohmann::json reference = {{"time", clock->Now()}, {"name", c.name}};
        for (const auto& [key, values] : c.sections) {
            auto& list = fields.emplace_back();
            nlohmann::json object = nlohmann::json::object();
            for (const auto& [name, value] : values) {
                // Assigning by key overwrites, so the reference keeps a repeated key's last value
                // by itself. The list below keeps both entries, and the writer under test has to
                // drop the earlier one.
                std::visit([&](const auto& v) { object[name] = v; }, value);
                std::visit([&](const auto& v) { list.push_back({name, engine::analytics::EventValue(v)}); }, value);
            }
            if (!values.empty()) reference[key] = object;
        }
        std::vector<engine::analytics::EventSection> sections;
        // Built in a second pass, when the lists are complete and no longer grow, so whatever a
        // section refers to stays in place.
        for (std::size_t i = 0; i < c.sections.size(); ++i) sections.emplace_back(c.sections[i].first, fields[i]);
        EXPECT_TRUE(file.Append(c.name, sections));
        // Compact, with non-ASCII text left as it is. Without the replace handler the library
        // would throw on the broken bytes of the last case.
        expected.push_back(reference.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
        clock->Advance(0.25);
    }
    std::string all;
    for (const auto& line : expected) all += line + "\n";
    // The whole file is compared as text, since parsing it would hide differences in key order,
    // spacing and number form.
    EXPECT_EQ(data.Read("form.jsonl"), all);
}

TEST_F(AnalyticsTest, AQuietSpellLongerThanTheTimeoutStartsANewVisit) {
    EventLog sdk("visits.jsonl");
    sdk.SetSessionTimeout(30 * 60);
    // Gaps in seconds before each event. Ten minutes and exactly thirty stay in visit 1, as the
    // timeout itself is not yet longer than the timeout; 31 minutes opens visit 2, and one second
    // later is still visit 2.
    for (double gap : {0.0, 10 * 60.0, 30 * 60.0, 31 * 60.0, 1.0}) {
        clock->Advance(gap);
        sdk.LogEvent("tick");
    }
    std::vector<int> visits;
    for (const auto& line : JsonLines("visits.jsonl")) visits.push_back(line["visit"]["session"]);
    EXPECT_EQ(visits, (std::vector<int>{1, 1, 1, 2, 2}));
    // With collection off an event is dropped and not kept for later, so the file stays at five
    // lines.
    sdk.SetCollectionEnabled(false);
    sdk.LogEvent("dropped");
    EXPECT_EQ(JsonLines("visits.jsonl").size(), 5u);
}

TEST_F(AnalyticsTest, SocialLayerStartsOnceAndHearsEveryReturnToTheFront) {
    StartInScene(Game::kSplashScene);
    auto& sdk = engine::social::SocialSdk::Shared();
    auto* social = engine.CreateObject("Social")->AddComponent<SocialInit>();
    EXPECT_FALSE(sdk.IsInitialized());
    social->OnApplicationFocus(true);  // back before the layer answered
    Frames(1);
    EXPECT_TRUE(sdk.IsInitialized());
    // One activation comes from the start itself and one from the focus that arrived before the
    // layer was ready, which must not be lost.
    EXPECT_EQ(sdk.Activations(), 2);
    // Losing focus adds nothing; only the return on the next line raises the count to 3.
    engine.NotifyFocus(false);
    engine.NotifyFocus(true);
    EXPECT_EQ(sdk.Activations(), 3);
    std::vector<std::string> names;
    for (const auto& line : JsonLines(engine::social::SocialSdk::kFileName)) names.push_back(line["name"]);
    // "initialized" comes first although the focus was reported before it, so the early activation
    // is written only once the layer is up.
    EXPECT_EQ(names, (std::vector<std::string>{"initialized", "app_activated", "app_activated", "app_activated"}));
}

}  // namespace
}  // namespace nf::test
