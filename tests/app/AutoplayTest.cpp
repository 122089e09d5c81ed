// The program run headless with the bot playing, the way a person would start it: from the
// splash, through the tutorial, to merging ships and beating bosses, in a bounded number of
// game seconds.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "../SwallowedFailures.h"
#include "app/Options.h"
#include "app/Program.h"
#include "app/Startup.h"
#include "config/ConfigData.h"
#include "config/ConfigModule.h"
#include "config/RemoteConfig.h"
#include "framework/Game.h"
#include "framework/Rx.h"
#include "platform/Log.h"
#include "platform/assets/Assets.h"
#include "profile/AutoSave.h"
#include "profile/ProfileData.h"
#include "profile/ProfileModule.h"
#include "profile/RemoteProfile.h"
#include "services/ServiceModules.h"

namespace {

using Fields = std::map<std::string, std::string>;

// Each "autoplay: a=1 b=x" line of `output` as {a: 1, b: x}, in order: one per game hour, then
// the one at exit.
std::vector<Fields> Summaries(const std::string& output) {
    std::vector<Fields> all;
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("autoplay: ", 0) != 0) continue;
        Fields& fields = all.emplace_back();
        std::istringstream words(line.substr(10));
        for (std::string word; words >> word;)
            if (auto eq = word.find('='); eq != std::string::npos) fields[word.substr(0, eq)] = word.substr(eq + 1);
    }
    return all;
}

int Int(const Fields& fields, const char* key) { return std::stoi(fields.at(key)); }

class AutoplayTest : public ::testing::Test {
protected:
    AutoplayTest() {
        app::ResetModulesForTests();
        dataDir_ = std::filesystem::temp_directory_path() / ("nf-autoplay-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dataDir_);
        ::setenv("NF_ASSETS_DIR", NF_BUILD_ASSETS_DIR, 1);
        for (const char* name : {"NEBULA_REMOTE_CONFIG", "NEBULA_CLOUD", "NEBULA_CLOUD_TOKEN", "NEBULA_ADS", "NEBULA_DEV"})
            ::unsetenv(name);
        previous_ = engine::log::SetSink([this](engine::log::Level level, const std::string& text) {
            if (level == engine::log::Level::Error && nf::test::IsSwallowedFailure(text)) swallowed_.push_back(text);
            if (previous_) previous_(level, text);
        });
    }
    ~AutoplayTest() override {
        engine::log::SetSink(previous_);
        app::ResetModulesForTests();
        std::filesystem::remove_all(dataDir_);
    }
    // The engine logs a failing callback and plays on; in a played run that is a fault.
    void TearDown() override {
        for (const std::string& text : swallowed_) ADD_FAILURE() << "the engine swallowed: " << text;
    }

    std::vector<Fields> PlayHours(double seconds) {
        app::ParseResult parsed = app::ParseOptions({"--headless", "--autoplay", "--seconds", std::to_string(seconds),
                                                     "--seed", "11", "--data-dir", dataDir_.string()});
        EXPECT_EQ(parsed.error, "");
        testing::internal::CaptureStdout();
        EXPECT_EQ(app::RunProgram(parsed.options), 0);
        return Summaries(testing::internal::GetCapturedStdout());
    }
    // The summary at exit.
    Fields Play(double seconds) {
        std::vector<Fields> all = PlayHours(seconds);
        return all.empty() ? Fields{} : all.back();
    }

    void WriteProfile(const std::string& text) const {
        std::filesystem::create_directories(dataDir_);
        std::ofstream(dataDir_ / "profile.json") << text;
    }
    nf::ProfileData SavedProfile() const {
        std::ifstream in(dataDir_ / "profile.json");
        std::stringstream text;
        text << in.rdbuf();
        return nf::ParseProfileText(text.str());
    }
    const std::filesystem::path& DataDir() const { return dataDir_; }

private:
    std::filesystem::path dataDir_;
    engine::log::Sink previous_;
    std::vector<std::string> swallowed_;
};

TEST_F(AutoplayTest, FromTheSplashThroughTheTutorialToMergingWithinNinetySeconds) {
    Fields s = Play(90);
    ASSERT_FALSE(s.empty()) << "no summary line";
    for (const char* key : {"world", "level", "gold", "ships", "merges", "sim_seconds", "wall_seconds"})
        EXPECT_EQ(s.count(key), 1u) << key;
    EXPECT_EQ(s["scene"], "sapce");
    EXPECT_EQ(s["tutorial"], "done");
    // The tutorial's merge and at least one of free play.
    EXPECT_GE(std::stoi(s["merges"]), 2);
    EXPECT_GT(std::stod(s["gold"]), 0);
    EXPECT_GT(std::stoi(s["drags"]), 0);
    EXPECT_DOUBLE_EQ(std::stod(s["sim_seconds"]), 90.0);
}

// Six minutes of play from a fresh profile: the tutorial, the first world's wave and its
// boss, answered chests and splashes on the way; the profile is left saved.
TEST_F(AutoplayTest, AFreshPlayerBeatsTheFirstBossWithinSixMinutes) {
    Fields s = Play(360);
    ASSERT_FALSE(s.empty()) << "no summary line";
    for (const char* key : {"world", "level", "gold", "ships", "bosses", "merges", "prestige", "sim_seconds",
                            "wall_seconds"})
        EXPECT_EQ(s.count(key), 1u) << key;
    EXPECT_EQ(s["tutorial"], "done");
    EXPECT_GE(std::stoi(s["bosses"]), 1);
    EXPECT_GE(std::stoi(s["world"]), 2);
    EXPECT_EQ(s["ships"].find('/') != std::string::npos, true) << s["ships"];
    const nf::ProfileData saved = SavedProfile();
    EXPECT_TRUE(saved.introPassed);
    EXPECT_EQ(saved.world, std::stoi(s["world"]));
    EXPECT_GE(saved.statistics.Get(nf::EntityId::Boss, 0), 1);
}

// A player who has come far enough is offered prestige, takes it, and starts again at world 1.
TEST_F(AutoplayTest, APlayerAtThePrestigeWorldPrestigesAndStartsOver) {
    const auto world = nf::ConfigData{}.prestigeUnlockWorld.CalculateRound(0);  // the first prestige
    WriteProfile("{\"world\": " + std::to_string(world) + ", \"planetsDiscovered\": " + std::to_string(world / 5) +
                 ", \"introPassed\": true}");
    Fields s = Play(60);
    ASSERT_FALSE(s.empty()) << "no summary line";
    EXPECT_EQ(s["prestige"], "1");
    EXPECT_EQ(s["world"], "1");
    EXPECT_EQ(SavedProfile().statistics.Get(nf::EntityId::Prestige, 0), 1);
}

// Headless runs draw nothing, so they decode no picture: the splash's and the game scene's
// sprites are loaded and keep only their size.
TEST_F(AutoplayTest, AHeadlessRunDecodesNoPicture) {
    engine::Assets& assets = engine::Assets::Shared();
    const std::size_t before = assets.DecodedPictureCount();
    Fields s = Play(30);
    ASSERT_EQ(s["scene"], "sapce");
    EXPECT_EQ(assets.DecodedPictureCount(), before);
    for (const char* shown : {"UI\\splash_bg", "Ships\\Art\\1", "Backgrounds\\space1"}) {
        auto sprite = assets.LoadSprite(shown);
        ASSERT_TRUE(sprite) << shown;
        EXPECT_FALSE(sprite->IsDecoded()) << shown;
    }
}

// Nor does the program load the libraries of the window, pictures, fonts and sound: the
// loader's own account of a headless run names none of them.
TEST_F(AutoplayTest, AHeadlessRunOfTheProgramLoadsNoSdlLibrary) {
    const std::filesystem::path folder = DataDir() / "loader";
    std::filesystem::create_directories(folder);
    const std::string account = (folder / "libs").string();
    const std::string run = "LD_DEBUG=libs LD_DEBUG_OUTPUT='" + account + "' '" NF_GAME_BINARY "' --headless --autoplay " +
                            "--seconds 30 --seed 7 --data-dir '" + folder.string() + "' > '" + (folder / "out").string() +
                            "' 2>&1";
    ASSERT_EQ(std::system(run.c_str()), 0);
    std::string libraries;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.path().filename().string().rfind("libs", 0) == 0) {
            std::ifstream in(entry.path());
            libraries += std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        }
    ASSERT_NE(libraries.find("libstdc++"), std::string::npos) << "no account of the loaded libraries";
    EXPECT_EQ(libraries.find("libSDL2"), std::string::npos) << libraries;
    std::ifstream out(folder / "out");
    EXPECT_NE(std::string((std::istreambuf_iterator<char>(out)), std::istreambuf_iterator<char>()).find("scene=sapce"),
              std::string::npos);
}

TEST_F(AutoplayTest, AShortRunStaysInTheTutorialAndSaysSo) {
    Fields s = Play(15);
    ASSERT_FALSE(s.empty());
    EXPECT_EQ(s["scene"], "sapce");
    EXPECT_EQ(s["tutorial"], "open");
    EXPECT_EQ(s["merges"], "0");
}

// Six game hours from a fresh profile in one run, read hour by hour: the bot has bought on every
// spending screen and each of the last three hours brought progress (a higher world, a
// prestige, or higher weapon and team levels).
TEST_F(AutoplayTest, SixHoursFromAFreshProfileBuyOnEveryScreenAndKeepProgressing) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "six game hours are too slow under the sanitizers; the plain debug suite plays them";
#endif
    constexpr int kHours = 6;
    const std::vector<Fields> lines = PlayHours(kHours * 3600.0);
    // The first line at or after each full hour; the last hour's is the line at exit.
    std::vector<Fields> hours;
    for (int hour = 1; hour <= kHours; ++hour)
        for (const Fields& line : lines)
            if (std::stod(line.at("sim_seconds")) >= hour * 3600.0 - 1) {
                hours.push_back(line);
                break;
            }
    ASSERT_EQ(hours.size(), static_cast<std::size_t>(kHours));
    const Fields& end = hours.back();
    EXPECT_EQ(end.at("scene"), "sapce");
    // A prestige takes the constructor back to the start: its best hour counts.
    int constructor = 0;
    for (const Fields& hour : hours) constructor = std::max(constructor, Int(hour, "constructor"));
    EXPECT_GT(constructor, 1) << "constructor";
    EXPECT_GT(Int(end, "weapons_bought"), 0) << "weapons";
    EXPECT_GT(Int(end, "team_levels"), 0) << "team";
    EXPECT_GT(Int(end, "port_bought"), 0) << "star port";
    EXPECT_GT(Int(end, "quests_claimed"), 0) << "quests";
    EXPECT_GT(Int(end, "boosts"), 0) << "money boost";
    EXPECT_EQ(Int(end, "popups_left"), 0) << "popups it could not answer";
    for (int hour = kHours - 3; hour < kHours; ++hour) {
        const Fields& before = hours[hour - 1];
        const Fields& after = hours[hour];
        const bool higherWorld = Int(after, "world") > Int(before, "world");
        const bool prestiged = Int(after, "prestige") > Int(before, "prestige");
        const bool stronger = Int(after, "weapon_levels") + Int(after, "team_levels") >
                              Int(before, "weapon_levels") + Int(before, "team_levels");
        EXPECT_TRUE(higherWorld || prestiged || stronger)
            << "no progress in hour " << hour + 1 << ": world " << before.at("world") << " -> " << after.at("world");
    }
}

}  // namespace
