// The star port screen: its products bought for their price or for an advertisement, the
// renewal of the offer, and a ship refused while the fleet has no free slot.
#include <gtest/gtest.h>

#include "ScreensFixture.h"
#include "config/ConfigModule.h"
#include "framework/Localization.h"
#include "screens/LockedPopup.h"
#include "screens/RewardPopover.h"
#include "screens/ShipPosition.h"
#include "screens/ShipShopPopup.h"

namespace nf::test {
namespace {

// Tests the star port screen with a fixed offer of three products: a test sets gold, gems, ad
// readiness or the fleet, opens the shop, presses a button in a row and checks the profile, the
// rows and the reward popover. Rows are found by name, and these names match the offer made in
// StartWithOffer, so the two must change together.
constexpr const char* kShop = ShipShopPopup::kName;
// The ship's row is named after its level, 3, which Product gives to ships; the other rows are
// named after their resource.
constexpr const char* kShip = "Product.ship3";
constexpr const char* kParts = "Product.Missle";
constexpr const char* kSkillPoints = "Product.SkillPoint";

// Builds one product priced in gold alone. Ships get level 3; resource products get level 0, with
// the resource and count saying what is sold.
PortSlotModel Product(std::int64_t id, bool isShip, EntityId resource, double count, double gold) {
    PortSlotModel product;
    product.id = id;
    product.isShip = isShip;
    product.level = isShip ? 3 : 0;
    product.resource = resource;
    product.count = count;
    product.price.Set(EntityId::Gold, gold);
    return product;
}

class StarPortScreenTest : public ScreensTest {
protected:
    // A level-8 player whose offer (ids 100 to 102) arrived 1000 s ago.
    void StartWithOffer() {
        // Start comes first, so the edits below go into the profile of the running game.
        Start();
        ProfileData& p = Profile::Data();
        p.levelReached = 8;
        p.shipsReached = 6;
        p.constructorLevel = 2;
        // The next free id, just after 100 to 102, so a renewed offer can be recognised by ids of
        // 103 and up.
        p._seq = 103;
        // With an offer lasting 1800 s, 800 s remain.
        p.lastSpacePortArrival = clock->Now() - 1000;
        // The offer begins as unseen, so the attention mark has a reason to appear.
        p.watchedSpaceport = false;
        p.starPortProducts = {Product(100, true, EntityId::None, 0, 500), Product(101, false, EntityId::Missle, 7, 300),
                              Product(102, false, EntityId::SkillPoint, 12, 1000)};
        p.boughtPortSlots.clear();
    }
    ShipShopPopup& Shop() { return View<ShipShopPopup>(kShop); }
    engine::GameObject& Row(const std::string& product) { return Child(kShop, product); }
    ShipPosition& Position(const std::string& product) { return *Row(product).GetComponent<ShipPosition>(); }
    // The rows have buttons of the same names, so the search starts from the product's own row.
    void PressIn(const std::string& product, const char* button) { Press(*Row(product).FindChild(button)); }
    // Checks both sections, so a row showing the two at once, or neither, does not count as sold.
    bool Sold(const std::string& product) {
        return Row(product).FindChild(ShipPosition::kPending)->activeSelf() &&
               !Row(product).FindChild(ShipPosition::kAvailable)->activeSelf();
    }
    RewardPopover& Popover() { return *G().rewardPopover->GetComponent<RewardPopover>(); }
    std::vector<std::int64_t> OfferIds() const {
        std::vector<std::int64_t> ids;
        for (const PortSlotModel& product : Profile::Data().starPortProducts) ids.push_back(product.id);
        return ids;
    }
    // The products of the rows listed (removed rows are hidden at once), in order.
    std::vector<std::int64_t> ListedIds() {
        std::vector<std::int64_t> ids;
        for (const auto& row : Screen(kShop).FindChild("List")->children())
            if (row->activeSelf()) ids.push_back(row->GetComponent<ShipPosition>()->Model()->id);
        return ids;
    }
    // Fills the remaining slots with level 1 ships, however many the player's fleet still has room
    // for.
    void FillFleet() {
        while (G().FresShipsSlots() > 0) PlaceShip(1, {0, -4, 0});
    }
    // The counter for an id in the statistics, or 0 when it was never counted.
    static double Bought(EntityId id) { return Profile::Data().statistics.Get(id, 0.0); }
};

TEST_F(StarPortScreenTest, TheShopButtonOpensTheOfferWithItsCountdownAndTheOfferCountsAsSeen) {
    StartWithOffer();
    // The marks are worked out on request, so this is needed before the button can show the unseen
    // offer.
    Profile::Data().UpdateAttentions();
    engine::GameObject& shopButton = *engine.FindIncludingInactive("Shop");
    Frames(1);
    EXPECT_TRUE(shopButton.FindChild("Attention")->FindChild("Mark")->activeSelf()) << "an unseen offer";
    Press(shopButton);
    ASSERT_EQ(Current(), &Screen(kShop));
    for (const char* product : {kShip, kParts, kSkillPoints}) {
        SCOPED_TRACE(product);
        EXPECT_FALSE(Sold(product));
    }
    EXPECT_EQ(Position(kShip).levelText->text, "3");
    EXPECT_TRUE(Position(kShip).shipSection->activeSelf());
    EXPECT_FALSE(Position(kShip).resourceSection->activeSelf());
    // The Missle product is drawn with the sprite named Part.
    EXPECT_EQ(TextOf(*Position(kParts).resourceSection), "<sprite name=Part>7");
    EXPECT_EQ(TextOf(*Row(kParts).FindChild(ShipPosition::kBuyButton)), "<sprite name=Gold>300");
    EXPECT_EQ(TextOf(Child(kShop, ShipShopPopup::kHurryUpButton)), "<sprite name=Gem>3");
    // The 800 s left are 13 minutes and 20 seconds.
    EXPECT_EQ(Shop().timer->text, "00:13:20");
    EXPECT_TRUE(Profile::Data().watchedSpaceport);
    // Worked out again after the visit: the offer now counts as watched, so the mark must go.
    Profile::Data().UpdateAttentions();
    EXPECT_FALSE(shopButton.FindChild("Attention")->FindChild("Mark")->activeSelf());
    Back();
    EXPECT_EQ(Current(), nullptr);
}

TEST_F(StarPortScreenTest, BeforeItsLevelTheShopButtonSaysWhenTheStarPortOpens) {
    StartWithOffer();
    // Overrides the level 8 of the prepared player. The offer stays unseen, so the lock alone
    // accounts for the missing mark.
    Profile::Data().levelReached = 3;
    Profile::Data().UpdateAttentions();
    engine::GameObject& shopButton = *engine.FindIncludingInactive("Shop");
    EXPECT_TRUE(shopButton.FindChild("Lock")->activeSelf());
    EXPECT_FALSE(shopButton.FindChild("Attention")->FindChild("Mark")->activeSelf()) << "no mark while locked";
    Press(shopButton);
    EXPECT_EQ(Current(), &Screen(LockedPopup::kName));
}

TEST_F(StarPortScreenTest, WithoutEnoughGoldAProductStaysAndNothingIsSpent) {
    StartWithOffer();
    // One gold short of the price of 300, the nearest amount that must be refused.
    Profile::Data().SetItem(EntityId::Gold, 299);
    Open(kShop);
    PressIn(kParts, ShipPosition::kBuyButton);
    EXPECT_EQ(Played("error"), 1);
    EXPECT_EQ(Held(EntityId::Gold), 299);
    EXPECT_FALSE(Sold(kParts));
    EXPECT_TRUE(Profile::Data().boughtPortSlots.empty());
    EXPECT_EQ(Bought(EntityId::BuyPortSlot), 0);
    EXPECT_FALSE(G().rewardPopover->activeSelf());
    EXPECT_EQ(Current(), &Screen(kShop));
}

// A resource product goes through the reward popover, whose claim credits it.
TEST_F(StarPortScreenTest, AnAffordableProductSellsOnceThroughTheRewardPopover) {
    StartWithOffer();
    // Exactly the price, so the purchase must succeed and leave nothing.
    Profile::Data().SetItem(EntityId::Gold, 300);
    Open(kShop);
    PressIn(kParts, ShipPosition::kBuyButton);
    EXPECT_EQ(Held(EntityId::Gold), 0);
    EXPECT_EQ(Played("buy"), 1);
    EXPECT_TRUE(Sold(kParts));
    EXPECT_EQ(Profile::Data().boughtPortSlots, std::vector<std::int64_t>{101});
    EXPECT_EQ(Bought(EntityId::BuyPortSlot), 1);
    EXPECT_EQ(AnalyticsEvents(), std::vector<std::string>{"BuyPortSlot"});
    ASSERT_TRUE(G().rewardPopover->activeSelf());
    // The popover holds the 7 bought and offers no multiplying; the purchase has marked the row as
    // sold and recorded its id already, before the claim.
    EXPECT_EQ(Popover().Reward(), (Resources{{EntityId::Missle, 7}}));
    EXPECT_FALSE(Popover().multiplyButton->activeSelf());
    EXPECT_EQ(Held(EntityId::Missle), 0) << "credited by the claim only";
    Press(*G().rewardPopover->FindChild("Claim"));
    EXPECT_EQ(Held(EntityId::Missle), 7);
    // Gold is filled up again so that the second try fails because the product is sold, not for
    // lack of money.
    Profile::Data().SetItem(EntityId::Gold, 300);
    Position(kParts).Buy();  // a sold product cannot be bought again, even when affordable
    EXPECT_EQ(Held(EntityId::Gold), 300);
    EXPECT_EQ(Profile::Data().boughtPortSlots.size(), 1u);
    EXPECT_EQ(Current(), &Screen(kShop));
}

TEST_F(StarPortScreenTest, ABoughtShipLandsOnTheFieldAndClosesTheShop) {
    StartWithOffer();
    // 800 less the price of 500 leaves 300.
    Profile::Data().SetItem(EntityId::Gold, 800);
    const std::size_t fleet = G().GetShipsCount();
    Open(kShop);
    PressIn(kShip, ShipPosition::kBuyButton);
    EXPECT_EQ(Held(EntityId::Gold), 300);
    EXPECT_EQ(Current(), nullptr);
    ASSERT_EQ(G().GetShipsCount(), fleet + 1);
    EXPECT_EQ(G().GetShips().back()->level, 3);
    EXPECT_EQ(Profile::Data().boughtPortSlots, std::vector<std::int64_t>{100});
    // The ship goes straight to the field, so it must not be waiting in shipsBought as well.
    EXPECT_TRUE(Profile::Data().shipsBought.empty());
}

// The fleet has no slot: neither the price nor an advertisement is taken, and the player is told why.
TEST_F(StarPortScreenTest, AFullFleetRefusesABoughtShipAndSpendsNothing) {
    StartWithOffer();
    // More than the price of 500, so the full fleet is the one reason left for refusing.
    Profile::Data().SetItem(EntityId::Gold, 800);
    FillFleet();
    const std::size_t fleet = G().GetShipsCount();
    SetAdReady(true);
    Open(kShop);
    // The ad button has to be on show even with a full fleet, or the press below would prove
    // nothing.
    ASSERT_TRUE(Row(kShip).FindChild(ShipPosition::kAdsButton)->activeInHierarchy());
    PressIn(kShip, ShipPosition::kBuyButton);
    EXPECT_EQ(Played("error"), 1);
    RunFor(0.5);  // the same sound twice at once plays once
    PressIn(kShip, ShipPosition::kAdsButton);
    EXPECT_EQ(Played("error"), 2);
    // The refusal comes before the advertisement, so the player does not watch one for nothing.
    EXPECT_EQ(AdsShown(), 0);
    EXPECT_EQ(Held(EntityId::Gold), 800);
    EXPECT_EQ(G().GetShipsCount(), fleet);
    EXPECT_TRUE(Profile::Data().boughtPortSlots.empty());
    EXPECT_FALSE(Sold(kShip));
    EXPECT_EQ(Current(), &Screen(kShop));
    ASSERT_TRUE(Shop().notice->gameObject().activeSelf());
    EXPECT_EQ(Shop().notice->text, Localization::Translate("port.fleetFull"));
    // Counted from the second refusal, the later of the two that raise the notice.
    RunFor(ShipShopPopup::kNoticeSeconds + 0.1);
    EXPECT_FALSE(Shop().notice->gameObject().activeSelf());
    PressIn(kParts, ShipPosition::kBuyButton);  // resources need no slot
    EXPECT_TRUE(Sold(kParts));
}

// Bought for an advertisement, a product is recorded exactly as one bought for its price.
TEST_F(StarPortScreenTest, AWatchedAdBuysTheProductForFreeAndOneNotWatchedChangesNothing) {
    StartWithOffer();
    // Less than any price in the offer, so a sale here can be due only to the advertisement.
    Profile::Data().SetItem(EntityId::Gold, 50);
    SetAdReady(true);
    Open(kShop);
    ASSERT_TRUE(Row(kSkillPoints).FindChild(ShipPosition::kAdsButton)->activeSelf());
    PressIn(kSkillPoints, ShipPosition::kAdsButton);
    CloseAdEarly();
    EXPECT_FALSE(Sold(kSkillPoints));
    EXPECT_FALSE(G().rewardPopover->activeSelf());
    // Readiness is set again for the second try, after the first advertisement was closed early.
    SetAdReady(true);
    PressIn(kSkillPoints, ShipPosition::kAdsButton);
    WatchAd();
    EXPECT_TRUE(Sold(kSkillPoints));
    EXPECT_EQ(Held(EntityId::Gold), 50);
    // One and not two: the advertisement closed early left no trace in the statistics or in the
    // analytics.
    EXPECT_EQ(Bought(EntityId::BuyPortSlot), 1);
    EXPECT_EQ(AnalyticsEvents(), std::vector<std::string>{"BuyPortSlot"});
    EXPECT_EQ(Popover().Reward(), (Resources{{EntityId::SkillPoint, 12}}));
}

TEST_F(StarPortScreenTest, NoAdReadyHidesEveryAdButton) {
    StartWithOffer();
    // Covers both kinds of ad button, the one that renews the offer and those in the product rows.
    SetAdReady(false);
    Open(kShop);
    EXPECT_FALSE(Child(kShop, ShipShopPopup::kHurryUpAdsButton).activeSelf());
    for (const char* product : {kShip, kParts, kSkillPoints})
        EXPECT_FALSE(Row(product).FindChild(ShipPosition::kAdsButton)->activeSelf()) << product;
}

TEST_F(StarPortScreenTest, WithoutEnoughGemsTheHurryUpKeepsTheOffer) {
    StartWithOffer();
    // One gem short of the price of 3.
    Profile::Data().SetItem(EntityId::Gem, 2);
    Open(kShop);
    Press(kShop, ShipShopPopup::kHurryUpButton);
    EXPECT_EQ(Played("error"), 1);
    EXPECT_EQ(Held(EntityId::Gem), 2);
    EXPECT_EQ(OfferIds(), (std::vector<std::int64_t>{100, 101, 102}));
    // The rows on the screen must agree with the profile, which a refused renewal leaves alone.
    EXPECT_EQ(ListedIds(), OfferIds());
}

// The hurry-up renews the offer and lists it at once, with the countdown started again.
TEST_F(StarPortScreenTest, TheHurryUpPriceRenewsTheOfferAndListsItAtOnce) {
    StartWithOffer();
    // 5 gems less the price of 3 leave 2.
    Profile::Data().SetItem(EntityId::Gem, 5);
    // One product is marked as sold beforehand, so that the emptied list after the renewal means
    // something.
    Profile::Data().boughtPortSlots = {101};
    Open(kShop);
    Press(kShop, ShipShopPopup::kHurryUpButton);
    EXPECT_EQ(Held(EntityId::Gem), 2);
    const std::vector<std::int64_t> ids = OfferIds();
    // A generated offer has four products here, against the three of the prepared one, so the size
    // also tells them apart.
    ASSERT_EQ(ids.size(), 4u);
    for (std::int64_t id : ids) EXPECT_GE(id, 103);
    EXPECT_EQ(ListedIds(), ids);
    EXPECT_TRUE(Profile::Data().boughtPortSlots.empty());
    EXPECT_EQ(Shop().timer->text, "00:30:00");
    EXPECT_TRUE(Shop().timerSection->activeSelf());
    // The player asked for this renewal, so it is listed directly and the refresh button stays
    // hidden.
    EXPECT_FALSE(Shop().refreshButton->activeSelf());
    // Shown at once in the open shop, the new offer counts as seen.
    EXPECT_TRUE(Profile::Data().watchedSpaceport);
}

TEST_F(StarPortScreenTest, AWatchedAdRenewsTheOfferAndOneNotWatchedKeepsIt) {
    StartWithOffer();
    SetAdReady(true);
    Open(kShop);
    Press(kShop, ShipShopPopup::kHurryUpAdsButton);
    CloseAdEarly();
    EXPECT_EQ(OfferIds(), (std::vector<std::int64_t>{100, 101, 102}));
    SetAdReady(true);
    Press(kShop, ShipShopPopup::kHurryUpAdsButton);
    WatchAd();
    ASSERT_EQ(OfferIds().size(), 4u);
    EXPECT_GE(OfferIds().front(), 103);
    // A full 1800 s, with one second allowed for time passing in the test.
    EXPECT_GE(Profile::Data().SpaceportTimer(), 1799);
    EXPECT_EQ(ListedIds(), OfferIds());
    EXPECT_FALSE(Shop().refreshButton->activeSelf());
}

// An offer renewed by the timer while the shop is open waits behind the refresh button.
TEST_F(StarPortScreenTest, ANewOfferFromTheTimerWaitsForTheRefreshButton) {
    StartWithOffer();
    // The arrival lies exactly one full period back, so nothing is left on the countdown and the
    // next renewal is due.
    Profile::Data().lastSpacePortArrival = clock->Now() - Config::Data().spacePortTimer;
    Open(kShop);
    EXPECT_EQ(Shop().timer->text, "00:00:00");
    Profile::Data().ActualizeLevelThings();  // the slow tick's renewal
    // The open popup gets a frame to notice that the profile's offer is no longer the one it
    // lists.
    Frames(1);
    EXPECT_TRUE(Shop().refreshButton->activeSelf());
    EXPECT_FALSE(Shop().timerSection->activeSelf());
    EXPECT_EQ(ListedIds(), (std::vector<std::int64_t>{100, 101, 102})) << "the old rows stay listed";
    // Makes the old row read its state again. Its id is not in the new offer, and so it must turn
    // to the sold look.
    Position(kParts).Populate();
    EXPECT_TRUE(Sold(kParts)) << "a product of a replaced offer can no longer be bought";
    // Refreshing lists the offer that is already in the profile and brings the countdown back in
    // place of the button.
    Press(kShop, ShipShopPopup::kRefreshButton);
    EXPECT_EQ(ListedIds(), OfferIds());
    EXPECT_EQ(OfferIds().size(), 4u);
    EXPECT_TRUE(Shop().timerSection->activeSelf());
    EXPECT_FALSE(Shop().refreshButton->activeSelf());
}

}  // namespace
}  // namespace nf::test
