// The boss and prestige popups on the game screen.
#include <gtest/gtest.h>

#include "ScreensFixture.h"
#include "config/ConfigModule.h"
#include "screens/BossPopup.h"
#include "screens/PrestigePopup.h"
#include "screens/Price.h"
#include "screens/PriceResource.h"

namespace nf::test {
namespace {

class BossPopupTest : public ScreensTest {
protected:
    // The price grows with the world, so a stale price would show.
    void PriceByWorld() {
        // The price becomes 2 + world: 9 gems in world 7 and 14 in world 12. The record is copied,
        // changed and handed back whole through SetData.
        ConfigData config = Config::Data();
        config.bossCallGems = Formula{.offset = 2, .linearMultiplier = 1};
        // A failed ASSERT returns only from this helper; the calling test is marked as failed but
        // runs on.
        ASSERT_TRUE(Config::SetData(config));
    }
    BossPopup& Boss() { return View<BossPopup>(BossPopup::kName); }
    double Gems() const { return Profile::Data()[EntityId::Gem]; }
};

TEST_F(BossPopupTest, ThePriceIsTheCurrentWorldsAndTheAdOfferShowsOnlyWithAnAd) {
    Start();
    PriceByWorld();
    struct Case {
        std::int32_t world;
        bool adReady;
        const char* price;
    };
    // Both rounds use the same screen, so the second shows that opening the popup again replaces
    // the price 9 with 14 and brings in the ad offer hidden before.
    for (const Case& c : {Case{7, false, "<sprite name=Gem>9"}, Case{12, true, "<sprite name=Gem>14"}}) {
        SCOPED_TRACE(c.world);
        Profile::Data().world = c.world;
        SetAdReady(c.adReady);
        Open(BossPopup::kName);
        EXPECT_EQ(Played("boss"), 1);
        EXPECT_EQ(TextOf(Child(BossPopup::kName, "ForGems")), c.price);
        EXPECT_EQ(Child(BossPopup::kName, "ForAds").activeInHierarchy(), c.adReady);
        EXPECT_EQ(Boss().or_->activeSelf(), c.adReady);
        Back();
        EXPECT_EQ(Current(), nullptr);
        RunFor(0.3);
        // Played counts from the start of the list, so without this the second round would find
        // two boss sounds.
        sounds.clear();
    }
}

TEST_F(BossPopupTest, WithoutEnoughGemsNothingIsSpentAndThePopupStays) {
    Start();
    PriceByWorld();
    Profile::Data().world = 7;
    // One gem short of the price of 9, the closest amount that must still be refused.
    Profile::Data().SetItem(EntityId::Gem, 8);
    Open(BossPopup::kName);  // 9 gems
    Press(BossPopup::kName, "ForGems");
    EXPECT_EQ(Played("error"), 1);
    EXPECT_EQ(Gems(), 8);
    EXPECT_FALSE(G().BossMode());
    EXPECT_EQ(Current(), &Screen(BossPopup::kName));
}

TEST_F(BossPopupTest, GemsPayForTheBossAtOnce) {
    Start();
    PriceByWorld();
    Profile::Data().world = 7;
    Profile::Data().SetItem(EntityId::Gem, 20);
    Open(BossPopup::kName);
    Press(BossPopup::kName, "ForGems");
    EXPECT_EQ(Gems(), 20 - 9);
    EXPECT_TRUE(G().BossMode());
    EXPECT_EQ(Current(), nullptr);
}

TEST_F(BossPopupTest, AWatchedAdCallsTheBossAndOneNotWatchedChangesNothing) {
    Start();
    SetAdReady(true);
    Open(BossPopup::kName);
    Press(BossPopup::kName, "ForAds");
    CloseAdEarly();
    EXPECT_FALSE(G().BossMode());
    EXPECT_EQ(Current(), &Screen(BossPopup::kName));
    // The ad closed early left the popup open, so the second press needs no new Open, only an ad
    // that is ready again.
    SetAdReady(true);
    Press(BossPopup::kName, "ForAds");
    WatchAd();
    EXPECT_TRUE(G().BossMode());
    EXPECT_EQ(Current(), nullptr);
    // No gems were given in this test, so a count still at zero shows that the ad paid for the
    // boss.
    EXPECT_EQ(Gems(), 0);
}

class PrestigePopupTest : public ScreensTest {
protected:
    PrestigePopup& Prestige() { return View<PrestigePopup>(PrestigePopup::kName); }
};

TEST_F(PrestigePopupTest, BeforeItsWorldItSaysTheWorldInYellowAndOffersNoConfirm) {
    Start();
    Profile::Data().world = 7;
    Open(PrestigePopup::kName);
    // The first world that allows prestige comes from the profile, not from a number written here.
    // The assertion below stops the test if world 7 is no longer before it, as the other checks
    // would then mean nothing.
    const std::int32_t from = Profile::Data().PrestigeAvailableWorld();
    ASSERT_GT(from, 7);
    EXPECT_TRUE(Prestige().notAvailable->activeInHierarchy());
    EXPECT_FALSE(Prestige().button->activeSelf());
    EXPECT_FALSE(Prestige().price->gameObject().activeSelf());
    EXPECT_EQ(Prestige().notAvailableText->text, "From world <color=yellow>" + std::to_string(from) + "</color>");
    Back();
    EXPECT_EQ(Current(), nullptr);
}

TEST_F(PrestigePopupTest, FromItsWorldItShowsThePointsAndYesClosesThenStartsThePrestige) {
    Start();
    ProfileData& p = Profile::Data();
    // Set to exactly the first allowed world, which checks that the limit itself already counts as
    // available.
    p.world = p.PrestigeAvailableWorld();
    Open(PrestigePopup::kName);
    EXPECT_FALSE(Prestige().notAvailable->activeSelf());
    EXPECT_TRUE(Prestige().button->activeInHierarchy());
    engine::GameObject& row = Prestige().price->gameObject();
    ASSERT_TRUE(row.activeInHierarchy());
    // The row must hold exactly one entry, the skill points. This also guards the GetChild(0) that
    // follows.
    ASSERT_EQ(row.childCount(), 1u);
    const PriceEntry* entry = row.GetChild(0)->GetComponent<PriceResource>()->Model();
    ASSERT_NE(entry, nullptr);
    // Compares the item and the amount together. The world has not changed since the popup opened,
    // so the profile still gives the same number of points the popup worked out.
    EXPECT_EQ(*entry, (PriceEntry{EntityId::SkillPoint, p.SkillPointsForPrestige()}));
    // Taken before the press, because other alerts may already be waiting; the check after it then
    // looks for exactly one more, not for a fixed total.
    const std::size_t alerts = G().Alerts().Pending().size();
    Press(PrestigePopup::kName, "Yes");
    EXPECT_EQ(Current(), nullptr);
    EXPECT_EQ(G().Alerts().Pending().size(), alerts + 1);  // the prestige sequence waits in the queue
}

}  // namespace
}  // namespace nf::test
