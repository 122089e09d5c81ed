// The program run headless for five seconds with no service configured: it starts in the
// splash, the framework comes up as far as the local services allow, and nothing fails.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>
#include <string>
#include <vector>

#include "../../platform/net/LoopbackServer.h"
#include "app/Options.h"
#include "app/Program.h"
#include "app/Startup.h"
#include "config/ConfigModule.h"
#include "config/RemoteConfig.h"
#include "framework/Game.h"
#include "platform/Log.h"
#include "platform/system/App.h"
#include "profile/AutoSave.h"
#include "profile/ProfileData.h"
#include "profile/ProfileModule.h"
#include "profile/RemoteProfile.h"
#include "services/ServiceModules.h"

namespace {

class HeadlessRunTest : public ::testing::Test {
protected:
    HeadlessRunTest() {
        app::ResetModulesForTests();
        previous_ = engine::log::SetSink([this](engine::log::Level level, const std::string& text) {
            (level == engine::log::Level::Error ? errors : lines).push_back(text);
        });
        dataDir_ = std::filesystem::temp_directory_path() / ("nf-headless-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dataDir_);  // a run killed earlier under the same pid leaves one
        std::filesystem::create_directories(dataDir_);
        ::setenv("NF_ASSETS_DIR", NF_BUILD_ASSETS_DIR, 1);
        for (const char* name : {"NEBULA_REMOTE_CONFIG", "NEBULA_CLOUD", "NEBULA_CLOUD_TOKEN", "NEBULA_ADS", "NEBULA_DEV"})
            ::unsetenv(name);
    }
    ~HeadlessRunTest() override {
        app::ResetModulesForTests();
        engine::log::SetSink(previous_);
        std::filesystem::remove_all(dataDir_);
    }

    int Run(std::vector<std::string> args) {
        args.insert(args.end(), {"--headless", "--data-dir", dataDir_.string()});
        app::ParseResult parsed = app::ParseOptions(args);
        EXPECT_EQ(parsed.error, "");
        return app::RunProgram(parsed.options);
    }
    // A headless run outpaces the wall clock, but the network's deadlines are wall time: runs
    // again with four times the game seconds until every module is active, and fails only once
    // a run has lasted `patience` of wall time without getting there. Gives the runs it took.
    int RunUntilEveryModuleIsActive(std::vector<std::string> args, double seconds,
                                    std::chrono::seconds patience = std::chrono::seconds(20)) {
        for (int attempt = 1; attempt <= 5; ++attempt, seconds *= 4) {
            lines.clear();
            errors.clear();
            app::ResetModulesForTests();
            std::vector<std::string> run = args;
            run.insert(run.end(), {"--seconds", std::to_string(seconds)});
            const auto started = std::chrono::steady_clock::now();
            EXPECT_EQ(Run(run), 0);
            if (Logged("Modules active: 18 of 18")) return attempt;
            if (std::chrono::steady_clock::now() - started > patience) break;
        }
        ADD_FAILURE() << "start-up still waits; last line: " << (lines.empty() ? "" : lines.back());
        return 0;
    }
    bool Logged(const std::string& text) const {
        for (const auto& line : lines) if (line == text) return true;
        return false;
    }

    std::string DataFile(const std::string& name) const {
        std::ifstream in(dataDir_ / name);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    std::vector<std::string> lines, errors;

    std::filesystem::path dataDir_;

private:
    engine::log::Sink previous_;
};

// The error lines the modules write, by design, for a service nobody configured.
bool ExpectedWithoutServices(const std::string& error) {
    for (const char* known : {"connecting failure", "RemoteConfig: could not resolve all dependencies"})
        if (error.rfind(known, 0) == 0) return true;
    return false;
}

TEST_F(HeadlessRunTest, FiveSecondsWithNothingConfiguredStartEveryModule) {
    EXPECT_EQ(Run({"--seconds", "5"}), 0);
    EXPECT_TRUE(Logged("-- Game Init"));
    EXPECT_TRUE(Logged("Services: remote config none, cloud none, cloud token none"));
    EXPECT_TRUE(Logged("Modules active: 18 of 18")) << "last line: " << (lines.empty() ? "" : lines.back());
    for (const std::string& error : errors) EXPECT_TRUE(ExpectedWithoutServices(error)) << error;
    for (const auto& entry : std::filesystem::directory_iterator(dataDir_)) {
        const auto others = std::filesystem::perms::group_all | std::filesystem::perms::others_all;
        EXPECT_EQ(entry.status().permissions() & others, std::filesystem::perms::none) << entry.path() << " is the user's alone";
    }
}

// The module names of the "=== Activated " lines, in the order they were written.
std::vector<std::string> ActivationOrder(const std::vector<std::string>& lines) {
    const std::string head = "=== Activated ", framework = "Lumora.";
    std::vector<std::string> names;
    for (const std::string& line : lines) {
        if (line.rfind(head, 0) != 0) continue;
        std::string name = line.substr(head.size(), line.find(' ', head.size()) - head.size());
        if (name.rfind(framework, 0) == 0) name.erase(0, framework.size());
        names.push_back(name);
    }
    return names;
}

// The local modules come up inside Init; the outside services' modules only on later frames,
// each after what it depends on, even when no service is configured and every answer is "no".
TEST_F(HeadlessRunTest, ModulesActivateLocalOnesFirstThenAsServicesAnswer) {
    if (!engine::app::IsDebugBuild()) GTEST_SKIP() << "activation lines are debug output";
    EXPECT_EQ(Run({"--seconds", "5"}), 0);
    std::vector<std::string> order = ActivationOrder(lines);
    ASSERT_EQ(order.size(), 18u) << "last line: " << (lines.empty() ? "" : lines.back());
    const std::vector<std::string> local = {"Log",      "UUID", "MenusModule", "Config",      "GameAssets", "Localization",
                                            "Music",    "Profile", "Rx",       "SceneLoader", "Sound"};
    EXPECT_EQ(std::vector<std::string>(order.begin(), order.begin() + 11), local);
    // Ads answers on its own; the others follow the chain of their dependencies.
    const auto ads = std::find(order.begin(), order.end(), "Ads");
    ASSERT_NE(ads, order.end());
    order.erase(ads);
    EXPECT_EQ(std::vector<std::string>(order.begin() + 11, order.end()),
              (std::vector<std::string>{"RemoteProfile", "AutoSave", "Analytics", "RemoteConfig", "Notifications",
                                        "PlanNotifications"}));
}

TEST_F(HeadlessRunTest, TheSecretTokenNeverReachesTheLog) {
    ::setenv("NEBULA_CLOUD_TOKEN", "s3cr3t-t0ken", 1);
    EXPECT_EQ(Run({"--seconds", "1.5", "--cloud", "https://cloud.invalid/saves"}), 0);
    EXPECT_EQ(std::getenv("NEBULA_CLOUD_TOKEN"), nullptr) << "programs started by the game never inherit it";
    ::unsetenv("NEBULA_CLOUD_TOKEN");
    EXPECT_TRUE(Logged("Services: remote config none, cloud https://cloud.invalid/saves, cloud token set"));
    for (const auto* all : {&lines, &errors})
        for (const std::string& line : *all) EXPECT_EQ(line.find("s3cr3t"), std::string::npos) << line;
}

TEST_F(HeadlessRunTest, AnUnknownSceneEndsTheRunWithAReason) {
    EXPECT_EQ(Run({"--seconds", "1", "--scene", "nowhere"}), 2);
}

// ---- hostile peers: the game plays on, quits in time and saves nothing bad -----------------

// A version the running application adopts without asking: same major and minor, later patch.
std::string AdoptableVersion() {
    const std::string& own = engine::app::Version();
    const auto lastDot = own.rfind('.');
    return own.substr(0, lastDot + 1) + std::to_string(std::atoi(own.c_str() + lastDot + 1) + 1000);
}

TEST_F(HeadlessRunTest, PeersThatHangOrFloodNeverHoldThePlayOrTheQuit) {
    const auto trickle = nf::test::ScriptedPeer::TrickleHead;
    const auto flood = [](int fd, const std::atomic<bool>& stopping) {
        nf::test::ScriptedPeer::ReadHead(fd);
        nf::test::ScriptedPeer::Send(fd, "HTTP/1.1 200 OK\r\n", stopping);
        const std::string filler(64 * 1024, 'x');
        while (nf::test::ScriptedPeer::Send(fd, "X-Flood: " + filler + "\r\n", stopping)) {
        }
    };
    const auto silent = nf::test::ScriptedPeer::SilentAfterRequest;
    struct Case {
        const char* name;
        nf::test::ScriptedPeer::Script script;
        const char* service;  // the option that points at the peer
        double seconds;       // of game time, for a first try
        bool waitsForPeer;    // whether start-up may wait for the peer's deadline
    };
    // A headless run is faster than the wall clock: the configuration's game seconds are
    // chosen to outlast its deadline. Nothing waits on the cloud: two autosaves' worth of play
    // on the first run.
    const Case cases[] = {
        {"cloud headers trickle", trickle, "--cloud", 150, false},
        {"cloud headers never end", flood, "--cloud", 150, false},
        {"cloud silent", silent, "--cloud", 150, false},
        {"configuration headers trickle", trickle, "--remote-config", 6000, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        nf::test::ScriptedPeer peer(c.script);
        const auto started = std::chrono::steady_clock::now();
        const int runs = RunUntilEveryModuleIsActive({c.service, peer.Url("/saves")}, c.seconds);
        if (!c.waitsForPeer) {
            EXPECT_EQ(runs, 1) << "start-up waited for the cloud";
        }
        // Each request ends at its deadline and quit waits about a second: far below what a
        // hanging peer would take.
        EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(60));
        EXPECT_NE(DataFile("profile.json").find("\"world\""), std::string::npos) << "the profile was saved";
    }
}

TEST_F(HeadlessRunTest, HostileRemoteRecordsAreMendedOrRefusedAndNeverSaved) {
    struct Case {
        const char* name;
        std::string members;
        const char* unsaved;  // what config.json must not hold afterwards
    };
    const Case cases[] = {
        {"a map too large to draw", R"("worldsInSegment": 2147483647)", "2147483647"},
        {"no advertisement units", R"("adIds": {})", "\"adIds\": {}"},
        {"no waves", R"("waveCountByWorld": {"offset": 0})", "\"waveCountByWorld\": {\n    \"offset\": 0.0,"},
        {"NaN offsets", R"("levelExp": {"offset": "NaN"}, "waveGold": {"offset": "NaN"})", "NaN"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string record = "{\"version\": \"" + AdoptableVersion() + "\", " + c.members + "}";
        nf::test::LoopbackServer server([&record](httplib::Server& http, nf::test::LoopbackServer&) {
            http.Get("/config.json", [&record](const httplib::Request&, httplib::Response& res) { res.set_content(record, "application/json"); });
        });
        RunUntilEveryModuleIsActive({"--remote-config", server.Url("/config.json")}, 60);  // the splash gets through
        EXPECT_EQ(DataFile("config.json").find(c.unsaved), std::string::npos);
        const std::string profile = DataFile("profile.json");
        EXPECT_EQ(profile.find("NaN"), std::string::npos);
        EXPECT_EQ(profile.find("Infinity"), std::string::npos);
    }
}

TEST_F(HeadlessRunTest, HostileCloudCopiesNeverReachTheLocalSave) {
    std::string ships;
    for (int i = 0; i < 1000; ++i) ships += std::string(i ? "," : "") + R"({"level": 3})";
    const std::string cases[] = {
        R"({"world": 9, "shipsReached": 2147483647, "resources": {"Exp": 9000000}})",
        R"({"world": 9, "ships": [)" + ships + R"(], "resources": {"Exp": 9000000}})",
        R"({"world": 9, "resources": {"Exp": 1e308, "Gold": -1e300}})",
        R"({"world": -2147483648, "resources": {"Exp": "Infinity"}})",
    };
    for (const auto& copy : cases) {
        SCOPED_TRACE(copy.substr(0, 60));
        lines.clear();
        errors.clear();
        app::ResetModulesForTests();
        nf::test::LoopbackServer server([&copy](httplib::Server& http, nf::test::LoopbackServer&) {
            http.Get("/saves/profile.json", [&copy](const httplib::Request&, httplib::Response& res) { res.set_content(copy, "application/json"); });
            http.Put("/saves/profile.json", [](const httplib::Request&, httplib::Response& res) { res.status = 204; });
        });
        const auto started = std::chrono::steady_clock::now();
        EXPECT_EQ(Run({"--seconds", "600", "--cloud", server.Url("/saves")}), 0);
        EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(60));
        const nf::ProfileData saved = nf::ParseProfileText(DataFile("profile.json"));
        EXPECT_LT(saved[nf::EntityId::Exp], 9000000) << "the cloud's values never reach the local save";
        EXPECT_LE(saved.ships.size(), 20u);
        EXPECT_LE(saved.shipsReached, 40);
        EXPECT_GE(saved.world, 1);
    }
}

}  // namespace
