// RemoteConfig in the start-up chain: no address or a faulty peer let start-up finish; only a
// required major update holds it.
#include "RemoteConfigFixture.h"
#include "platform/net/ServiceSettings.h"

namespace nf::test {
namespace {

class RemoteConfigStartupTest : public RemoteConfigTest {
protected:
    void Start(const std::string& url) {
        StartInScene(Game::kSplashScene);
        RegisterConfigModule();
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
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }

    std::string body;
    LoopbackServer server{[this](httplib::Server& http, LoopbackServer&) {
        http.Get("/config", [this](const httplib::Request&, httplib::Response& res) {
            res.set_content(body, "application/json");
        });
    }};
};

TEST_F(RemoteConfigStartupTest, StartUpFinishesWithoutAnAddress) {
    Start("");
    RunStartup();
    EXPECT_TRUE(Game::Root()->IsActivated("RemoteConfig"));
    EXPECT_TRUE(Game::Root()->IsActivated("PlanNotifications"));
}

TEST_F(RemoteConfigStartupTest, StartUpFinishesWhenThePeerIsDown) {
    Start(ClosedPortUrl("/config"));
    RunStartup();
    EXPECT_TRUE(Game::Root()->IsActivated("RemoteConfig"));
}

TEST_F(RemoteConfigStartupTest, ANewerBuildIsInPlaceBeforeStartUpEnds) {
    body = RemoteText("1.2.6", 7);
    Start(server.Url("/config"));
    RunStartup();
    EXPECT_TRUE(Game::Root()->IsActivated("RemoteConfig"));
    EXPECT_EQ(Config::Data().worldsInSegment, 7);
    EXPECT_EQ(Game::Meta(), "1.2.6");
}

TEST_F(RemoteConfigStartupTest, ARequiredMajorUpdateHoldsStartUp) {
    ConfigData::requireMajorUpdate = true;
    body = RemoteText("2.0.0");
    Start(server.Url("/config"));
    RunStartup();
    Frames(30);
    EXPECT_FALSE(Game::Root()->IsActivated("RemoteConfig"));
    EXPECT_FALSE(Game::Root()->IsActivated("Notifications")) << "its dependants never start";
    EXPECT_LT(Game::InitializingProgress(), 1.0f);
    EXPECT_EQ(RemoteConfig::UpdateStatus(), UpdateStatusData::UpdateRequired);
    EXPECT_EQ(RemoteConfig::UpdateLink(), "https://store.example/v2.0.0");
    EXPECT_TRUE(log.HasErrorContaining("an application update is required"));
}

}  // namespace
}  // namespace nf::test
