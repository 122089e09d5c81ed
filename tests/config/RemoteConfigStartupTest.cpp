// RemoteConfig in the start-up chain: start-up never waits for the server, whatever it does;
// its answer is acted on when it comes, and a required major update holds play.
#include "RemoteConfigFixture.h"
#include "platform/net/ServiceSettings.h"

namespace nf::test {
namespace {

// Starts the host with both the Config and RemoteConfig modules and watches start-up run beside a
// fetch. Start registers the modules and calls Game::Init; RunStartup then steps frames until
// start-up is over, and RunUntil goes on until a late answer has had its effect. The server's
// handler reads `body` and `answerDelay` on its own thread, so a test sets both before Start. The
// delay decides whether the answer finds the splash scene or a game in progress.
class RemoteConfigStartupTest : public RemoteConfigTest {
protected:
    void Start(const std::string& url) {
        StartInScene(Game::kSplashScene);
        RegisterConfigModule();
        // The address and timeout reach the module through its registration here, not through
        // RemoteConfig::Configure as in PointAt.
        engine::net::ServiceSettings settings;
        settings.remoteConfigUrl = url;
        settings.requestTimeout = kTimeout;
        RegisterRemoteConfigModule(settings);
        Game::Init();
    }
    // Frames until every module is active, the update check has ended, or 3 s have passed.
    void RunStartup() {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(3);
        while (Game::InitializingProgress() < 1 && log.Count("RemoteConfig: need to global update") == 0 &&
               std::chrono::steady_clock::now() < end) {
            Frames(1);
            // The engine moves only when stepped, but the network runs in real time; the short
            // sleep gives the server's thread a chance to answer.
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }

    // Frames until `done` holds, or 3 s have passed.
    template <class Done>
    void RunUntil(Done done) {
        // Running out of time is not a failure here, so callers must check the outcome afterwards.
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(3);
        while (!done() && std::chrono::steady_clock::now() < end) {
            Frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }

    std::string body;
    std::chrono::milliseconds answerDelay{0};
    LoopbackServer server{[this](httplib::Server& http, LoopbackServer&) {
        http.Get("/config", [this](const httplib::Request&, httplib::Response& res) {
            std::this_thread::sleep_for(answerDelay);
            res.set_content(body, "application/json");
        });
    }};
};

TEST_F(RemoteConfigStartupTest, StartUpFinishesWithoutAnAddress) {
    Start("");
    RunStartup();
    EXPECT_TRUE(Game::Root()->IsActivated("RemoteConfig"));
    // Shows that start-up went on to other modules and did not end with RemoteConfig.
    EXPECT_TRUE(Game::Root()->IsActivated("PlanNotifications"));
}

TEST_F(RemoteConfigStartupTest, StartUpFinishesWhenThePeerIsDown) {
    Start(ClosedPortUrl("/config"));
    RunStartup();
    EXPECT_TRUE(Game::Root()->IsActivated("RemoteConfig"));
}

TEST_F(RemoteConfigStartupTest, AServerThatNeverAnswersDoesNotHoldStartUp) {
    SilentSocket silent;
    const auto started = std::chrono::steady_clock::now();
    Start(silent.Url("/config"));
    RunStartup();
    EXPECT_TRUE(Game::Root()->IsActivated("RemoteConfig"));
    EXPECT_TRUE(Game::Root()->IsActivated("PlanNotifications"));
    // Measured from before Start, so Game::Init counts too; the bound lies well under the 3 s at
    // which RunStartup would give up.
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::milliseconds(500));
}

TEST_F(RemoteConfigStartupTest, ANewerBuildIsAdoptedWhenItComes) {
    body = RemoteText("1.2.6", 7);
    // 150 ms is inside the 300 ms timeout, so the answer is accepted, yet long enough for start-up
    // to finish first.
    answerDelay = kTimeout / 2;
    Start(server.Url("/config"));
    RunStartup();
    EXPECT_TRUE(Game::Root()->IsActivated("RemoteConfig")) << "before the answer";
    EXPECT_NE(Config::Data().worldsInSegment, 7);
    RunUntil([] { return Config::Data().worldsInSegment == 7; });
    EXPECT_EQ(Config::Data().worldsInSegment, 7) << "the splash is still up: adopted at once";
    EXPECT_EQ(Game::Meta(), "1.2.6");
    EXPECT_NE(data.Read(Config::CONFIG_FILENAME).find("1.2.6"), std::string::npos);
}

TEST_F(RemoteConfigStartupTest, ANewerBuildThatComesDuringPlayWaitsForTheNextStart) {
    body = RemoteText("1.2.6", 7);
    answerDelay = kTimeout / 2;
    Start(server.Url("/config"));
    RunStartup();
    // Leaves the splash scene before the delayed answer arrives, which is what makes the module
    // put off using it.
    StartInScene("sapce");
    // Waits for the log line, because the record in memory is expected not to change and could not
    // signal the end.
    RunUntil([this] { return log.Count("RemoteConfig: checking finished") > 0; });
    EXPECT_NE(Config::Data().worldsInSegment, 7) << "the game goes on with its record";
    EXPECT_EQ(log.Count("RemoteConfig: the new configuration is used from the next start"), 1);
    // The file already holds the 7 that memory lacks, so the next LoadLocalConfig can pick it up.
    EXPECT_EQ(FromJsonText<ConfigData>(data.Read(Config::CONFIG_FILENAME)).worldsInSegment, 7);
}

TEST_F(RemoteConfigStartupTest, ARequiredMajorUpdateHoldsPlay) {
    ConfigData::requireMajorUpdate = true;
    body = RemoteText("2.0.0");
    Start(server.Url("/config"));
    // Waits for the status itself, since the answer may come after the modules are active, when
    // RunStartup would already have returned.
    RunUntil([] { return RemoteConfig::UpdateStatus() == UpdateStatusData::UpdateRequired; });
    EXPECT_TRUE(RemoteConfig::HoldsPlay());
    EXPECT_EQ(RemoteConfig::UpdateLink(), "https://store.example/v2.0.0");
    EXPECT_TRUE(log.HasErrorContaining("an application update is required"));
}

}  // namespace
}  // namespace nf::test
