// Events that come now and then in play allocate nothing once they ran before: a track started
// again (a boss's, the level's), an advertisement's reload with its answer, the mentor's speech
// bubble.
#include <gtest/gtest.h>

#include "../framework/AudioFixture.h"
#include "AllocationCounter.h"
#include "WorldViewsFixture.h"
#include "gameplay/SpeechBubble.h"
#include "framework/Log.h"
#include "platform/Engine.h"
#include "platform/services/ads/HouseAdNetwork.h"
#include "platform/system/SaveWriter.h"
#include "platform/ui/Panels.h"
#include "platform/ui/RichText.h"

namespace nf::test {
namespace {

class SteadyMusicTest : public AudioTest {};

TEST_F(SteadyMusicTest, ATrackStartedAgainAllocatesNothing) {
    AddSound("Music\\boss12", 2.0);
    AddSound("Music\\level12", 2.0);
    StartHost();
    Log::ResetForTests();  // as a release run: "Playing: " lines are for debug builds
    Music::Play("level12");
    Music::Play("boss12");
    for (int round = 0; round < 2; ++round) {
        for (const char* track : {"level12", "boss12"}) {
            EXPECT_EQ(bench::AllocationsOf([track] { Music::Play(track); }), 0u) << track;
            EXPECT_EQ(Music::Source()->clip->Name(), std::string("Music\\") + track);
            EXPECT_TRUE(Music::Source()->IsPlaying());
        }
    }
}

TEST(SteadyAdTest, AnAdvertisementsReloadAndItsAnswerAllocateNothingOnceTheyRanBefore) {
    engine::Engine engine;
    engine::ads::HouseAdOptions options;
    options.loadFailureChance = 0;
    options.roll = [] { return 0.5; };
    engine::ads::HouseAdNetwork network({{"title", "text"}}, options);
    auto ad = network.CreateRewardedAd("rewarded");
    int loaded = 0;
    ad->On().loaded = [&loaded] { ++loaded; };
    const auto reload = [&] {
        ad->LoadAd({});
        for (int frame = 0; frame < 150; ++frame) engine.Step(1.0 / 60);  // past the load delay
    };
    reload();
    ASSERT_EQ(loaded, 1);
    for (int round = 1; round < 3; ++round) EXPECT_EQ(bench::AllocationsOf(reload), 0u) << "round " << round;
    EXPECT_EQ(loaded, 3);
    EXPECT_TRUE(ad->IsLoaded());
}

// Over the test catalogue, so the avatar is a picture found; no language is loaded, so a text
// shows as its key.
class SteadyBubbleTest : public WorldViewsTest {
protected:
    SpeechBubble* OpenBubble() {
        engine::GameObject* menu = engine::ui::Panels::Instance().CurrentSideMenu();
        return menu ? menu->GetComponent<SpeechBubble>() : nullptr;
    }
};

// A bubble queued, shown and closed (by a tap, or by its time running out in play) after
// bubbles ran before: nothing of it reaches the heap, and it still says and does what it should.
TEST_F(SteadyBubbleTest, ABubbleShownAgainAllocatesNothing) {
    StartPlaying();
    G().Alerts().Clear();
    struct Case {
        const char* text;
        float timeout;
        const char* says;
    };
    const Case cases[] = {
        {"upgradeConstructor", 0, "mentor.upgradeConstructor"},
        {"bosswins", 2, "mentor.bosswins"},
    };
    for (int round = 0; round < 3; ++round) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.text) + ", round " + std::to_string(round));
            ASSERT_FALSE(G().Alerts().Running());
            const auto show = [&] {
                G().Speech("mentor", c.text, c.timeout);
                G().CheckAlerts();
            };
            // The first round lets the models, blocks and buffers grow.
            const std::uint64_t shown = bench::AllocationsOf(show);
            if (round > 0) {
                EXPECT_EQ(shown, 0u);
            }
            SpeechBubble* bubble = OpenBubble();
            ASSERT_NE(bubble, nullptr);
            EXPECT_EQ(bubble->text->text, c.says);
            EXPECT_TRUE(G().Alerts().Running());
            if (c.timeout == 0) {
                const std::uint64_t closed = bench::AllocationsOf([bubble] { bubble->Close(); });
                if (round > 0) {
                    EXPECT_EQ(closed, 0u);
                }
            } else {
                bubble->Close();  // ignored: it waits for its time
                EXPECT_TRUE(G().Alerts().Running());
                RunFor(c.timeout + 0.2);
            }
            EXPECT_FALSE(G().Alerts().Running());
            Frames(2);  // the side menu's closing
            EXPECT_EQ(OpenBubble(), nullptr);
        }
    }
}

// A boss whose countdown ran out, with the world that starts again after it, once both ran
// before: the report, the bubble, the planets and the wave are built in kept storage.
TEST_F(SteadyBubbleTest, ABossWinAndTheWorldStartedAgainAllocateNothingOnceTheyRanBefore) {
    StartPlaying();
    G().Alerts().Clear();
    // As the program saves: the world start's save is a snapshot at the next frame, outside the count.
    engine::storage::UseBackgroundSaves(true);
    struct Restore {
        ~Restore() { engine::storage::UseBackgroundSaves(false); }
    } restore;
    const std::int32_t world = Profile::Data().world;
    // Two rounds warm up: the bubble still holds the model of the one before.
    for (int round = 0; round < 4; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        G().World().StartBoss(world);
        Frames(1);
        ASSERT_TRUE(G().BossMode());
        const std::uint64_t made = bench::AllocationsOf([this] { G().World().BossWins(); });
        if (round > 1) {
            EXPECT_EQ(made, 0u);
        }
        EXPECT_FALSE(G().BossMode());
        EXPECT_TRUE(Profile::Data().canBossRetry);
        EXPECT_EQ(Profile::Data().world, world);
        RunFor(3);  // the bubble and the queue after it
        EXPECT_FALSE(G().Alerts().Running());
    }
}

}  // namespace
}  // namespace nf::test
