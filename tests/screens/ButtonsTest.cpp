// The throttled advertisement button, the lockable button with its popup, the attention mark
// and the resource counter.
#include <gtest/gtest.h>

#include "ScreensFixture.h"
#include "config/ConfigModule.h"
#include "platform/ui/Image.h"
#include "screens/AdButtonThrottled.h"
#include "screens/AttentionMark.h"
#include "screens/LockableButton.h"
#include "screens/LockedPopup.h"
#include "screens/ResourceBar.h"

namespace nf::test {
namespace {

// Builds small widgets by hand on the running game's canvas and checks what they show and send.
// The ad button reads a per-key time stamp from the profile: a press that ends in any way, even
// with no ad loaded, writes the stamp, and the button counts down from it. The lockable button
// compares the reached level with the feature's unlock level and either sends its event or opens
// the locked popup. The mark and the resource label follow profile writes. Start() comes first in
// each test, since the widgets hang under the game field's canvas.
constexpr const char* kKey = "engineUpgrade";

class ButtonsTest : public ScreensTest {
protected:
    // Wires the frame, the text and the grant counter before Populate() gives the button its key,
    // so the first refresh already finds its parts. The key ties the button to the same profile
    // entry that Stamp() reads.
    AdButtonThrottled& MakeAdButton() {
        engine::GameObject* node = engine.CreateUIObject("AdButton", &G().Field().canvas->gameObject());
        auto* frame = node->AddComponent<engine::ui::Image>();
        auto* button = node->AddComponent<AdButtonThrottled>();
        button->frame = frame;
        button->text = engine.CreateUIObject("Text", node)->AddComponent<engine::ui::RichText>();
        button->ok.AddListener([this] { ++granted; });
        button->Populate(std::string(kKey));
        return *button;
    }
    // A key that was never stamped reads as 0, which lies so far back that the wait counts as
    // over.
    double Stamp() const { return Profile::Data().lastTimeAdUpgrade.Get(kKey, 0.0); }
    static double Now() { return static_cast<double>(GameUtils::GetCurrentTimestamp()); }
    // The button refreshes each physics step; two frames hold at least one.
    void Step() { Frames(2); }
    // Computes the expected countdown from the stamp instead of a fixed text, for tests where the
    // clock may have moved since. With a latency of 1800 s, a stamp of 1000 and a present time of
    // 1010, 1790 s are left and the text ends in 00:29:50.
    std::string Waiting() const {
        const auto left = static_cast<std::int32_t>(Stamp() + Config::Data().adUpgradeLatency - Now());
        return "<sprite name=Time>" + Common::FormatTime(left);
    }

    int granted = 0;
};

TEST_F(ButtonsTest, AnUnusedAdButtonIsReadyAndSaysWhetherAVideoIsThere) {
    Start();
    AdButtonThrottled& b = MakeAdButton();
    SetAdReady(true);
    Step();
    EXPECT_EQ(b.text->text, "Watch");
    EXPECT_EQ(b.frame->color, engine::Color::White());
    SetAdReady(false);
    Step();
    EXPECT_EQ(b.text->text, "No video");
    EXPECT_EQ(b.frame->color, AdButtonThrottled::kNoAdFrame);
}

TEST_F(ButtonsTest, AWatchedAdGrantsStampsAndThenRefusesPressesForTheWholeWait) {
    Start();
    AdButtonThrottled& b = MakeAdButton();
    SetAdReady(true);
    b.Click();
    ASSERT_EQ(AdsShown(), 1);
    WatchAd();
    EXPECT_EQ(granted, 1);
    EXPECT_EQ(Played("buy"), 1);
    EXPECT_EQ(Stamp(), Now());
    Step();
    EXPECT_EQ(b.text->text, "<sprite name=Time>00:30:00");
    EXPECT_EQ(b.frame->color, engine::Color::White());
    // Another ad is made ready so that the refusal below can come from the running wait alone, not
    // from a lack of ads.
    SetAdReady(true);
    b.Click();
    EXPECT_EQ(Played("error"), 1);
    EXPECT_EQ(AdsShown(), 1);
    // The latency is 1800 s, as the 00:30:00 above shows. Advancing 1740 s leaves 60 s, shown as
    // 00:01:00, and the next 60 s bring the wait to its exact end, where the button must be ready
    // again.
    clock->Advance(Config::Data().adUpgradeLatency - 60);
    Step();
    EXPECT_EQ(b.text->text, "<sprite name=Time>00:01:00");
    clock->Advance(60);
    Step();
    EXPECT_EQ(b.text->text, "Watch");
}

TEST_F(ButtonsTest, AnAdClosedEarlyGrantsNothingButStillStartsTheWait) {
    Start();
    AdButtonThrottled& b = MakeAdButton();
    SetAdReady(true);
    b.Click();
    ASSERT_EQ(AdsShown(), 1);
    const double before = Now();
    CloseAdEarly();
    EXPECT_EQ(granted, 0);
    EXPECT_EQ(Played("buy"), 0);
    // The stamp is bounded from both sides rather than compared with one value, so the test does
    // not depend on the exact moment at which closing the ad writes it.
    EXPECT_GE(Stamp(), before);
    EXPECT_LE(Stamp(), Now());
    Step();
    EXPECT_EQ(b.text->text, Waiting());
}

TEST_F(ButtonsTest, AnAdThatIsNotLoadedGrantsNothingButStillStartsTheWait) {
    Start();
    AdButtonThrottled& b = MakeAdButton();
    // With no ad loaded the press shows nothing, yet the stamp is written and the full 30 minutes
    // begin.
    SetAdReady(false);
    b.Click();
    Step();
    EXPECT_EQ(granted, 0);
    EXPECT_EQ(AdsShown(), 0);
    EXPECT_EQ(Stamp(), Now());
    EXPECT_EQ(b.text->text, "<sprite name=Time>00:30:00");
}

class LockableTest : public ButtonsTest {
protected:
    // Leaves Populate() to the caller, so a test can set the player level first and then see the
    // icons chosen for it.
    LockableButton& MakeLockable(EntityId feature) {
        engine::GameObject* node = engine.CreateUIObject("Lockable", &G().Field().canvas->gameObject());
        auto* button = node->AddComponent<LockableButton>();
        button->lockedEntity = feature;
        button->lockedIcon = engine.CreateUIObject("Lock", node);
        button->originalIcon = engine.CreateUIObject("Icon", node);
        button->onAvailable.AddListener([this] { ++available; });
        return *button;
    }
    int available = 0;
};

TEST_F(LockableTest, ALockedFeatureSaysItsLevelInYellowAndOpensExactlyAtThatLevel) {
    Start();
    const std::int32_t unlock = Config::Data().entityUnlockLevel.Get(EntityId::Starport, 0);
    // An unlock level above 1 is needed so that one level below it is still a real player level.
    ASSERT_GT(unlock, 1);
    // Tests the edge from both sides: if the feature opens at level 10, level 9 must be refused
    // and level 10 must be let through.
    Profile::Data().levelReached = unlock - 1;
    LockableButton& b = MakeLockable(EntityId::Starport);
    b.Populate();
    EXPECT_TRUE(b.lockedIcon->activeSelf());
    EXPECT_FALSE(b.originalIcon->activeSelf());
    b.Click();
    EXPECT_EQ(available, 0);
    EXPECT_EQ(Played("error"), 1);
    ASSERT_EQ(Current(), &Screen(LockedPopup::kName));
    EXPECT_EQ(View<LockedPopup>(LockedPopup::kName).reasonText->text,
              "Opens at level <color=yellow>" + std::to_string(unlock) + "</color>");
    Press(LockedPopup::kName, "Close");
    EXPECT_EQ(Current(), nullptr);

    Profile::Data().levelReached = unlock;
    Profile::Data().UpdateAttentions();  // the bus message every lockable button follows
    // The icons swap without a second Populate(), so the change has come through the message
    // alone.
    EXPECT_FALSE(b.lockedIcon->activeSelf());
    EXPECT_TRUE(b.originalIcon->activeSelf());
    b.Click();
    EXPECT_EQ(available, 1);
    EXPECT_EQ(Current(), nullptr);
}

// The framework's own popup stack (a tool, a close button's Popup.Close) reaches the same
// screen: shown through the panels, holding the game, its view filled with the model.
TEST_F(LockableTest, ThePopupStackOpensAndClosesTheSameScreen) {
    Start();
    MenusModule::OpenPopup(LockedPopup::kName, std::int32_t{9});
    ASSERT_EQ(Current(), &Screen(LockedPopup::kName));
    EXPECT_TRUE(G().Paused());
    EXPECT_EQ(View<LockedPopup>(LockedPopup::kName).reasonText->text, "Opens at level <color=yellow>9</color>");
    MenusModule::ClosePopup();
    EXPECT_EQ(Current(), nullptr);
    MenusModule::OpenPopup(LockedPopup::kName, std::int32_t{9});
    // The second round leaves by the back key instead of ClosePopup(), so both ways of closing are
    // covered.
    Back();
    EXPECT_EQ(Current(), nullptr);
    // Current() is empty at once, but the closing transition needs time before the screen must be
    // inactive and the game running again.
    RunFor(0.3);
    EXPECT_FALSE(Screen(LockedPopup::kName).activeSelf());
    EXPECT_FALSE(G().Paused());
}

TEST_F(LockableTest, TheMarkFollowsItsAttentionPathAndTheBarItsResource) {
    Start();
    engine::GameObject* node = engine.CreateUIObject("Marked", &G().Field().canvas->gameObject());
    auto* mark = node->AddComponent<AttentionMark>();
    mark->mark = engine.CreateUIObject("Mark", node);
    mark->path = "constructor";
    auto* bar = node->AddComponent<ResourceBar>();
    bar->entity = EntityId::Gem;
    // The label is never handed to the bar. It is a child of the bar's node, and the bar has to
    // find it there by itself.
    auto* label = engine.CreateUIObject("Text", node)->AddComponent<engine::ui::RichText>();
    Profile::Data().SetItem(EntityId::Gem, 1500);
    Frames(1);
    EXPECT_EQ(label->text, "1.5K");
    // No frame runs between this write and the check, so the label must change within the
    // SetItem() call.
    Profile::Data().SetItem(EntityId::Gem, 7);
    EXPECT_EQ(label->text, "7");
    Profile::Data().SetItem(EntityId::Gold, 1e12);  // a constructor upgrade is now affordable
    Profile::Data().UpdateAttentions();
    // The first check ties the mark to the profile's own answer. The second pins that answer to
    // true, as two false values would also be equal.
    EXPECT_EQ(mark->mark->activeSelf(), Profile::Data().CheckAttention("constructor"));
    EXPECT_TRUE(mark->mark->activeSelf());
    Profile::Data().SetItem(EntityId::Gold, 0);
    Profile::Data().UpdateAttentions();
    EXPECT_FALSE(mark->mark->activeSelf());
}

// A mark keeps what it last looked up while the marks stay the same; a write that moves the
// marks shows at once, and a mark given another path looks again.
TEST_F(LockableTest, AMarkFollowsEachWriteAtOnceAndItsPathWhenGivenAnother) {
    Start();
    ProfileData& profile = Profile::Data();
    profile.SetItem(EntityId::Gold, 0);
    // An unwatched spaceport at exactly the unlock level makes the starport attention due from the
    // start, while zero gold keeps the constructor's mark off.
    profile.watchedSpaceport = false;
    profile.levelReached = Config::Data().entityUnlockLevel.Get(EntityId::Starport, 0);
    engine::GameObject* node = engine.CreateUIObject("Marked", &G().Field().canvas->gameObject());
    auto* mark = node->AddComponent<AttentionMark>();
    mark->mark = engine.CreateUIObject("Mark", node);
    mark->path = "constructor";
    Frames(1);
    ASSERT_FALSE(mark->mark->activeSelf());

    // UpdateAttentions() is not called here, unlike in the test above: the write itself has to
    // move the mark.
    profile.SetItem(EntityId::Gold, 1e12);
    EXPECT_TRUE(mark->mark->activeSelf());
    profile.SetItem(EntityId::Gold, 0);
    EXPECT_FALSE(mark->mark->activeSelf());

    mark->path = "starport";
    // Adding one Exp is a write that gives the mark an occasion to look again. Gold is back at 0,
    // so the constructor path would still answer false and the lit mark can only come from the new
    // path.
    profile.SetItem(EntityId::Exp, profile[EntityId::Exp] + 1);
    EXPECT_TRUE(mark->mark->activeSelf());
}

}  // namespace
}  // namespace nf::test
