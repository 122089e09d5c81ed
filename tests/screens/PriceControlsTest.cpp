// The price controls on the game screen: the price button's colours, purchase and bounce, the
// price row, and the cell progress.
#include <gtest/gtest.h>

#include "ScreensFixture.h"
#include "platform/ui/Image.h"
#include "platform/ui/SimpleAnimation.h"
#include "screens/CellProgress.h"
#include "screens/Price.h"
#include "screens/PriceButton.h"
#include "screens/PriceResource.h"

namespace nf::test {
namespace {

using engine::Color;

// The button tests treat these as the colours the scene gave the views, and expect exactly them
// back after an affordable Populate.
constexpr Color kSceneBackground{0.2f, 0.8f, 0.3f, 1};
constexpr Color kSceneText{1, 0.95f, 0.6f, 1};

class PriceControlsTest : public ScreensTest {
protected:
    // The pointers are borrowed: the components belong to the nodes under the field's canvas and
    // are good only as long as those nodes live.
    struct Parts {
        PriceButton* button;
        engine::ui::Image* image;
        engine::ui::RichText* text;
    };
    // Built as a scene builds one: the component first, its views given right after.
    Parts MakePriceButton() {
        engine::GameObject* node = engine.CreateUIObject("PriceButton", &G().Field().canvas->gameObject());
        auto* image = node->AddComponent<engine::ui::Image>();
        image->color = kSceneBackground;
        auto* text = engine.CreateUIObject("Text", node)->AddComponent<engine::ui::RichText>();
        text->color = kSceneText;
        // Both colours are already set here, but the button's image and text are still unset while
        // AddComponent runs. The button therefore cannot read the scene colours at that moment and
        // has to take them later, at the latest in its first Populate.
        auto* button = node->AddComponent<PriceButton>();
        button->image = image;
        button->text = text;
        return {button, image, text};
    }
    // Looks at direct children and their own active flag. childCount() alone would not do right
    // after a second Populate, because replaced entries can still hang under the node until a
    // frame has passed.
    static std::size_t ActiveChildren(const engine::GameObject& node) {
        std::size_t n = 0;
        for (const auto& child : node.children()) n += child->activeSelf() ? 1 : 0;
        return n;
    }
    // Replaces the balance instead of adding to it, so every case starts from the stated amount
    // whatever the previous one spent.
    static void SetGold(double gold) { Profile::Data().SetItem(EntityId::Gold, gold); }
};

TEST_F(PriceControlsTest, AGreyedButtonReturnsToExactlyTheSceneColoursCapturedOnce) {
    Start();
    SetGold(10);
    Parts b = MakePriceButton();
    const Resources price{{EntityId::Gold, 100}};
    // With 10 gold against a price of 100 the button turns grey before it has ever shown its scene
    // colours. They must be captured before the grey is applied, or the affordable Populate below
    // would bring back grey.
    b.button->Populate(price);  // first populate while unaffordable
    EXPECT_EQ(b.image->color, PriceButton::kGreyBackground);
    EXPECT_EQ(b.text->color, PriceButton::kGreyText);
    EXPECT_EQ(b.text->text, "<sprite name=Gold>100");
    SetGold(100);
    b.button->Populate(price);
    EXPECT_EQ(b.image->color, kSceneBackground);
    EXPECT_EQ(b.text->color, kSceneText);
    // A later colour change is not captured again.
    b.image->color = Color{0, 0, 1, 1};
    // The blue set above is overwritten by the colours from the first Populate; a second capture
    // would have kept the blue.
    b.button->Populate(price);
    EXPECT_EQ(b.image->color, kSceneBackground);
}

TEST_F(PriceControlsTest, AnEmptyPriceIsBlankAffordableAndBuysForNothing) {
    Start();
    SetGold(0);
    Parts b = MakePriceButton();
    int ok = 0;
    b.button->onOk.AddListener([&ok] { ++ok; });
    // Nothing is asked for, so even a balance of 0 covers it: the button keeps its scene colours,
    // and the click still calls the listener and plays the buy sound.
    b.button->Populate(Resources{});
    EXPECT_EQ(b.text->text, "");
    EXPECT_EQ(b.image->color, kSceneBackground);
    b.button->Click();
    EXPECT_EQ(ok, 1);
    EXPECT_EQ(Played("buy"), 1);
    EXPECT_EQ(Profile::Data()[EntityId::Gold], 0);
}

TEST_F(PriceControlsTest, APressSpendsOnlyWhatIsAffordableAndTellsWhichWay) {
    struct Case {
        const char* name;
        double gold;
        bool listensForOk;
        double goldAfter;
        int ok, notEnough, buySounds, errorSounds;
    };
    // At a price of 100, a balance of 99 is refused and left untouched, while 150 drops to 50. The
    // last row still pays the 100 but plays no sound: the buy sound depends on somebody listening
    // to onOk, the payment does not.
    const Case cases[] = {
        {"not enough", 99, true, 99, 0, 1, 0, 1},
        {"enough", 150, true, 50, 1, 0, 1, 0},
        {"enough, nobody listening", 150, false, 50, 0, 0, 0, 0},
    };
    Start();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sounds.clear();
        SetGold(c.gold);
        Parts b = MakePriceButton();
        // The listeners below hold these counters by reference, so they may not be called after
        // this pass. A new button per case sees to that, since each click goes to the button made
        // in the same pass.
        int ok = 0, notEnough = 0;
        if (c.listensForOk) b.button->onOk.AddListener([&ok] { ++ok; });
        b.button->onNotEnough.AddListener([&notEnough] { ++notEnough; });
        b.button->Populate(Resources{{EntityId::Gold, 100}});
        b.button->Click();
        EXPECT_EQ(Profile::Data()[EntityId::Gold], c.goldAfter);
        EXPECT_EQ(ok, c.ok);
        EXPECT_EQ(notEnough, c.notEnough);
        EXPECT_EQ(Played("buy"), c.buySounds);
        EXPECT_EQ(Played("error"), c.errorSounds);
        RunFor(0.2);  // past the sound's repeat guard
    }
}

TEST_F(PriceControlsTest, TheBounceRunsOnlyWhileAffordableAndWanted) {
    struct Case {
        double gold;
        bool needBounce;
        bool playing;
    };
    Start();
    // The first row meets both conditions; each of the others drops one of them, 100 gold without
    // the wish to bounce and 10 gold with it.
    for (const Case& c : {Case{100, true, true}, Case{100, false, false}, Case{10, true, false}}) {
        SCOPED_TRACE(std::to_string(c.gold) + (c.needBounce ? " bounce" : " still"));
        SetGold(c.gold);
        Parts b = MakePriceButton();
        auto* anim = b.button->gameObject().AddComponent<engine::ui::SimpleAnimation>();
        anim->AddClip({PriceButton::kBounceClip, true, {}, {{0, {1, 1, 1}}, {0.5f, {1.1f, 1.1f, 1}}}, {}, {}});
        anim->Play(PriceButton::kBounceClip);  // a bounce left over from before
        b.button->anim = anim;
        b.button->needBounce = c.needBounce;
        // The clip is already playing at this point, so the two false rows show that Populate
        // stops a running bounce, not merely that it starts none.
        b.button->Populate(Resources{{EntityId::Gold, 100}});
        EXPECT_EQ(anim->IsPlaying(PriceButton::kBounceClip), c.playing);
    }
}

TEST_F(PriceControlsTest, APriceRowShowsEachEntryAndTimeAsADurationAndRepopulatesCleanly) {
    Start();
    engine::GameObject* row = engine.CreateUIObject("Price", &G().Field().canvas->gameObject());
    row->AddComponent<engine::ui::FlowLayoutGroup>();
    auto* price = row->AddComponent<Price>();
    // The row calls this factory for an entry and hands itself over as the parent. The text sits
    // on a child node, so the view has to be given its pointer by hand.
    price->priceResourceTemplate = [](engine::Engine& e, engine::GameObject* parent) {
        engine::GameObject* entry = e.CreateUIObject("Entry", parent);
        auto* view = entry->AddComponent<PriceResource>();
        view->text = e.CreateUIObject("Amount", entry)->AddComponent<engine::ui::RichText>();
        return entry;
    };
    price->Populate(Resources{{EntityId::Gold, 1500}, {EntityId::Gem, 3}, {EntityId::Time, 3725.9}});
    // The second price drops the gems, so an entry left from the first call would show up as a
    // third active child. The time is in seconds: 3725.9 is 3600 + 2 * 60 + 5.9, and the fraction
    // is cut, giving "1h 2m 5s".
    price->Populate(Resources{{EntityId::Gold, 1500}, {EntityId::Time, 3725.9}});
    // Checked before any frame has run: the replaced entries must be inactive at once, although
    // they leave the child list only later.
    ASSERT_EQ(ActiveChildren(*row), 2u);
    std::vector<std::string> texts;
    for (const auto& child : row->children())
        if (child->activeSelf()) texts.push_back(child->GetComponent<PriceResource>()->text->text);
    EXPECT_EQ(texts, (std::vector<std::string>{"1.5K", "1h 2m 5s"}));
    Frames(1);
    EXPECT_EQ(row->childCount(), 2u);  // the first row's entries are gone
}

TEST_F(PriceControlsTest, CellProgressColoursTheFilledCellsThenTheEmptyOnes) {
    const Color on{0.2f, 1, 0.4f, 1}, off{0, 0, 0, 0.5f};
    struct Case {
        std::int32_t max, current;
        int filled, empty;
    };
    Start();
    engine::GameObject* node = engine.CreateUIObject("Cells", &G().Field().canvas->gameObject());
    auto* cells = node->AddComponent<CellProgress>();
    cells->itemTemplate = [](engine::Engine& e, engine::GameObject* parent) {
        engine::GameObject* cell = e.CreateUIObject("Cell", parent);
        cell->AddComponent<engine::ui::Image>();
        return cell;
    };
    // The filled count is current held between 0 and max: 2 of 5 gives 2 and 3, 7 of 3 stops at 3
    // filled, and -1 of 4 gives 4 empty ones. A max of 0 shows no cells even with current at 3.
    for (const Case& c : {Case{5, 2, 2, 3}, Case{0, 3, 0, 0}, Case{3, 7, 3, 0}, Case{4, -1, 0, 4}}) {
        SCOPED_TRACE(std::to_string(c.max) + "/" + std::to_string(c.current));
        cells->Populate(CellProgressModel{c.max, c.current, on, off});
        // Order matters in the comparison, so the list is built as the cells should stand: all
        // filled ones first, the empty ones after them.
        std::vector<Color> expected(static_cast<std::size_t>(c.filled), on);
        expected.insert(expected.end(), static_cast<std::size_t>(c.empty), off);
        std::vector<Color> shown;
        for (const auto& child : node->children())
            if (child->activeSelf()) shown.push_back(child->GetComponent<engine::ui::Image>()->color);
        EXPECT_EQ(shown, expected);
        Frames(1);
    }
}

TEST_F(PriceControlsTest, ACellWithoutAnImageStillCountsAndTheDefaultsAreWhiteAndHalfBlack) {
    Start();
    engine::GameObject* node = engine.CreateUIObject("Cells", &G().Field().canvas->gameObject());
    auto* cells = node->AddComponent<CellProgress>();
    int made = 0;
    cells->itemTemplate = [&made](engine::Engine& e, engine::GameObject* parent) {
        engine::GameObject* cell = e.CreateUIObject("Cell", parent);
        // The counter is compared before it is raised, so of the three cells the one at index 1
        // gets an image. The cells at 0 and 2 have nothing to colour and must neither crash
        // Populate nor be left out.
        if (made++ == 1) cell->AddComponent<engine::ui::Image>();
        return cell;
    };
    CellProgressModel model;
    model.max = 3;
    model.current = 1;
    cells->Populate(model);
    ASSERT_EQ(node->childCount(), 3u);
    // With current at 1, index 1 is the first empty cell and shows the default for empty ones. The
    // filled cell at index 0 has no image, so the default for filled cells is read from the model
    // instead.
    EXPECT_EQ(node->GetChild(1)->GetComponent<engine::ui::Image>()->color, (Color{0, 0, 0, 0.5f}));
    EXPECT_EQ(model.active, Color::White());
}

}  // namespace
}  // namespace nf::test
