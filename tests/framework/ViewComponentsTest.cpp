// Anchors, fitted images, greyed-out subtrees and fading blocks.
#include <vector>

#include "ViewFixture.h"
#include "framework/Anchor.h"
#include "framework/FitImage.h"
#include "framework/Grayscalable.h"
#include "framework/ImageBlock.h"
#include "platform/ui/Grayscale.h"
#include "platform/ui/RichText.h"

namespace nf::test {
namespace {

// ---- Anchor ------------------------------------------------------------------------------

class AnchorTest : public FrameworkTest {
protected:
    // The registry of names outlives a single test, and the first holder of a name keeps it, so
    // names left by one test would block the next. It is cleared on both sides.
    AnchorTest() { Anchor::ResetAnchors(); }
    ~AnchorTest() override { Anchor::ResetAnchors(); }
    engine::GameObject* Anchored(const std::string& object, const std::string& name) {
        engine::GameObject* node = engine.CreateObject(object);
        node->AddComponent<Anchor>(name);
        return node;
    }
};

// A later node of the same name is ignored, not queued. After a reset it is not found by itself
// either: it has to set its name again, and that registers it even though the name is unchanged.
TEST_F(AnchorTest, TheFirstNodeOfANameKeepsItUntilTheRegistryIsReset) {
    engine::GameObject* first = Anchored("GoldTarget", "gold");
    engine::GameObject* second = Anchored("OtherGoldTarget", "gold");
    EXPECT_EQ(Anchor::Locate("gold"), first);

    Anchor::ResetAnchors();
    EXPECT_EQ(Anchor::Locate("gold"), nullptr);
    second->GetComponent<Anchor>()->SetAnchor("gold");
    EXPECT_EQ(Anchor::Locate("gold"), second);
}

// The empty string means no name, so it must not become a key that Locate("") could find. An
// anchor that began without a name can still take one later.
TEST_F(AnchorTest, EmptyAndUnknownNamesLocateNothing) {
    auto* unnamed = engine.CreateObject("Unnamed")->AddComponent<Anchor>();
    EXPECT_EQ(Anchor::Locate(""), nullptr);
    EXPECT_EQ(Anchor::Locate("gems"), nullptr);

    unnamed->SetAnchor("");  // keeps no name and registers nothing
    EXPECT_EQ(Anchor::Locate(""), nullptr);
    unnamed->SetAnchor("gems");
    EXPECT_EQ(unnamed->anchor, "gems");
    EXPECT_EQ(Anchor::Locate("gems"), &unnamed->gameObject());
}

// Locate must answer null here and not hand out a pointer to the destroyed node.
TEST_F(AnchorTest, ADestroyedNodeLocatesAsNone) {
    engine::GameObject* node = Anchored("ChestTarget", "chest");
    engine.Destroy(node);
    Frames(1);
    EXPECT_EQ(Anchor::Locate("chest"), nullptr);
}

// ---- FitImage ----------------------------------------------------------------------------

class FitImageTest : public ViewTest {
protected:
    FitImage* MakeFit(engine::Vec2 bounds, bool useOwnSize = false) {
        engine::GameObject* object = engine.CreateUIObject("Thumb", canvas);
        // A starting size that matches none of the expected ones, so an untouched transform shows
        // up in the checks.
        object->transform().SetSizeDelta({1, 1});
        object->AddComponent<engine::ui::Image>();
        auto* fit = object->AddComponent<FitImage>();
        fit->bounds = bounds;
        fit->useOwnSize = useOwnSize;
        return fit;
    }
};

// The size is the picture's times the smaller of the two box-to-picture ratios. For 200x100 in
// 100x100 these are 0.5 and 1, giving 100x50. The ratio may exceed 1: 40x20 grows 7.5 times to
// fill 300x150.
TEST_F(FitImageTest, ThePictureFillsTheBoxOnOneAxisAndKeepsItsAspect) {
    struct Case {
        engine::Vec2 bounds;
        int width, height;
        bool useOwnSize;
        engine::Vec2 size;
    };
    const std::vector<Case> cases = {
        {{100, 100}, 200, 100, false, {100, 50}},
        {{100, 100}, 100, 200, false, {50, 100}},
        {{200, 100}, 100, 100, false, {100, 100}},
        {{100, 200}, 100, 100, false, {100, 100}},
        {{300, 150}, 40, 20, false, {300, 150}},  // same aspect: the whole box
        {{100, 100}, 200, 100, true, {200, 100}},  // own size: the picture's pixels
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " in " << c.bounds.x << "x" << c.bounds.y);
        FitImage* fit = MakeFit(c.bounds, c.useOwnSize);
        fit->SetSprite(SpriteOf(c.width, c.height));
        EXPECT_EQ(fit->sprite(), fit->Image()->sprite);
        EXPECT_FLOAT_EQ(fit->transform().size().x, c.size.x);
        EXPECT_FLOAT_EQ(fit->transform().size().y, c.size.y);
    }
}

// A 300x100 picture in a 400x400 box grows by 4/3 to 400 by 133.3. The canvas is drawn at half
// size, so the quad measures 200 by 66.7.
TEST_F(FitImageTest, TheFittedSizeIsWhatIsDrawn) {
    FitImage* fit = MakeFit({400, 400});
    fit->SetSprite(SpriteOf(300, 100));
    Frames(1);
    ASSERT_EQ(renderer.quads.size(), 1u);
    const engine::Rect drawn = BoundsOf(renderer.quads[0].corners);
    EXPECT_NEAR(drawn.width, 400 * 0.5f, 0.01);
    EXPECT_NEAR(drawn.height, 400.0f / 3 * 0.5f, 0.01);
}

// Without a sprite there is no aspect to fit, and without an image there is nowhere to put a
// sprite. Both cases must leave the size alone and not crash: 1x1 as set by MakeFit, 100x100 as
// the bare object was created.
TEST_F(FitImageTest, WithoutSpriteOrImageNothingChanges) {
    FitImage* fit = MakeFit({100, 100});
    fit->Fit();
    EXPECT_EQ(fit->transform().size(), (engine::Vec2{1, 1}));

    auto* bare = engine.CreateUIObject("Bare", canvas)->AddComponent<FitImage>();
    EXPECT_EQ(bare->Image(), nullptr);
    EXPECT_EQ(bare->sprite(), nullptr);
    bare->SetSprite(SpriteOf(10, 10));
    EXPECT_EQ(bare->transform().size(), (engine::Vec2{100, 100}));
}

// ---- Grayscalable ------------------------------------------------------------------------

class GrayscalableTest : public ViewTest {
protected:
    // The thumbnail is built inactive and activated last, so both effects are in place when the
    // component starts. The child stays inactive for the whole test, which checks that effects on
    // hidden nodes are gathered too.
    GrayscalableTest() {
        engine::GameObject* thumb = Box("Thumb", nullptr, false);
        thumb->AddComponent<engine::ui::Grayscale>();
        engine::GameObject* hiddenChild = Box("Lock", thumb, false);
        hiddenChild->AddComponent<engine::ui::Grayscale>();
        gray = thumb->AddComponent<Grayscalable>();
        thumb->SetActive(true);
    }
    // The grayscale and the number of quads the thumbnail is drawn with.
    std::pair<float, std::size_t> Drawn() {
        Frames(1);
        // -1 stands for nothing drawn, so an empty frame cannot pass for the normal look, 0, or
        // the grey one, 1.
        return {renderer.quads.empty() ? -1.0f : renderer.quads[0].options.grayscale, renderer.quads.size()};
    }
    Grayscalable* gray = nullptr;
};

TEST_F(GrayscalableTest, EveryEffectBelowStartsAtTheNormalLook) {
    // Two includes the inactive child; the loops below would pass without checking anything if the
    // list were empty.
    ASSERT_EQ(gray->images.size(), 2u);
    for (const auto& effect : gray->images) {
        EXPECT_EQ(effect->effectFactor, 0);
        EXPECT_EQ(effect->blurFactor, 0);
    }
    // A single quad: the hidden child is not drawn, and without blur there are no extra copies.
    EXPECT_EQ(Drawn(), (std::pair<float, std::size_t>{0, 1}));
}

// Both factors move together, and switching back must return to exactly one quad, with no blur
// copies left over.
TEST_F(GrayscalableTest, GreyTurnsEveryEffectGreyAndBlurredAndBack) {
    gray->SetGrayscale(true);
    EXPECT_TRUE(gray->grayscale());
    for (const auto& effect : gray->images) {
        EXPECT_EQ(effect->effectFactor, 1);
        EXPECT_EQ(effect->blurFactor, 1);
    }
    const auto [grey, quads] = Drawn();
    EXPECT_EQ(grey, 1);
    EXPECT_GT(quads, 1u);  // blurred: softened by offset copies

    gray->SetGrayscale(false);
    for (const auto& effect : gray->images) EXPECT_EQ(effect->blurFactor, 0);
    EXPECT_EQ(Drawn(), (std::pair<float, std::size_t>{0, 1}));
}

// The state is remembered even when there is nothing to apply it to, so readers of the flag get
// what was last set.
TEST_F(GrayscalableTest, ASubtreeWithoutEffectsHasNothingToGrey) {
    auto* plain = Box("Plain")->AddComponent<Grayscalable>();
    EXPECT_TRUE(plain->images.empty());
    plain->SetGrayscale(true);
    EXPECT_TRUE(plain->grayscale());
}

// ---- ImageBlock --------------------------------------------------------------------------

class ImageBlockTest : public ViewTest {
protected:
    static constexpr double kStep = 0.02;  // one physics step

    // The parts are assembled under an inactive root so that the block starts with image and label
    // both present. The label itself stays inactive and must still be gathered. The colours differ
    // in each channel, so a fade that overwrote more than the alpha would be seen.
    ImageBlockTest() {
        engine::GameObject* root = Box("Banner", nullptr, false);
        image = root->GetComponent<engine::ui::Image>();
        image->color = {1, 0.5f, 0.25f, 1};
        engine::GameObject* labelObject = engine.CreateUIObject("Label", root);
        labelObject->SetActive(false);
        label = labelObject->AddComponent<engine::ui::RichText>("Boss!");
        label->color = {0.2f, 0.4f, 0.6f, 1};
        block = root->AddComponent<ImageBlock>();
        root->SetActive(true);
        Steps(1);  // started: physics steps reach it from now on
    }
    void Steps(int n) {
        // Steps the engine by exactly one physics step at a time, so the number of fade steps is
        // known.
        for (int i = 0; i < n; ++i) engine.Step(kStep);
    }
    engine::ui::Image* image = nullptr;
    engine::ui::RichText* label = nullptr;
    ImageBlock* block = nullptr;
};

// Each step covers a tenth of what is left, so the alpha goes 0, 0.1, 0.19, 0.271 and slows down
// as it nears the target. After 11 steps it is 1 - 0.9^11, about 0.69, hence still below 1; the
// 100 further steps bring it within a thousandth.
TEST_F(ImageBlockTest, StartsHiddenAndFadesInStepByStepKeepingEachColour) {
    EXPECT_EQ(block->images.size(), 1u);
    EXPECT_EQ(block->textes.size(), 1u);
    EXPECT_FALSE(block->visible);
    Steps(1);
    EXPECT_EQ(image->color.a, 0);

    // Unforced, the call just sets the target; the alpha stays at 0 until the next physics step.
    block->SetVisibility(true, false);
    EXPECT_EQ(block->alpha, 0);
    Steps(1);
    EXPECT_NEAR(block->alpha, 0.1f, 1e-5);  // 0.02 s x 5 of the way
    float previous = block->alpha;
    for (int i = 0; i < 10; ++i) {
        Steps(1);
        EXPECT_GT(block->alpha, previous);
        previous = block->alpha;
    }
    EXPECT_LT(block->alpha, 1);
    Steps(100);
    EXPECT_NEAR(block->alpha, 1, 1e-3);
    // Only the alpha follows the block. The other channels must equal those set in the
    // constructor.
    EXPECT_EQ(image->color, (engine::Color{1, 0.5f, 0.25f, block->alpha}));
    EXPECT_EQ(label->color, (engine::Color{0.2f, 0.4f, 0.6f, block->alpha}));
}

// Forcing writes the alpha to the block, the image and the label inside the call, without waiting
// for a step. A following step must not move it, since the target is already reached.
TEST_F(ImageBlockTest, ForcedVisibilityJumpsAtOnceBothWays) {
    block->SetVisibility(true, true);
    EXPECT_EQ(block->alpha, 1);
    EXPECT_EQ(image->color.a, 1);
    EXPECT_EQ(label->color.a, 1);
    Steps(1);
    EXPECT_EQ(block->alpha, 1);

    block->SetVisibility(false, true);
    EXPECT_EQ(block->alpha, 0);
    EXPECT_EQ(image->color.a, 0);
    Frames(1);
    EXPECT_TRUE(renderer.quads.empty());  // nothing visible is drawn
}

// Leaving out the second argument means a gradual change. From 1 the first step takes off a tenth,
// giving 0.9 on the block and the label alike.
TEST_F(ImageBlockTest, FadesOutTowardsHidden) {
    block->SetVisibility(true, true);
    block->SetVisibility(false);
    Steps(1);
    EXPECT_NEAR(block->alpha, 0.9f, 1e-5);
    EXPECT_NEAR(label->color.a, 0.9f, 1e-5);
}

// With neither image nor text the steps do not advance the alpha, so it says nothing about
// visibility on such a block.
TEST_F(ImageBlockTest, ABlockWithNothingToFadeStaysAsItIs) {
    auto* empty = engine.CreateUIObject("Empty", canvas)->AddComponent<ImageBlock>();
    empty->SetVisibility(true);
    Steps(5);
    EXPECT_EQ(empty->alpha, 0);
}

}  // namespace
}  // namespace nf::test
