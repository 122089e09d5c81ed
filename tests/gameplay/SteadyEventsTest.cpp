// Events that come now and then in play allocate nothing once they ran before: a track started
// again (a boss's, the level's), an advertisement's reload with its answer.
#include <gtest/gtest.h>

#include "../framework/AudioFixture.h"
#include "AllocationCounter.h"
#include "framework/Log.h"
#include "platform/Engine.h"
#include "platform/services/ads/HouseAdNetwork.h"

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

}  // namespace
}  // namespace nf::test
