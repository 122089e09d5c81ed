/*
 * Checks that queued alerts run one at a time, and that chests and speech bubbles pass through the
 * same queue. A test starts playing, empties the queue, adds its alerts or chests and steps the
 * scene, because alerts start while frames run. It then looks at the open popup or side menu, the
 * captured log and the profile. Two things hold the queue back: the unsettled promise of the
 * running alert and an open popup.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "SceneFixture.h"
#include "gameplay/NewLevelSplash.h"
#include "gameplay/SpeechBubble.h"

namespace nf::test {
namespace {

class AlertQueueTest : public SceneTest {
protected:
    // Clear comes after StartPlaying, so nothing queued during the start can run ahead of the
    // test's own alerts.
    void StartWithEmptyQueue() {
        StartPlaying();
        G().Alerts().Clear();
    }
    static Chest GemChest(double gems) { return Chest{ChestType::Light, Resources{{EntityId::Gem, gems}}}; }
    // An empty string stands for no open popup, so a comparison that fails prints a name and does
    // not dereference null.
    static std::string OpenPopup() {
        const engine::GameObject* open = engine::ui::Panels::Instance().CurrentPopup();
        return open ? open->name() : "";
    }
    void CloseTopPopup() {
        engine::ui::Panels::Instance().ClosePopup();
        Frames(1);
    }
};

TEST_F(AlertQueueTest, AlertsRunOneAfterAnotherAndWaitForOpenPopups) {
    StartPlaying();
    G().Alerts().Clear();
    std::vector<std::string> started;
    // The lambda returns a copy of this promise, so the Resolve further down reaches the queue
    // through the state both copies share.
    engine::Promise<void> first;
    G().AddCustomAlert([&] { started.push_back("first"); return first; });
    G().AddCustomAlert([&] { started.push_back("second"); return engine::Promise<void>::Resolved(); });
    RunFor(1);
    EXPECT_EQ(started, std::vector<std::string>{"first"}) << "the second waits for the first's promise";
    // The popup opens before the first promise resolves, so the queue is blocked without a gap. In
    // the other order the second alert could start in between.
    AddPopup("Hold");
    ASSERT_TRUE(engine::ui::Panels::Instance().OpenPopup("Hold"));
    first.Resolve();
    RunFor(1);
    EXPECT_EQ(started.size(), 1u) << "an open popup holds the queue";
    CloseTopPopup();
    RunFor(0.25);
    // The extra parentheses keep the preprocessor from splitting the braced list at its comma.
    EXPECT_EQ(started, (std::vector<std::string>{"first", "second"}));
}

TEST_F(AlertQueueTest, ARejectedAlertIsLoggedAndTheQueueGoesOn) {
    StartPlaying();
    G().Alerts().Clear();
    bool second = false;
    G().AddCustomAlert([] { return engine::Promise<void>::Rejected(std::make_exception_ptr(std::runtime_error("boom"))); });
    G().AddCustomAlert([&] { second = true; return engine::Promise<void>::Resolved(); });
    RunFor(0.5);
    EXPECT_TRUE(second);
    EXPECT_TRUE(log.HasErrorContaining("boom"));
}

TEST_F(AlertQueueTest, ASpeechAlertWithoutItsBubblesModelIsLoggedAndTheQueueGoesOn) {
    StartWithEmptyQueue();
    bool next = false;
    // Queued by its type alone, so no bubble model comes with it.
    G().AddAlert(AlertType::Speech);
    G().AddCustomAlert([&] { next = true; return engine::Promise<void>::Resolved(); });
    RunFor(0.5);
    EXPECT_TRUE(next);
    EXPECT_TRUE(log.HasErrorContaining("without its bubble's model"));
    EXPECT_EQ(engine::ui::Panels::Instance().CurrentSideMenu(), nullptr);
}

// Which way each kind of bubble closes: a bare one on a tap, the others by their time or their
// action, ignoring taps.
TEST_F(AlertQueueTest, EachSpeechBubbleClosesOnlyItsOwnWay) {
    StartWithEmptyQueue();
    engine::Promise<void> action;
    struct Case {
        const char* name;
        float timeout;
        bool withAction;
        double openAfterTap;  // seconds it stays after a tap; < 0: the tap closes it
        std::function<void()> close;
    };
    // The timed case traced: the tap comes at about 0.3 s, the check 1 - 0.1 = 0.9 s later finds
    // the bubble still open at about 1.2 s, and 1.1 s more passes its 2 s limit. The action case
    // has no time limit, so it is still open after 2.9 s and ends when its promise resolves.
    const Case cases[] = {
        {"bare", 0, false, -1, [] {}},
        {"timed", 2, false, 1, [this] { RunFor(1.1); }},
        {"action", 0, true, 3, [&action] { action.Resolve(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new promise for each case, since a resolved one would end the bubble at once. Both
        // lambdas hold the variable by reference and so see the new one.
        action = engine::Promise<void>();
        G().Speech("mentor", "welldone", c.timeout, c.withAction ? AlertAction([&action] { return action; }) : AlertAction{});
        RunFor(0.3);
        engine::GameObject* menu = engine::ui::Panels::Instance().CurrentSideMenu();
        ASSERT_NE(menu, nullptr);
        // Close plays the part of the tap; an ignored one leaves the alert running.
        menu->GetComponent<SpeechBubble>()->Close();
        Frames(1);
        if (c.openAfterTap < 0) {
            EXPECT_TRUE(!G().Alerts().Running()) << "a tap closes a bare bubble";
        } else {
            RunFor(c.openAfterTap - 0.1);
            EXPECT_FALSE(!G().Alerts().Running()) << "the tap was ignored";
            c.close();
            Frames(1);
            EXPECT_TRUE(!G().Alerts().Running());
        }
        RunFor(0.5);
    }
}

TEST_F(AlertQueueTest, ABubbleWhosePromiseIsAlreadySettledSaysSoAndChangesNothing) {
    StartWithEmptyQueue();
    G().Speech("mentor", "welldone", 1);
    RunFor(0.3);
    engine::GameObject* menu = engine::ui::Panels::Instance().CurrentSideMenu();
    ASSERT_NE(menu, nullptr);
    (*menu->GetComponent<SpeechBubble>()->Model())->promise.Resolve();  // closed another way
    // The bubble's one second ends in this span, at 0.3 + 1.2 = 1.5 s. Its own attempt to resolve
    // then meets a settled promise and logs a single line.
    RunFor(1.2);
    EXPECT_EQ(log.Count("--- CANT RESOLVE PROMISE"), 1);
}

// A boss chest and a level-up chest each open their own chest screen, one after the other.
TEST_F(AlertQueueTest, EachChestOpensItsOwnScreenInTurn) {
    StartWithEmptyQueue();
    ProfileData& p = Profile::Data();
    const double gems = p[EntityId::Gem];
    p.AddChest(GemChest(5));          // as a boss kill does
    // The level-up brings a splash as well as a chest, and the splash has to be clicked away
    // before the first chest screen can open.
    p.SetItem(EntityId::Exp, 95000);  // and a level-up
    RunFor(1);
    ASSERT_EQ(OpenPopup(), "NewLevelSplash");
    engine::ui::Panels::Instance().CurrentPopup()->GetComponent<NewLevelSplash>()->Click();
    RunFor(1);
    ASSERT_EQ(OpenPopup(), Gameplay::kChestPopup);
    // The gems are there while the popup is still open, so the credit does not wait for the player
    // to close it.
    EXPECT_EQ(p[EntityId::Gem], gems + 5);
    ASSERT_EQ(p.chests.size(), 1u);
    EXPECT_EQ(p.chests[0].type, ChestType::Huge) << "the level's chest waits its turn";
    CloseTopPopup();
    RunFor(1);
    EXPECT_EQ(OpenPopup(), Gameplay::kChestPopup);
    EXPECT_TRUE(p.chests.empty());
    CloseTopPopup();
    RunFor(1);
    EXPECT_EQ(OpenPopup(), "") << "each chest is shown once";
}

// A chest waits in the saved profile until its screen has credited it: quitting before that
// loses nothing, and once credited it is gone from the file too.
TEST_F(AlertQueueTest, AChestStaysSavedUntilItsScreenCreditsIt) {
    StartWithEmptyQueue();
    ProfileData& p = Profile::Data();
    AddPopup("Hold");
    ASSERT_TRUE(engine::ui::Panels::Instance().OpenPopup("Hold"));
    p.AddChest(GemChest(7));
    // Read after AddChest, so the later check for 7 more gems also fails if adding the chest had
    // already paid it out.
    const double gems = p[EntityId::Gem];
    RunFor(1);
    Profile::SaveLocalProfile();
    ASSERT_EQ(Saved().chests.size(), 1u) << "held back by the open popup, the chest is still saved";
    CloseTopPopup();
    RunFor(0.5);
    ASSERT_EQ(OpenPopup(), Gameplay::kChestPopup);
    EXPECT_EQ(p[EntityId::Gem], gems + 7);
    EXPECT_TRUE(p.chests.empty());
    // The test does not save again before this, so the game itself must have written the file
    // after crediting the chest.
    EXPECT_TRUE(Saved().chests.empty());
    EXPECT_EQ(Saved()[EntityId::Gem], gems + 7);
}

TEST_F(AlertQueueTest, AChestWhoseScreenCannotOpenStaysInTheProfile) {
    StartWithEmptyQueue();
    // The search includes inactive objects, because a popup that is not open may be inactive.
    engine.Destroy(engine.FindIncludingInactive(Gameplay::kChestPopup));
    Frames(1);
    Profile::Data().AddChest(GemChest(3));
    RunFor(2);
    EXPECT_EQ(Profile::Data().chests.size(), 1u);
    // Counts the error lines that name the chest popup. The bounds below leave room for one failed
    // attempt to be logged in two places, while a retry on each frame of the two seconds would go
    // far beyond them.
    const auto failures = std::count_if(log.lines.begin(), log.lines.end(), [](const auto& line) {
        return line.level == engine::log::Level::Error && line.text.find(Gameplay::kChestPopup) != std::string::npos;
    });
    EXPECT_GE(failures, 1);
    EXPECT_LE(failures, 2) << "offered once, not again and again";
}

}  // namespace
}  // namespace nf::test
