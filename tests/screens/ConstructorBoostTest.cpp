// The constructor popup and the money-boost panel, opened from the game screen.
#include <gtest/gtest.h>

#include "ScreensFixture.h"
#include "config/ConfigModule.h"
#include "framework/GameAssets.h"
#include "framework/Localization.h"
#include "platform/ui/Image.h"
#include "screens/CellProgress.h"
#include "screens/ConstructorPopup.h"
#include "screens/EnforceBlock.h"

namespace nf::test {
namespace {

// Buys upgrades through two popups opened from the game screen and checks the profile, the popup
// and the screen behind it after each press. A constructor upgrade takes gold, raises the level
// and announces it by a message, after which the popup offers the next level. The boost panel
// sells levels for gems or for a watched ad; further levels join the clock that is already
// running, and the panel returns to its inactive state by itself when that clock ends. At the top
// level both replace their offer with a sign.
class ConstructorPopupTest : public ScreensTest {
protected:
    // Registers one image for each ship level before Start() loads any sprites, so that Thumb()
    // gives a different sprite per level to compare with.
    ConstructorPopupTest() {
        for (int level = 1; level <= 41; ++level)
            engine::Assets::Shared().RegisterImage("Thumbs\\a" + std::to_string(level), std::make_shared<engine::Image>(1, 1));
    }
    // This member hides the base class template of the same name, so the call inside has to name
    // ScreensTest explicitly.
    ConstructorPopup& View() { return ScreensTest::View<ConstructorPopup>(ConstructorPopup::kName); }
    // The price belongs to the level being left: going from 2 to 3 costs PriceAt(2).
    static double PriceAt(std::int32_t level) { return Config::Data().constuctorPriceLevel.Calculate(level); }
    engine::GameObject& Upgrade() { return Child(ConstructorPopup::kName, ConstructorPopup::kUpgradeButton); }
    // A failed ASSERT leaves just this helper, not the calling test, and it requires a function
    // that returns void.
    void OpenFromTheGameScreen() {
        Press(*G().Constructor().constructorPoint);
        ASSERT_EQ(Current(), &Screen(ConstructorPopup::kName));
    }
    // Sprites are compared by address, which works because loading the same name again gives the
    // same sprite.
    static engine::Sprite* Thumb(std::int32_t level) { return GameAssets::LoadSprite("Thumbs\\a" + std::to_string(level)).get(); }
};

TEST_F(ConstructorPopupTest, AnAffordableUpgradeRaisesTheLevelTellsTheFleetAndOffersTheNextOne) {
    Start();
    Profile::Data().constructorLevel = 2;
    // The 7 gold on top must be left over, which proves that exactly the price of level 2 was
    // taken.
    Profile::Data().SetItem(EntityId::Gold, PriceAt(2) + 7);
    std::vector<std::int32_t> announced;
    // The message carries the new level as std::int32_t; any_cast throws for any other type, so
    // sender and receiver must agree on it.
    Rx::Subscribe(MessageId::UpdateConstructor, [&](const std::any& level) { announced.push_back(std::any_cast<std::int32_t>(level)); });
    OpenFromTheGameScreen();
    EXPECT_EQ(View().levelFrom->text, "2");
    EXPECT_EQ(View().levelTo->text, "3");
    EXPECT_EQ(View().shipFrom->sprite.get(), Thumb(2));
    EXPECT_EQ(View().shipTo->sprite.get(), Thumb(3));

    Press(Upgrade());
    EXPECT_EQ(Profile::Data().constructorLevel, 3);
    EXPECT_EQ(Held(EntityId::Gold), 7);
    EXPECT_EQ(announced, std::vector<std::int32_t>{3});
    EXPECT_EQ(Played("buy"), 1);
    EXPECT_EQ(G().Constructor().constuctionImage->sprite.get(), Thumb(3)) << "the constructor on the game screen builds the new level";
    EXPECT_EQ(View().levelFrom->text, "3");
    EXPECT_EQ(View().levelTo->text, "4");
    // The button already asks the price for leaving level 3, although the 7 gold left do not cover
    // it.
    EXPECT_EQ(TextOf(Upgrade()), GameUtils::FormatEntities(Resources{{EntityId::Gold, PriceAt(3)}}));
    EXPECT_EQ(Current(), &Screen(ConstructorPopup::kName));
    Back();
    EXPECT_EQ(Current(), nullptr);
}

TEST_F(ConstructorPopupTest, WithoutEnoughGoldNothingIsSpentOrRaised) {
    Start();
    // One gold short of the price is the closest case that must still be refused.
    Profile::Data().SetItem(EntityId::Gold, PriceAt(1) - 1);
    OpenFromTheGameScreen();
    Press(Upgrade());
    EXPECT_EQ(Played("error"), 1);
    EXPECT_EQ(Profile::Data().constructorLevel, 1);
    EXPECT_EQ(Held(EntityId::Gold), PriceAt(1) - 1);
    EXPECT_EQ(View().levelTo->text, "2");
}

TEST_F(ConstructorPopupTest, AtTheTopShipLevelThereIsNoFurtherUpgrade) {
    Start();
    const std::int32_t top = Config::Data().maxShipLevel;
    Profile::Data().constructorLevel = top;
    // Gold far beyond any price, so that the missing offer can only be due to the level.
    Profile::Data().SetItem(EntityId::Gold, 1e300);
    OpenFromTheGameScreen();
    EXPECT_TRUE(View().maximumReached->activeInHierarchy());
    EXPECT_FALSE(View().next->activeSelf());
    EXPECT_FALSE(Upgrade().activeSelf());
    EXPECT_EQ(View().levelFrom->text, std::to_string(top));
    Press(*View().maximumReached);
    EXPECT_EQ(Profile::Data().constructorLevel, top);
    EXPECT_EQ(Held(EntityId::Gold), 1e300);
}

class BoostPanelTest : public ScreensTest {
protected:
    EnforceBlock& View() { return ScreensTest::View<EnforceBlock>(EnforceBlock::kName); }
    static BoostedMoneyIdle& Boost() { return Profile::Data().moneyBoost; }
    static double PriceOf(std::int32_t level) { return Config::Data().boostLevelPrice.Calculate(level); }
    void OpenFromTheGameScreen() {
        Press(*engine.FindIncludingInactive("MoneyBoost"));
        ASSERT_EQ(Current(), &Screen(EnforceBlock::kName));
    }
    engine::GameObject& Button(const char* name) { return Child(EnforceBlock::kName, name); }
    // Counts the cells painted white; each comparison adds 0 or 1. At boost level 2 the result is
    // 2 of the 5 cells.
    int FilledCells() {
        const engine::GameObject& row = View().cellProgress->gameObject();
        int filled = 0;
        for (std::size_t i = 0; i < row.childCount(); ++i)
            filled += row.GetChild(i)->GetComponent<engine::ui::Image>()->color == engine::Color::White();
        return filled;
    }
    // The row keeps its five cells at any level, so a repaint must not add or drop any; the level
    // shows in their colour.
    void ExpectShows(int cells, const std::string& total, const std::string& status) {
        EXPECT_EQ(View().cellProgress->gameObject().childCount(), 5u);
        EXPECT_EQ(FilledCells(), cells);
        EXPECT_EQ(View().total->text, total);
        EXPECT_EQ(View().statusText->text, status);
    }
};

TEST_F(BoostPanelTest, GemsBuyTheFirstLevelThenStackFurtherLevelsOnTheSameClock) {
    Start();
    Profile::Data().SetItem(EntityId::Gem, 10);
    OpenFromTheGameScreen();
    ExpectShows(0, "", Localization::Translate("ui.unactive"));
    EXPECT_EQ(View().statusText->color, EnforceBlock::kInactiveStatus);
    EXPECT_EQ(TextOf(Button(EnforceBlock::kGemsButton)), "<sprite name=Gem>2");

    Press(Button(EnforceBlock::kGemsButton));
    EXPECT_EQ(Held(EntityId::Gem), 10 - PriceOf(1));
    EXPECT_EQ(Boost().level, 1);
    // The end time is kept from the first purchase, to show that the second one does not move it.
    const double end = Boost().End();
    ExpectShows(1, "+20%", "01:00:00");
    EXPECT_EQ(View().statusText->color, engine::Color::White());

    // Two seconds of the hour pass before the second purchase: 3600 − 2 = 3598 s, shown as
    // 00:59:58. A restarted clock would show 01:00:00 again.
    clock->Advance(2);
    Press(Button(EnforceBlock::kGemsButton));
    EXPECT_EQ(Held(EntityId::Gem), 10 - PriceOf(1) - PriceOf(2));
    EXPECT_EQ(Boost().level, 2);
    EXPECT_EQ(Boost().End(), end);
    ExpectShows(2, "+40%", "00:59:58");
}

TEST_F(BoostPanelTest, WithoutEnoughGemsTheBoostStaysOff) {
    Start();
    Profile::Data().SetItem(EntityId::Gem, PriceOf(1) - 1);
    OpenFromTheGameScreen();
    Press(Button(EnforceBlock::kGemsButton));
    EXPECT_EQ(Played("error"), 1);
    EXPECT_FALSE(Boost().Active());
    EXPECT_EQ(Held(EntityId::Gem), PriceOf(1) - 1);
}

TEST_F(BoostPanelTest, AtTheTopLevelTheOffersGiveWayAndComeBackWhenTheBoostRunsOut) {
    Start();
    Profile::Data().SetItem(EntityId::Gem, 1000);
    OpenFromTheGameScreen();
    // Buys up to the limit in one go. At 20% a level the five levels add up to +100%.
    for (int i = 0; i < BoostedMoneyIdle::kMaxLevel; ++i) Press(Button(EnforceBlock::kGemsButton));
    EXPECT_EQ(Boost().level, BoostedMoneyIdle::kMaxLevel);
    EXPECT_FALSE(View().buttons->activeSelf());
    EXPECT_TRUE(View().maximumReached->activeInHierarchy());
    ExpectShows(5, "+100%", "01:00:00");

    // Advances by the full duration, so the boost must count as over once its end is reached.
    clock->Advance(Config::Data().boostedMoneyDuration);
    Frames(2);  // the panel notices on its own, with no message
    EXPECT_TRUE(View().buttons->activeInHierarchy());
    EXPECT_FALSE(View().maximumReached->activeSelf());
    ExpectShows(0, "", Localization::Translate("ui.unactive"));

    // A boost that ran out starts again at level 1, for the first level's price.
    EXPECT_EQ(TextOf(Button(EnforceBlock::kGemsButton)), GameUtils::FormatEntities(Resources{{EntityId::Gem, PriceOf(1)}}));
    // Read after the five purchases, so the difference below is the price of this one purchase.
    const double gems = Held(EntityId::Gem);
    Press(Button(EnforceBlock::kGemsButton));
    EXPECT_EQ(Boost().level, 1);
    EXPECT_EQ(Held(EntityId::Gem), gems - PriceOf(1));
}

TEST_F(BoostPanelTest, AWatchedAdGivesALevelFreeAndOneNotWatchedNothing) {
    Start();
    OpenFromTheGameScreen();
    EXPECT_FALSE(View().adsButton->activeSelf()) << "no advertisement loaded yet";
    // The panel is closed and opened again so that it takes the ad's new state into account.
    Back();
    SetAdReady(true);
    OpenFromTheGameScreen();
    ASSERT_TRUE(View().adsButton->activeInHierarchy());

    Press(Button(EnforceBlock::kAdsButton));
    CloseAdEarly();
    EXPECT_FALSE(Boost().Active());
    EXPECT_EQ(Current(), &Screen(EnforceBlock::kName));

    // The ad closed early was used up, so another is made ready for the second try.
    SetAdReady(true);
    Press(Button(EnforceBlock::kAdsButton));
    WatchAd();
    EXPECT_EQ(Boost().level, 1);
    EXPECT_TRUE(Boost().Active());
    // The profile held no gems at any point in this test, so the level cannot have been paid for.
    EXPECT_EQ(Held(EntityId::Gem), 0);
    EXPECT_EQ(View().total->text, "+20%");
}

}  // namespace
}  // namespace nf::test
