// The bot in front of popups on the real game scene: one that comes back again and again is
// answered every time, one that no answer closes is left by the back key, and a spending
// screen is shopped from, cheapest first, then closed.
#include <gtest/gtest.h>

#include <array>

#include "../gameplay/SceneFixture.h"
#include "app/Autoplay.h"
#include "framework/BackAction.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "gameplay/ScreenNames.h"
#include "screens/BossPopup.h"
#include "screens/PriceButton.h"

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

    // A pressable picture under `parent`, `offset` reference pixels from its centre.
    engine::GameObject* ButtonNode(engine::GameObject* parent, const std::string& name, engine::Vec2 offset,
                                   std::function<void()> press) {
        engine::GameObject* node = engine.CreateUIObject(name, parent);
        node->transform().SetAnchoredPosition(offset);
        node->AddComponent<engine::ui::Image>();
        node->AddComponent<engine::ui::Button>()->AddClickListener(std::move(press));
        return node;
    }

    app::Autoplay bot{input};
};

// The weapons screen's shape: items in a list, one shared buy button for the selected one,
// and a close cross. Item prices double with each level; the last is out of reach.
struct FakeShop {
    static constexpr std::array<double, 3> kBase{10, 30, 1000};
    std::array<int, 3> levels{};
    int selected = 0;
    engine::Ref<PriceButton> upgrade;

    Resources PriceOf(int item) const { return {{EntityId::Gold, kBase[item] * (1 << levels[item])}}; }
    void Select(int item) {
        selected = item;
        upgrade->Populate(PriceOf(item));
    }
};

TEST_F(AutoplayPopupTest, ASpendingScreenIsShoppedCheapestFirstOneLevelPerItemAndRoundThenClosed) {
    StartWithBot();
    FakeShop shop;
    engine::GameObject* popup = AddPopup(screen::kWeaponShop);
    popup->transform().Stretch();
    popup->AddComponent<engine::ui::Image>();
    for (int item = 0; item < 3; ++item)
        ButtonNode(popup, "Thumb." + std::to_string(item), {-300.0f + 300.0f * item, 300}, [&shop, item] { shop.Select(item); });
    engine::GameObject* buy = ButtonNode(popup, "Upgrade", {0, -300}, [&shop] { shop.upgrade->Click(); });
    shop.upgrade = buy->AddComponent<PriceButton>();
    shop.upgrade->onOk.AddListener([&shop] {
        ++shop.levels[shop.selected];
        shop.Select(shop.selected);
    });
    shop.Select(0);
    ButtonNode(popup, "Close", {400, 700}, [] { engine::ui::Panels::Instance().ClosePopup(); });

    ASSERT_TRUE(RunUntil([] { return Current() != nullptr && Current()->name() == screen::kWeaponShop; },
                         app::Shopper::kEverySeconds + 30));
    Profile::Data().SetItem(EntityId::Gold, 100);  // what fighting earned so far does not count
    EXPECT_TRUE(ClosedWithin(30));
    // Round one buys 10 and 30, round two 20 (60 is too much), round three 40 leaves 0.
    EXPECT_EQ(shop.levels, (std::array<int, 3>{3, 1, 0}));
    EXPECT_DOUBLE_EQ(Profile::Data()[EntityId::Gold], 0);
    EXPECT_EQ(bot.Tally().bought.Get(screen::kWeaponShop, 0), 4);
}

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
    offer->transform().SetAnchoredPosition({0, 400});  // off the centre, where the blind taps land
    offer->AddComponent<engine::ui::Image>();
    offer->AddComponent<engine::ui::Button>()->AddClickListener([&] { ++useless; });
    popup->AddComponent<BackAction>([] { engine::ui::Panels::Instance().ClosePopup(); });
    ASSERT_TRUE(engine::ui::Panels::Instance().OpenPopup("StuckPopup"));

    EXPECT_FALSE(ClosedWithin(3));  // it tries first
    EXPECT_EQ(useless, 2);
    EXPECT_TRUE(ClosedWithin(15));
    EXPECT_EQ(bot.Tally().popupsLeft, 1);
}

// Rows with their own buttons (the quests screen's shape): a claim that pays is taken, one
// that changes nothing is tried once, a row's price that is refused is not pressed again.
TEST_F(AutoplayPopupTest, ClaimsComeFirstAndATapThatChangesNothingIsNotRepeated) {
    StartWithBot();
    engine::GameObject* popup = AddPopup(screen::kCenter);
    popup->transform().Stretch();
    popup->AddComponent<engine::ui::Image>();
    std::string order;  // p: the paying claim, d: the dead one, b: the refused price
    engine::GameObject* paying = engine.CreateUIObject("Quest.Merge", popup);
    engine::GameObject* claim = ButtonNode(paying, "Claim", {0, 300}, [&order] {
        order += 'p';
        ++Profile::Data().questLevels[EntityId::Merge];
    });
    claim->GetComponent<engine::ui::Button>()->AddClickListener([claim] { claim->SetActive(false); });
    ButtonNode(engine.CreateUIObject("Quest.Enemy", popup), "Claim", {0, 0}, [&order] { order += 'd'; });
    engine::GameObject* row = engine.CreateUIObject("Product.ship2", popup);
    ButtonNode(row, "Buy", {0, -300}, [&order] { order += 'b'; })->AddComponent<PriceButton>()->Populate(
        Resources{{EntityId::Gold, 1}});
    ButtonNode(popup, "Close", {400, 700}, [] { engine::ui::Panels::Instance().ClosePopup(); });

    const int before = Profile::Data().questLevels[EntityId::Merge];
    ASSERT_TRUE(RunUntil([] { return Current() != nullptr && Current()->name() == screen::kCenter; },
                         6 * app::Shopper::kEverySeconds));
    Profile::Data().SetItem(EntityId::Gold, 100);
    EXPECT_TRUE(ClosedWithin(30));
    EXPECT_EQ(Profile::Data().questLevels[EntityId::Merge], before + 1);
    EXPECT_EQ(order, "pdb");
    EXPECT_EQ(bot.Tally().bought.Get(screen::kCenter, 0), 1);
}

}  // namespace
}  // namespace nf::test
