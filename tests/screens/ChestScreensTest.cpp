// The chest opening and the free chest popup on the game screen.
#include <gtest/gtest.h>

#include "ScreensFixture.h"
#include "platform/ui/Image.h"
#include "screens/ChestItem.h"
#include "screens/ChestOpenPopup.h"
#include "screens/FreeChestPopup.h"

namespace nf::test {
namespace {

// Runs the chest opening and the free chest offer on a started game. Opening a chest credits its
// content at once; the items then leave the chest one after another, and the screen stays locked
// against taps and the back key until the last has started. The free chest popup picks its button
// from the chest number and from whether an ad is ready. Each tested way out of it sends one
// message that removes the flying chest and stamps the time, while a chest is added only after a
// free claim or a fully watched ad.
class ChestOpenTest : public ScreensTest {
protected:
    ChestOpenPopup& Chests() { return View<ChestOpenPopup>(ChestOpenPopup::kName); }
    // The zero amount of Part is there on purpose: it must still get its own item, its own sound
    // and its own flight.
    const Chest chest{ChestType::Epic, {{EntityId::Gold, 500}, {EntityId::Part, 0}, {EntityId::Gem, 4}}};
    // The last of three items starts 1.2 s + 2 × 0.35 s after opening.
    static constexpr double kLastStart = ChestOpenPopup::kSettleSeconds + 2 * ChestOpenPopup::kItemGap;
};

TEST_F(ChestOpenTest, TheContentIsCreditedOnOpeningAndEveryEntryFliesOutOfTheChest) {
    // Two separate images are registered before the screen loads its sprites, so the closed and
    // the opened picture can be told apart.
    engine::Assets::Shared().RegisterImage("chest\\closed_Epic", std::make_shared<engine::Image>(4, 4));
    engine::Assets::Shared().RegisterImage("chest\\opened_Epic", std::make_shared<engine::Image>(4, 4));
    const auto closedEpic = GameAssets::LoadSprite("chest\\closed_Epic");
    const auto openedEpic = GameAssets::LoadSprite("chest\\opened_Epic");
    // Without this guard two failed loads would give two null sprites, and the comparisons below
    // could pass with no picture at all.
    ASSERT_TRUE(closedEpic && openedEpic && closedEpic != openedEpic);
    Start();
    Open(ChestOpenPopup::kName, chest);
    // Checked before any time has run, so the credit cannot depend on the animation finishing.
    EXPECT_EQ(Held(EntityId::Gold), 500);
    EXPECT_EQ(Held(EntityId::Gem), 4);
    EXPECT_EQ(Played("chest"), 1);
    EXPECT_EQ(Chests().closed->sprite, closedEpic);
    EXPECT_EQ(Chests().opened->sprite, openedEpic);
    ASSERT_EQ(Chests().items.size(), 3u);  // the zero entry too
    EXPECT_EQ(ItemTexts(Chests().items)[1], "<sprite name=Part>0");
    // Before their start the items sit on the chest at scale 0. World positions are compared, with
    // a small tolerance, because each item has a parent of its own in the list.
    const engine::Vec3 chestAt = Chests().flyRoot->transform().position();
    for (const auto& inner : Chests().items) {
        EXPECT_NEAR(inner->transform().position().x, chestAt.x, 0.01);
        EXPECT_NEAR(inner->transform().position().y, chestAt.y, 0.01);
        EXPECT_EQ(inner->transform().localScale().x, 0);
    }
    RunFor(kLastStart + ChestOpenPopup::kFlySeconds + 0.1);
    EXPECT_EQ(Played("ChestItem"), 3);
    for (const auto& inner : Chests().items) {
        // A landed item has no offset left from its own slot and is back at full size.
        EXPECT_EQ(inner->transform().anchoredPosition(), engine::Vec2{});
        EXPECT_EQ(inner->transform().localScale().x, 1);
    }
}

TEST_F(ChestOpenTest, TapsAndTheBackKeyDoNothingUntilTheLastItemHasStarted) {
    Start();
    Open(ChestOpenPopup::kName, chest);
    EXPECT_FALSE(Chests().tapText->activeSelf());
    Press(Screen(ChestOpenPopup::kName));
    Back();
    // Stops at 1.9 − 0.1 = 1.8 s, just before the third item starts. The 0.15 s further down lead
    // to 1.95 s, just after it, so the lock is checked closely on both sides.
    RunFor(kLastStart - 0.1);
    Press(Screen(ChestOpenPopup::kName));
    EXPECT_EQ(Current(), &Screen(ChestOpenPopup::kName));
    EXPECT_TRUE(Chests().Locked());
    RunFor(0.15);
    EXPECT_FALSE(Chests().Locked());
    EXPECT_TRUE(Chests().tapText->activeSelf());
    Back();
    EXPECT_EQ(Current(), nullptr);
    EXPECT_EQ(Held(EntityId::Gold), 500);  // credited once
}

TEST_F(ChestOpenTest, ATapAfterTheItemsHaveStartedClosesIt) {
    Start();
    Open(ChestOpenPopup::kName, chest);
    // The lock ends with the start of the last flight, so the test does not wait for kFlySeconds
    // as well.
    RunFor(kLastStart + 0.05);
    Press(Screen(ChestOpenPopup::kName));
    EXPECT_EQ(Current(), nullptr);
}

class FreeChestTest : public ScreensTest {
protected:
    bool FreeShown() { return Child(FreeChestPopup::kName, "GetInstant").activeInHierarchy(); }
    bool AdShown() { return Child(FreeChestPopup::kName, "ClickAd").activeInHierarchy(); }
    // Counts over all events recorded so far, so callers compare two readings rather than expect a
    // fixed number.
    long AdChestReports() const {
        const std::vector<std::string> events = AnalyticsEvents();
        return std::count(events.begin(), events.end(), "AdChestOpened");
    }
};

TEST_F(FreeChestTest, TheFirstChestIsFreeAndLaterOnesAskForAnAdWhenOneIsReady) {
    struct Case {
        std::int32_t chestNumber;
        bool adReady;
        bool free;
    };
    Start();
    // Chest number 0 is free with or without an ad. Number 2 asks for an ad if one is ready and
    // falls back to the free button if none is.
    for (const Case& c : {Case{0, true, true}, Case{0, false, true}, Case{2, true, false}, Case{2, false, true}}) {
        SCOPED_TRACE(std::to_string(c.chestNumber) + (c.adReady ? " with an ad" : " without an ad"));
        Profile::Data().chestNumber = c.chestNumber;
        SetAdReady(c.adReady);
        Open(FreeChestPopup::kName);
        EXPECT_EQ(FreeShown(), c.free);
        EXPECT_EQ(AdShown(), !c.free);
        // Closed through the panels and not by one of its buttons, so no chest is granted between
        // cases.
        engine::ui::Panels::Instance().ClosePopup();
        RunFor(0.3);
    }
}

TEST_F(FreeChestTest, EveryWayOutRemovesTheFlyingChestAndClosesOnlyTheGrantedOnesAddAChest) {
    struct Case {
        const char* name;
        std::int32_t chestNumber;
        std::function<void()> leave;
        bool chestAdded;
        bool adReported;
    };
    const Case cases[] = {
        {"free", 0, [this] { Press(FreeChestPopup::kName, "GetInstant"); }, true, false},
        {"ad watched", 1, [this] { Press(FreeChestPopup::kName, "ClickAd"); WatchAd(); }, true, true},
        {"ad closed early", 1, [this] { Press(FreeChestPopup::kName, "ClickAd"); CloseAdEarly(); }, false, false},
        {"declined", 1, [this] { Press(FreeChestPopup::kName, "CancelChest"); }, false, false},
        {"back key", 1, [this] { Back(); }, false, false},
    };
    Start();
    int* removed = CountMessages(MessageId::RemoveFreeChest);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ProfileData& p = Profile::Data();
        p.chestNumber = c.chestNumber;
        p.chests.clear();
        // Zeroed so that the stamp checked below must have been written by this case's way out.
        p.lastTimeFreeChest = 0;
        *removed = 0;
        SetAdReady(true);
        Open(FreeChestPopup::kName);
        const auto reportsBefore = AdChestReports();
        c.leave();
        EXPECT_EQ(*removed, 1);
        EXPECT_EQ(Current(), nullptr);
        EXPECT_EQ(p.chests.size(), c.chestAdded ? 1u : 0u);
        // The number moves with a granted chest alone: a watched ad takes it from 1 to 2, a
        // declined offer leaves it at 1.
        EXPECT_EQ(p.chestNumber, c.chestNumber + (c.chestAdded ? 1 : 0));
        // Holds for the refused offers too, so declining also starts the wait for the next free
        // chest.
        EXPECT_EQ(p.lastTimeFreeChest, static_cast<double>(GameUtils::GetCurrentTimestamp()));
        EXPECT_EQ(AdChestReports() - reportsBefore, c.adReported ? 1 : 0);
        p.chests.clear();  // not opened by the alert queue in the next case
        RunFor(0.3);
    }
}

}  // namespace
}  // namespace nf::test
