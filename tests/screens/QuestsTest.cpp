// The quests screen: rows by progress, claims through the reward popover, the next level.
#include <gtest/gtest.h>

#include "ScreensFixture.h"
#include "config/ConfigModule.h"
#include "platform/ui/Slider.h"
#include "screens/CenterPopup.h"
#include "screens/Price.h"
#include "screens/RewardPopover.h"

namespace nf::test {
namespace {

class QuestsTest : public ScreensTest {
protected:
    CenterPopup& Quests() { return View<CenterPopup>(CenterPopup::kName); }
    // Goes through the button a player would press. A failed ASSERT here ends this helper but not
    // the calling test, which then runs on without the screen.
    void OpenQuests() {
        Press(*G().gameObject().engine().FindIncludingInactive("Center"));
        ASSERT_EQ(Current(), &Screen(CenterPopup::kName));
    }
    // The rows on screen, top first.
    std::vector<QuestThumb*> Rows() {
        std::vector<QuestThumb*> rows;
        for (const auto& child : Quests().list->children())
            if (auto* thumb = child->activeSelf() ? child->GetComponent<QuestThumb>() : nullptr) rows.push_back(thumb);
        return rows;
    }
    std::vector<std::string> Order() {
        std::vector<std::string> names;
        for (QuestThumb* row : Rows()) names.push_back(row->gameObject().name());
        return names;
    }
    // Finds the row by its node name, not by position, so it works whatever the sorting. A missing
    // row throws with its name instead of returning null.
    QuestThumb& Row(EntityId quest) {
        for (QuestThumb* row : Rows())
            if (row->gameObject().name() == QuestThumb::RowName(quest)) return *row;
        throw std::logic_error("no row " + QuestThumb::RowName(quest));
    }
    RewardPopover& Popover() { return *G().rewardPopover->GetComponent<RewardPopover>(); }
};

TEST_F(QuestsTest, TheCenterButtonListsEveryQuestMostAdvancedFirstWithItsTargetAndReward) {
    Start();
    ProfileData& p = Profile::Data();
    p.RegisterStatistics(EntityId::Boss, 4);    // 80 %
    p.RegisterStatistics(EntityId::Merge, 14);  // 140 %
    p.RegisterStatistics(EntityId::Enemy, 3);   // 30 %
    OpenQuests();
    ASSERT_EQ(Rows().size(), Config::Data().quests.size());
    const std::vector<std::string> order = Order();
    // The test registers progress for these three quests alone, so the order of the rest is left
    // open. By share of the target they stand at 1.4, 0.8 and 0.3.
    const std::vector<std::string> top(order.begin(), order.begin() + 3);
    EXPECT_EQ(top, (std::vector<std::string>{"Quest.Merge", "Quest.Boss", "Quest.Enemy"}));

    QuestThumb& merge = Row(EntityId::Merge);
    EXPECT_EQ(merge.title->text, "Merge <color=yellow>10</color>");
    EXPECT_EQ(merge.sliderText->text, "14 / 10");
    // The bar stops at full, while the text beside it keeps the real count of 14 out of 10.
    EXPECT_FLOAT_EQ(merge.slider->value(), 1);
    EXPECT_EQ(std::any_cast<Resources>(merge.reward->GetModelObject()),
              (Resources{{EntityId::Gold, 1500}, {EntityId::Part, 8}}));
    EXPECT_EQ(Row(EntityId::Boss).sliderText->text, "4 / 5");
    EXPECT_FLOAT_EQ(Row(EntityId::Boss).slider->value(), 0.8f);
}

TEST_F(QuestsTest, TheClaimButtonShowsExactlyFromTheTarget) {
    const struct {
        double merges;
        bool shown;
    } cases[] = {{9, false}, {10, true}, {11, true}};
    Start();
    OpenQuests();
    for (const auto& c : cases) {
        // Set replaces the count, so the cases do not add up. The target is 10: 9 hides the
        // button, and 10 itself is already enough.
        Profile::Data().questStatistics.Set(EntityId::Merge, c.merges);
        // The statistic was changed behind the screen's back, so the list is rebuilt by hand
        // before the row is looked up again.
        Quests().Populate();
        Frames(1);
        EXPECT_EQ(Row(EntityId::Merge).button->activeSelf(), c.shown) << c.merges;
    }
}

TEST_F(QuestsTest, AClaimShowsTheRewardRaisesTheLevelAndReSortsTheList) {
    Start();
    ProfileData& p = Profile::Data();
    p.RegisterStatistics(EntityId::Merge, 14);
    p.RegisterStatistics(EntityId::Boss, 4);
    OpenQuests();
    ASSERT_EQ(Order().front(), "Quest.Merge");
    // Called directly because the button of an unfinished quest is hidden and cannot be tapped.
    // Boss stands at 4 of 5, so the row itself has to refuse.
    Row(EntityId::Boss).Reward();  // not complete: nothing
    EXPECT_FALSE(G().rewardPopover->activeInHierarchy());

    Press(*Row(EntityId::Merge).button);
    ASSERT_TRUE(G().rewardPopover->activeInHierarchy());
    EXPECT_EQ(Popover().Reward().Get(EntityId::Gold), 1500);
    EXPECT_EQ(AnalyticsEvents().back(), "QuestReward");
    Frames(1);
    // The claim takes the reached target off the count, 14 - 10 = 4, and the next level asks for
    // 20. Merge falls to 0.2 of its target and drops behind Boss at 0.8.
    EXPECT_EQ(Order().front(), "Quest.Boss") << "Merge is at 4 of 20 now";
    EXPECT_EQ(Row(EntityId::Merge).sliderText->text, "4 / 20");
    EXPECT_FALSE(Row(EntityId::Merge).button->activeSelf());
    // The level has already risen here, while the reward popover is still waiting for its own
    // Claim.
    EXPECT_EQ(p.GetQuestLevel(EntityId::Merge), 2);

    Press(*G().rewardPopover->FindChild("Claim"));
    EXPECT_EQ(Held(EntityId::Gold), 1500);
    EXPECT_EQ(Current(), &Screen(CenterPopup::kName)) << "the quests stay open behind the reward";
}

TEST_F(QuestsTest, TheListScrollsByAFingerDragEvenFromAProgressBarAndByTheWheel) {
    Start();
    OpenQuests();
    // Gives the opening time to finish, so that the position taken below is one at rest.
    RunFor(0.5);
    const engine::GameObject& content = *Quests().list;
    const float before = content.transform().anchoredPosition().y;
    // The finger starts on the third row's progress bar, which could keep the drag for itself; the
    // list has to scroll all the same.
    const engine::Vec2 from = engine::ui::ScreenCenterOf(Rows()[2]->slider->gameObject());
    input.InjectPointerDown(0, from);
    Frames(1);
    // Ten steps of 40 with a frame after each make a drag of 400 rather than one jump. The check
    // asks for more than 300 of it, not for an exact distance.
    for (int i = 1; i <= 10; ++i) {
        input.InjectPointerMove(0, from + engine::Vec2{0, 40.0f * static_cast<float>(i)});
        Frames(1);
    }
    input.InjectPointerUp(0, from + engine::Vec2{0, 400});
    RunFor(1);
    EXPECT_GT(content.transform().anchoredPosition().y, before + 300) << "moved up with the finger";
    EXPECT_FALSE(G().rewardPopover->activeInHierarchy()) << "a drag is no press";

    input.InjectScroll(from, {0, 30});  // the wheel turned up, back to the first quest
    Frames(2);
    // Landing exactly on the starting position shows that the wheel stops at the top of the list
    // and does not run past it.
    EXPECT_FLOAT_EQ(content.transform().anchoredPosition().y, before);
}

TEST_F(QuestsTest, TheCrossAndTheBackKeyCloseTheScreen) {
    Start();
    // The second pass opens the screen again, so closing by the cross must also leave it fit to be
    // reopened.
    for (bool cross : {true, false}) {
        OpenQuests();
        if (cross) Press(CenterPopup::kName, "Close");
        else Back();
        RunFor(0.6);
        EXPECT_EQ(Current(), nullptr) << (cross ? "cross" : "back");
    }
}

}  // namespace
}  // namespace nf::test
