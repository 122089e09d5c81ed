// The bot in front of popups on the real game scene: one that comes back again and again is
// answered every time, and one that no answer closes is left by the back key.
#include <gtest/gtest.h>

#include "../gameplay/SceneFixture.h"
#include "app/Autoplay.h"
#include "framework/BackAction.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "screens/BossPopup.h"

namespace nf::test {
namespace {

class AutoplayPopupTest : public SceneTest {
protected:
    ~AutoplayPopupTest() override { engine.RemoveSystem(&bot); }

    void StartWithBot() {
        StartPlaying();
        engine.AddSystem(&bot);
    }
    static engine::GameObject* Current() { return engine::ui::Panels::Instance().CurrentPopup(); }
    bool ClosedWithin(double seconds) {
        return RunUntil([] { return Current() == nullptr; }, seconds);
    }

    app::Autoplay bot{input};
};

TEST_F(AutoplayPopupTest, APopupThatComesBackIsAnsweredEachTime) {
    StartWithBot();
    Profile::Data().SetItem(EntityId::Gem, 0);  // the gem offer fails, so most showings end by closing
    for (int showing = 1; showing <= 6; ++showing) {
        SCOPED_TRACE(showing);
        ASSERT_TRUE(engine::ui::Panels::Instance().OpenPopup(BossPopup::kName));
        EXPECT_TRUE(ClosedWithin(10));
        Frames(1);  // shown again on the next frame, before anything else opens
    }
    EXPECT_EQ(bot.Tally().popupsLeft, 0);  // its own close button answered it
}

TEST_F(AutoplayPopupTest, APopupNoAnswerClosesIsLeftByTheBackKey) {
    StartWithBot();
    engine::GameObject* popup = AddPopup("StuckPopup");
    popup->transform().Stretch();
    popup->AddComponent<engine::ui::Image>();
    int useless = 0;
    engine::GameObject* offer = engine.CreateUIObject("ForGems", popup);
    offer->transform().anchoredPosition = {0, 400};  // off the centre, where the blind taps land
    offer->AddComponent<engine::ui::Image>();
    offer->AddComponent<engine::ui::Button>()->AddClickListener([&] { ++useless; });
    popup->AddComponent<BackAction>([] { engine::ui::Panels::Instance().ClosePopup(); });
    ASSERT_TRUE(engine::ui::Panels::Instance().OpenPopup("StuckPopup"));

    EXPECT_FALSE(ClosedWithin(3));  // it tries first
    EXPECT_EQ(useless, 2);
    EXPECT_TRUE(ClosedWithin(15));
    EXPECT_EQ(bot.Tally().popupsLeft, 1);
}

}  // namespace
}  // namespace nf::test
