// A reward on screen stays owed in the saved profile until it is claimed: a quit before the
// claim loses nothing, and the claim credits it once.
#include <gtest/gtest.h>

#include "ScreensFixture.h"
#include "screens/RewardPopover.h"
#include "values/GameUtils.h"

namespace nf::test {
namespace {

// Shows rewards, stops the game before or after the claim and starts it again from the saved file.
// A reward is written to the profile's owed list as soon as it is shown, is offered again after a
// restart, and leaves the list when it is claimed and credited. Later changes, such as a
// multiplied amount, must reach the saved entry too. Rewards that arrive while another is on
// screen wait behind it.
class OwedRewardTest : public ScreensTest {
protected:
    RewardPopover& Popover() { return *G().rewardPopover->GetComponent<RewardPopover>(); }
    bool Offered() { return G().rewardPopover->activeInHierarchy(); }
    void Claim() {
        Press(*G().rewardPopover->FindChild("Claim"));
        RunFor(0.5);  // the popover's closing transition, then the next frame
    }
    // The game stopped without its quit save; the next start reads the file into a new scene.
    void Relaunch() {
        // The order matters: the profile in memory is dropped first, then read from the file, and
        // only then is the scene loaded, so the new scene starts from saved data alone.
        Profile::ResetForTests();
        Profile::LoadLocalProfile();
        engine.LoadSceneNow(sapce::kSceneName);
        Frames(3);
        ASSERT_TRUE(G().Initialized());
    }
};

TEST_F(OwedRewardTest, OfflineIncomeShownBeforeAQuitIsOfferedAgainAtTheNextStartAndCreditedOnce) {
    Start();
    SetAdReady(false);
    // Setting the last update back by 1000 s makes the next frame see time away, which is worth 5
    // skill points here.
    Profile::Data().lastTimeUpdate = GameUtils::GetCurrentTimestampFull() - 1000;
    Frames(1);
    ASSERT_TRUE(Offered());
    const Resources offered = Popover().Reward();
    ASSERT_EQ(offered.Get(EntityId::SkillPoint), 5);
    ASSERT_EQ(Saved().owedRewards.size(), 1u) << "saved as soon as it is shown";

    Relaunch();
    ASSERT_TRUE(Offered()) << "offered again";
    EXPECT_EQ(Popover().Reward(), offered);
    EXPECT_EQ(Popover().titleText->text, "While away");
    EXPECT_EQ(Profile::Data().owedRewards.size(), 1u) << "the time away is not paid a second time";
    Claim();
    EXPECT_EQ(Held(EntityId::SkillPoint), 5);
    EXPECT_TRUE(Saved().owedRewards.empty());

    // A second restart after the claim shows that both the credit and the emptied list have
    // reached the file.
    Relaunch();
    EXPECT_FALSE(Offered()) << "claimed rewards are not offered again";
    EXPECT_EQ(Held(EntityId::SkillPoint), 5);
}

TEST_F(OwedRewardTest, AMultipliedRewardLeftUnclaimedComesBackMultiplied) {
    Start();
    SetAdReady(true);
    // The last value lets this offer be multiplied; the offers in the queue test below pass false.
    G().Reward(RewardOffer{{{EntityId::Gem, 3}}, "ui.reward", true});
    Press(*G().rewardPopover->FindChild("Multiply"));
    WatchAd();
    const Resources multiplied = Popover().Reward();
    ASSERT_GT(multiplied.Get(EntityId::Gem), 3);

    Relaunch();
    ASSERT_TRUE(Offered());
    // The saved entry must hold the multiplied amount. Had it kept the first one, 3 gems would
    // come back.
    EXPECT_EQ(Popover().Reward(), multiplied);
    EXPECT_FALSE(Popover().multiplyButton->activeSelf()) << "multiplied once only";
    Claim();
    EXPECT_EQ(Held(EntityId::Gem), multiplied.Get(EntityId::Gem));
}

TEST_F(OwedRewardTest, AQuestRewardLeftUnclaimedIsOfferedAgainAndTheQuestIsNotClaimableTwice) {
    Start();
    SetAdReady(false);
    // 14 merges are enough to complete the quest's first level.
    Profile::Data().RegisterStatistics(EntityId::Merge, 14);
    Profile::Data().RewardQuest(EntityId::Merge);
    ASSERT_TRUE(Offered());
    const Resources offered = Popover().Reward();

    Relaunch();
    ASSERT_TRUE(Offered());
    EXPECT_EQ(Popover().Reward(), offered);
    // The quest moves on when its reward is offered, not when it is claimed, so after the restart
    // the same level cannot be rewarded again.
    EXPECT_EQ(Profile::Data().GetQuestLevel(EntityId::Merge), 2);
    EXPECT_FALSE(Profile::Data().IsQuestCompleted(EntityId::Merge));
    Claim();
    EXPECT_EQ(Held(EntityId::Gold), offered.Get(EntityId::Gold));
    Relaunch();
    EXPECT_FALSE(Offered());
    EXPECT_EQ(Held(EntityId::Gold), offered.Get(EntityId::Gold));
}

TEST_F(OwedRewardTest, ARewardArrivingWhileAnotherIsOnScreenWaitsItsTurn) {
    Start();
    SetAdReady(false);
    G().Reward(RewardOffer{{{EntityId::Gem, 1}}, "ui.reward", false});
    // Amount and title both differ from the first offer, so the test can tell which of the two is
    // on screen.
    G().Reward(RewardOffer{{{EntityId::Gem, 2}}, "ui.offlineIncome", false});
    EXPECT_EQ(Popover().Reward(), (Resources{{EntityId::Gem, 1}})) << "the first stays on screen";
    Claim();
    ASSERT_TRUE(Offered());
    EXPECT_EQ(Popover().Reward(), (Resources{{EntityId::Gem, 2}}));
    EXPECT_EQ(Popover().titleText->text, "While away");
    Claim();
    EXPECT_FALSE(Offered());
    // Both were credited, each once: 1 + 2 = 3.
    EXPECT_EQ(Held(EntityId::Gem), 3);
    EXPECT_TRUE(Saved().owedRewards.empty());
}

}  // namespace
}  // namespace nf::test
