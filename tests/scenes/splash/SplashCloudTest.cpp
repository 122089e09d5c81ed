// The splash with the real cloud module: a cloud peer that hangs changes nothing the player
// sees on the way in, and the autosave goes on meanwhile.
#include <chrono>
#include <optional>

#include "../../platform/net/LoopbackServer.h"
#include "SplashFixture.h"
#include "profile/AutoSave.h"
#include "profile/ProfileHost.h"
#include "profile/ProfileModule.h"
#include "profile/ProfileModules.h"
#include "profile/RemoteProfile.h"

namespace nf::test {
namespace {

class SplashCloudTest : public SplashTest {
protected:
    SplashCloudTest() : previousHooks_(ProfileHost::Install({})) { ResetProfileModules(); }
    ~SplashCloudTest() override {
        ResetProfileModules();
        ProfileHost::Install(std::move(previousHooks_));
    }
    static void ResetProfileModules() {
        RemoteProfile::ResetForTests();
        Profile::ResetForTests();
        AutoSave::ResetForTests();
    }
    // Frames from the splash's creation until the prompt shows (or a minute of game time).
    int FramesUntilThePrompt(const std::string& cloudTarget) {
        engine::net::ServiceSettings settings;
        settings.cloudTarget = cloudTarget;
        settings.requestTimeout = std::chrono::seconds(60);  // the peer holds its exchange all through
        RegisterProfileModules();
        RegisterRemoteProfileModule(settings);
        ads = {};
        OpenSplash();
        ads.Resolve();
        int frames = 0;
        do {
            RunFor(kFrame);
            ++frames;
        } while (!PromptShown() && frames < 3600);
        return frames;
    }

private:
    ProfileHooks previousHooks_;
};

TEST_F(SplashCloudTest, AHangingCloudPeerNeitherDelaysThePromptNorStopsTheAutosave) {
    struct Case {
        const char* name;
        std::optional<ScriptedPeer::Script> peer;  // none: no cloud at all, the usual time
    };
    const Case cases[] = {
        {"no cloud", std::nullopt},
        {"headers trickle", ScriptedPeer::TrickleHead},
        {"silent after the request", ScriptedPeer::SilentAfterRequest},
    };
    int usual = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::optional<ScriptedPeer> peer;
        if (c.peer) peer.emplace(*c.peer);
        const int frames = FramesUntilThePrompt(peer ? peer->Url("/saves") : "");
        if (!c.peer) usual = frames;
        EXPECT_GT(frames, 60) << "the splash keeps its second";
        EXPECT_LE(frames, usual);
        EXPECT_TRUE(PromptShown());

        data.Remove(Profile::PROFILE_FILENAME);
        RunFor(AutoSave::kPeriodSeconds + 0.1);
        EXPECT_TRUE(data.Has(Profile::PROFILE_FILENAME)) << "the autosave wrote the local file";
        if (peer) {
            EXPECT_TRUE(RemoteProfile::Syncing()) << "the peer still holds the sync";
        }

        ResetProfileModules();
        Game::ResetForTests();
        log.lines.clear();
    }
}

}  // namespace
}  // namespace nf::test
