// The reward popover on the game screen.
#include <gtest/gtest.h>

#include "ScreensFixture.h"
#include "config/ConfigModule.h"
#include "screens/RewardPopover.h"

namespace nf::test {
namespace {

class RewardPopoverTest : public ScreensTest {
protected:
    // Fetched from the scene on each call and returned by reference; the component has to be
    // there, because the pointer is not checked.
    RewardPopover& Popover() { return *G().rewardPopover->GetComponent<RewardPopover>(); }
};

TEST_F(RewardPopoverTest, TheRewardPopoverHoldsTheGameShowsOnlyPositiveEntriesAndCreditsOnce) {
    Start();
    EXPECT_FALSE(G().Paused());  // every screen waits hidden
    // The offer below carries true for multiplying, so it is the missing advertisement alone that
    // hides the multiply button.
    SetAdReady(false);
    Profile::Data().SetItem(EntityId::Gold, 10);
    // The gem entry with an amount of 0 is part of the offer but must not get an item; the other
    // two keep their order.
    G().Reward(RewardOffer{{{EntityId::Gold, 100}, {EntityId::Gem, 0}, {EntityId::SkillPoint, 40}}, "ui.offlineIncome", true});
    EXPECT_TRUE(G().Paused());
    EXPECT_EQ(Played("rewardpopover"), 1);
    EXPECT_EQ(Popover().titleText->text, "While away");
    EXPECT_FALSE(Popover().multiplyButton->activeSelf());  // nothing to watch
    EXPECT_EQ(ItemTexts(Popover().items), (std::vector<std::string>{"<sprite name=Gold>100", "<sprite name=SkillPoint>40"}));
    const int saves = Saves();
    Press(*G().rewardPopover->FindChild("Claim"));
    // The second claim bypasses the button. The balance of 10 + 100 = 110, the one reward sound
    // and the one additional save would each give away a second grant.
    Popover().Claim();  // a second answer grants nothing more
    EXPECT_EQ(Held(EntityId::Gold), 110);
    EXPECT_EQ(Played("reward"), 1);
    EXPECT_EQ(Saves(), saves + 1);
    RunFor(0.3);
    EXPECT_FALSE(G().rewardPopover->activeInHierarchy());
    EXPECT_FALSE(G().Paused()) << (Current() ? Current()->name() : "no popup");
}

// Shown through the panel package (with its fade, above the HUD) it hides the same way.
TEST_F(RewardPopoverTest, ShownAsAPanelGroupTheClaimHidesTheGroup) {
    Start();
    engine::ui::Panels& panels = engine::ui::Panels::Instance();
    // The group goes by the name of the popover's node and is shown before the reward is given, so
    // Reward meets a popover that is already up.
    ASSERT_TRUE(panels.ShowPanelGroup(G().rewardPopover->name()));
    G().Reward(RewardOffer{{{EntityId::Gem, 3}}, "ui.reward", false});
    RunFor(0.3);
    Press(*G().rewardPopover->FindChild("Claim"));
    // The group counts as hidden right after the press, while the node itself is checked for being
    // inactive only 0.3 s later, when the fade has had its time.
    EXPECT_FALSE(panels.IsPanelGroupShown(G().rewardPopover->name()));
    RunFor(0.3);
    EXPECT_FALSE(G().rewardPopover->activeInHierarchy());
    EXPECT_EQ(Held(EntityId::Gem), 3);
}

TEST_F(RewardPopoverTest, ItemsPopInOneAfterAnotherAndSettleAtTheirSize) {
    Start();
    G().Reward(RewardOffer{{{EntityId::Gold, 1}, {EntityId::Gem, 2}}, "ui.reward", false});
    ASSERT_EQ(Popover().items.size(), 2u);
    EXPECT_EQ(Popover().items[0]->transform().localScale().x, 0);
    RunFor(0.5);
    // The items start at scale 0 one after another, so half a second in the first must be larger
    // than the second. Two seconds in, both have settled at 1.
    EXPECT_GT(Popover().items[0]->transform().localScale().x, Popover().items[1]->transform().localScale().x);
    RunFor(1.5);
    for (const auto& inner : Popover().items) EXPECT_FLOAT_EQ(inner->transform().localScale().x, 1);
}

TEST_F(RewardPopoverTest, AWatchedMultiplyShowsTheUnroundedProductWithoutTheOfferAndCreditsItOnce) {
    Start();
    SetAdReady(true);
    // Taken from the configuration for the amounts, though the texts below pin it to 5: 1.5 * 5 =
    // 7.5. Rounding before or after multiplying would not show 7.5.
    const double factor = Config::Data().adMultiplier;
    G().Reward(RewardOffer{{{EntityId::Gold, 1.5}}, "ui.offlineIncome", true});
    ASSERT_TRUE(Popover().multiplyButton->activeSelf());
    EXPECT_EQ(Popover().multiplyText->text, "Claim x5");
    Press(*G().rewardPopover->FindChild("Multiply"));
    Popover().Multiply();  // a quick second press starts no second advertisement
    EXPECT_EQ(AdsShown(), 1);
    // The popover stays up afterwards but shows a new reward: the title changes from "While away"
    // to "Reward", and no second multiplication is offered.
    WatchAd();
    EXPECT_TRUE(G().rewardPopover->activeInHierarchy());
    EXPECT_EQ(Popover().Reward(), (Resources{{EntityId::Gold, 1.5 * factor}}));
    EXPECT_EQ(ItemTexts(Popover().items), (std::vector<std::string>{"<sprite name=Gold>7.5"}));
    EXPECT_EQ(Popover().titleText->text, "Reward");
    EXPECT_FALSE(Popover().multiplyButton->activeSelf());
    EXPECT_EQ(Held(EntityId::Gold), 0);  // nothing credited before the claim
    Press(*G().rewardPopover->FindChild("Claim"));
    EXPECT_EQ(Held(EntityId::Gold), 1.5 * factor);
}

TEST_F(RewardPopoverTest, AMultiplyAdThatFailsClaimsTheRewardUnmultiplied) {
    Start();
    SetAdReady(true);
    G().Reward(RewardOffer{{{EntityId::Gem, 3}}, "ui.reward", true});
    Press(*G().rewardPopover->FindChild("Multiply"));
    // Nothing was earned, so the plain 3 gems are credited at once, without a press on Claim, and
    // the popover closes by itself.
    CloseAdEarly();
    EXPECT_EQ(Held(EntityId::Gem), 3);
    EXPECT_EQ(Played("reward"), 1);
    RunFor(0.3);
    EXPECT_FALSE(G().rewardPopover->activeInHierarchy());
}

TEST_F(RewardPopoverTest, TheRewardPopoverMustBeAnsweredTheBackKeyLeavesItOpen) {
    Start();
    G().Reward(RewardOffer{{{EntityId::Gem, 3}}, "ui.reward", true});
    // The back key must neither close the popover nor count as a claim, so the gems stay out of
    // the balance.
    Back();
    EXPECT_TRUE(G().rewardPopover->activeInHierarchy());
    EXPECT_EQ(Held(EntityId::Gem), 0);
}

}  // namespace
}  // namespace nf::test
