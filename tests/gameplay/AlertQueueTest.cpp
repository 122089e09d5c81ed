#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <string>
#include <vector>

#include "SceneFixture.h"

namespace nf::test {
namespace {

// Stands in for the chest screen: credits the chest it is opened with, as the real one does.
class CreditingChestView : public Common {
public:
    static inline std::vector<Chest> opened;
    void Populate() override {
        const Chest chest = std::any_cast<Chest>(GetModelObject());
        Profile::Data().AddResources(chest.content);
        opened.push_back(chest);
    }
};

class AlertQueueTest : public SceneTest {
protected:
    void SetUp() override { CreditingChestView::opened.clear(); }

    void StartWithChestScreen() {
        StartPlaying();
        G().alerts.clear();
        AddPopup(Gameplay::kChestPopup)->AddComponent<CreditingChestView>();
    }
    static Chest GemChest(double gems) { return Chest{ChestType::Light, Resources{{EntityId::Gem, gems}}}; }
    void CloseTopPopup() {
        engine::ui::Panels::Instance().ClosePopup();
        Frames(1);
    }
};

TEST_F(AlertQueueTest, AlertsRunOneAfterAnotherAndWaitForOpenPopups) {
    StartPlaying();
    G().alerts.clear();
    std::vector<std::string> started;
    engine::Promise<void> first;
    G().AddCustomAlert([&] { started.push_back("first"); return first; });
    G().AddCustomAlert([&] { started.push_back("second"); return engine::Promise<void>::Resolved(); });
    RunFor(1);
    EXPECT_EQ(started, std::vector<std::string>{"first"}) << "the second waits for the first's promise";
    AddPopup("Hold");
    ASSERT_TRUE(engine::ui::Panels::Instance().OpenPopup("Hold"));
    first.Resolve();
    RunFor(1);
    EXPECT_EQ(started.size(), 1u) << "an open popup holds the queue";
    CloseTopPopup();
    RunFor(0.25);
    EXPECT_EQ(started, (std::vector<std::string>{"first", "second"}));
}

TEST_F(AlertQueueTest, ARejectedAlertIsLoggedAndTheQueueGoesOn) {
    StartPlaying();
    G().alerts.clear();
    bool second = false;
    G().AddCustomAlert([] { return engine::Promise<void>::Rejected(std::make_exception_ptr(std::runtime_error("boom"))); });
    G().AddCustomAlert([&] { second = true; return engine::Promise<void>::Resolved(); });
    RunFor(0.5);
    EXPECT_TRUE(second);
    EXPECT_TRUE(log.HasErrorContaining("boom"));
}

// A boss chest and a level-up chest each open their own chest screen, one after the other.
TEST_F(AlertQueueTest, EachChestOpensItsOwnScreenInTurn) {
    StartWithChestScreen();
    ProfileData& p = Profile::Data();
    p.GetNextChest();  // as a boss kill does
    p.SetItem(EntityId::Exp, 95000);  // and a level-up
    RunFor(1);
    ASSERT_EQ(CreditingChestView::opened.size(), 1u);
    CloseTopPopup();
    RunFor(1);  // the level-up splash is missing here: its alert fails and the queue goes on
    ASSERT_EQ(CreditingChestView::opened.size(), 2u);
    EXPECT_EQ(CreditingChestView::opened[1].type, ChestType::Huge);
    CloseTopPopup();
    RunFor(1);
    EXPECT_EQ(CreditingChestView::opened.size(), 2u) << "each chest is shown once";
    EXPECT_TRUE(p.chests.empty());
}

// A chest waits in the saved profile until its screen has credited it: quitting before that
// loses nothing, and once credited it is gone from the file too.
TEST_F(AlertQueueTest, AChestStaysSavedUntilItsScreenCreditsIt) {
    StartWithChestScreen();
    ProfileData& p = Profile::Data();
    AddPopup("Hold");
    ASSERT_TRUE(engine::ui::Panels::Instance().OpenPopup("Hold"));
    p.AddChest(GemChest(7));
    const double gems = p[EntityId::Gem];
    RunFor(1);
    Profile::SaveLocalProfile();
    ASSERT_EQ(Saved().chests.size(), 1u) << "held back by the open popup, the chest is still saved";
    CloseTopPopup();
    RunFor(0.5);
    ASSERT_EQ(CreditingChestView::opened.size(), 1u);
    EXPECT_EQ(p[EntityId::Gem], gems + 7);
    EXPECT_TRUE(p.chests.empty());
    EXPECT_TRUE(Saved().chests.empty());
    EXPECT_EQ(Saved()[EntityId::Gem], gems + 7);
}

TEST_F(AlertQueueTest, AChestWhoseScreenCannotOpenStaysInTheProfile) {
    StartPlaying();  // no chest screen in this scene
    G().alerts.clear();
    Profile::Data().AddChest(GemChest(3));
    RunFor(2);
    EXPECT_EQ(Profile::Data().chests.size(), 1u);
    const auto failures = std::count_if(log.lines.begin(), log.lines.end(), [](const auto& line) {
        return line.level == engine::log::Level::Error && line.text.find(Gameplay::kChestPopup) != std::string::npos;
    });
    EXPECT_GE(failures, 1);
    EXPECT_LE(failures, 2) << "offered once, not again and again";
}

}  // namespace
}  // namespace nf::test
