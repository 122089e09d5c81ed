// Drawing and the behaviour of the widgets: canvas mapping and order, images, effects,
// slider, scroll view, animation and particles.
#include <cmath>

#include "UiFixture.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Grayscale.h"
#include "platform/ui/ParticleEffect.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/SimpleAnimation.h"
#include "platform/ui/Slider.h"

using namespace engine;
using namespace engine::ui;

namespace {

using engine::ui::Image;  // not the pixel picture engine::Image

// Runs frames of a small scene and then reads what was recorded: the quads that reached the
// renderer, the graphics the canvas pass drew, and the state left on the objects. Each test starts
// from a new canvas of 1080x1920 units shown on a 540x960 viewport, so one unit is half a pixel.
// Canvas and pointer positions have y up while quad corners have y down, which is why expected
// rectangles subtract from 960. A changed widget shows in the quads after the next Frames(), and
// the list then holds that frame alone.
class WidgetsTest : public UiTest {
protected:
    GameObject* canvas = nullptr;
    void SetUp() override {
        // The base fixture is set up first, since the canvas is made with what it provides.
        UiTest::SetUp();
        canvas = MakeCanvas();
    }
    // Finds the first quad whose tint equals the colour exactly. The tint compared is the final
    // one, so a red image inside a half-transparent group does not match kRed. The result points
    // into renderer.quads and must not be kept past the next Frames(); it is null when nothing
    // matches, so assert on it before use.
    const RecordingRenderer::Quad* QuadOf(Color tint) const {
        for (const auto& q : renderer.quads)
            if (q.options.tint == tint) return &q;
        return nullptr;
    }
    // A solid white, fully opaque picture of the given pixel size. Tests choose the size for its
    // proportions, and can put down any transparent pixel found later to the widget's own masking.
    static std::shared_ptr<Sprite> Picture(int w, int h) {
        auto image = std::make_shared<engine::Image>(w, h);
        image->Fill(Color::White());
        return Sprite::FromImage("picture", image);
    }
};

// Pure, distinct colours, so that QuadOf can tell one image's quad from another's by tint.
constexpr Color kRed{1, 0, 0, 1};
constexpr Color kBlue{0, 0, 1, 1};

TEST_F(WidgetsTest, CanvasUnitsMapToViewportPixelsYDown) {
    Image* image = MakeImage("Box", canvas, {100, 200}, {300, 400}, kRed);
    Frames();
    // 540 / 1080 = 0.5; the canvas itself keeps its size in units whatever the viewport measures.
    EXPECT_FLOAT_EQ(canvas->GetComponent<Canvas>()->ScaleFactor(), 0.5f);
    EXPECT_EQ(canvas->transform().size(), (Vec2{1080, 1920}));
    ASSERT_EQ(renderer.quads.size(), 1u);
    const QuadCorners& q = renderer.quads[0].corners;
    // The box spans x 100..400 and y 200..600 units, which is x 50..200 and y 100..300 pixels
    // counted from the bottom. Flipping y puts its top at 960 - 300 = 660 and its bottom at 960 -
    // 100 = 860.
    EXPECT_EQ(q.topLeft, (Vec2{50, 960 - 300}));  // canvas top edge y = 600
    EXPECT_EQ(q.bottomRight, (Vec2{200, 960 - 100}));
    EXPECT_EQ(ScreenCenterOf(image->gameObject()), (Vec2{125, 200}));  // y up
}

TEST_F(WidgetsTest, DrawsInHierarchyOrderAndCanvasesBySortingOrder) {
    // Made before the images of the other canvas, yet drawn last: the sorting order decides
    // between canvases, not the order of creation.
    GameObject* front = MakeCanvas("Front", 1);
    MakeImage("FrontImage", front, {0, 0}, {10, 10}, kBlue);
    Image* parent = MakeImage("Parent", canvas, {0, 0}, {10, 10}, kRed);
    MakeImage("Child", &parent->gameObject(), {0, 0}, {10, 10}, Color::Black());
    MakeImage("Sibling", canvas, {0, 0}, {10, 10}, Color::White());
    Frames();
    std::vector<std::string> names;
    // LastDrawn lists the graphics in draw order, so comparing names checks the order as well as
    // the set.
    for (Graphic* g : canvasPass.LastDrawn()) names.push_back(g->gameObject().name());
    EXPECT_EQ(names, (std::vector<std::string>{"Parent", "Child", "Sibling", "FrontImage"}));
    parent->gameObject().SetActive(false);
    Frames();
    // Child goes with its inactive parent, which leaves Sibling and FrontImage.
    EXPECT_EQ(canvasPass.LastDrawn().size(), 2u);
}

TEST_F(WidgetsTest, GroupAlphaGrayscaleAndMaskReachTheSubtree) {
    GameObject* panel = MakeBox("Panel", canvas, {0, 0}, {200, 200});
    panel->AddComponent<CanvasGroup>()->alpha = 0.5f;
    auto* gray = panel->AddComponent<Grayscale>();
    gray->effectFactor = 0.75f;
    panel->AddComponent<RectMask>();
    // Twice as wide as the 200 unit panel, so it sticks out of the mask. The clip is passed along
    // with the quad.
    MakeImage("Inside", panel, {0, 0}, {400, 50}, kRed);
    MakeImage("Outside", canvas, {300, 300}, {10, 10}, kBlue);
    Frames();
    ASSERT_EQ(renderer.quads.size(), 2u);
    // Taken by position because QuadOf(kRed) would miss it: both its alpha and its colour have
    // been changed by the panel.
    const auto* inside = &renderer.quads[0];
    EXPECT_FLOAT_EQ(inside->options.grayscale, 0.75f);
    EXPECT_FLOAT_EQ(inside->options.tint.a, 0.5f);
    // Pure red has r - g = 1. Blending three quarters of the way to a grey with equal channels
    // leaves a quarter of that difference, 0.25.
    EXPECT_NEAR(inside->options.tint.r - inside->options.tint.g, 0.25f, 1e-5) << "the colour is greyed too";
    ASSERT_TRUE(inside->clip.has_value());
    // The clip is the panel's rectangle, not the image's: 200 units are 100 pixels, and the top
    // edge lies at 960 - 100 = 860.
    EXPECT_EQ(*inside->clip, (Rect{0, 860, 100, 100}));
    const auto* outside = QuadOf(kBlue);
    ASSERT_NE(outside, nullptr);
    // Outside is a sibling of the panel, so none of the panel's effects may leak to it once its
    // subtree has been drawn.
    EXPECT_FLOAT_EQ(outside->options.grayscale, 0);
    EXPECT_FALSE(outside->clip.has_value());
}

TEST_F(WidgetsTest, BlurDrawsSofterCopies) {
    auto* gray = canvas->AddComponent<Grayscale>();
    gray->effectFactor = 1;
    gray->blurFactor = 1;
    MakeImage("Thumb", canvas, {0, 0}, {100, 100}, kRed);
    Frames();
    // One image becomes five overlapping quads at full blur.
    ASSERT_EQ(renderer.quads.size(), 5u);
    float total = 0;
    for (const auto& q : renderer.quads) {
        EXPECT_LT(q.options.tint.a, 1);
        total += q.options.tint.a;
    }
    // Each copy is translucent, but together they must carry nearly the weight of one opaque
    // picture, or blurring would also fade it out.
    EXPECT_GT(total, 0.9f);
}

struct FillCase {
    FillMethod method;
    FillOrigin origin;
    Rect expected;  // viewport pixels of a 200x100 unit box at the canvas origin, fill 0.25
};

TEST_F(WidgetsTest, LinearFillsCutTheRectAndThePicture) {
    Image* image = MakeImage("Bar", canvas, {0, 0}, {200, 100});
    image->sprite = Picture(40, 20);
    image->type = ImageType::Filled;
    // The box is 100x50 pixels with its top at y 910. A quarter is 25 pixels across or 12.5 down,
    // so Right starts at 75 and Bottom at 960 - 12.5 = 947.5.
    image->fillAmount = 0.25f;
    const FillCase cases[] = {
        {FillMethod::Horizontal, FillOrigin::Left, {0, 910, 25, 50}},
        {FillMethod::Horizontal, FillOrigin::Right, {75, 910, 25, 50}},
        {FillMethod::Vertical, FillOrigin::Bottom, {0, 947.5f, 100, 12.5f}},
        {FillMethod::Vertical, FillOrigin::Top, {0, 910, 100, 12.5f}},
    };
    // One image is reused for the four cases; only the method and the origin change between
    // frames.
    for (const FillCase& c : cases) {
        image->fillMethod = c.method;
        image->fillOrigin = c.origin;
        Frames();
        ASSERT_EQ(renderer.quads.size(), 1u);
        EXPECT_EQ(BoundsOf(renderer.quads[0].corners), c.expected);
        // The picture is cut in the same proportion.
        Rect source = renderer.quads[0].source;
        // A quarter of the 40x20 picture is 10 pixels across or 5 down. Cutting the source with
        // the rectangle keeps the picture from being squeezed into the smaller bar.
        EXPECT_FLOAT_EQ(c.method == FillMethod::Horizontal ? source.width : source.height,
                        c.method == FillMethod::Horizontal ? 10 : 5);
    }
    // A fill amount that is not a number counts as empty: no quad is sent, rather than one with
    // NaN corners.
    image->fillAmount = std::nanf("");
    Frames();
    EXPECT_TRUE(renderer.quads.empty());
}

TEST_F(WidgetsTest, RadialFillCoversTheSweptShare) {
    // With no sprite, the sweep is drawn as geometry. The box is 100x100 pixels, centred at (50,
    // 910).
    Image* plain = MakeImage("Cooldown", canvas, {0, 0}, {200, 200});
    plain->type = ImageType::Filled;
    plain->fillMethod = FillMethod::Radial360;
    plain->fillOrigin = FillOrigin::Top;
    plain->fillAmount = 0.25f;  // a clockwise quarter from the top: the upper-right quadrant
    Frames();
    float area = 0;
    for (const auto& q : renderer.quads) {
        // Each quad is measured as the triangle of these three corners; half the cross product of
        // two of its edges is its area.
        Vec2 a = q.corners.topLeft, b = q.corners.topRight, c = q.corners.bottomRight;
        area += std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) / 2;
        // The small tolerance absorbs rounding in the corners, which are worked out from angles.
        EXPECT_GE(std::min({a.x, b.x, c.x}), 50 - 1e-3);  // right half (centre x = 50 px)
        EXPECT_LE(std::max({a.y, b.y, c.y}), 910 + 1e-3);  // upper half (centre y = 910 px)
    }
    // A quarter of 100x100 pixels is 2500. The area shows that the sweep is complete, and the
    // bounds above show that it lies in the right quadrant.
    EXPECT_NEAR(area, 50 * 50, 1);

    // A picture is masked instead: the lower-left quadrant is cleared.
    plain->sprite = Picture(20, 20);
    Frames();
    ASSERT_EQ(renderer.quads.size(), 1u);
    const engine::Image* masked = RecordingRenderer::PictureOf(renderer.quads[0].texture);
    ASSERT_NE(masked, nullptr);
    // Index 3 is the alpha channel, and row 0 is the top of the picture, so (15, 5) lies in the
    // upper right of the 20x20 picture.
    EXPECT_EQ(masked->Pixel(15, 5)[3], 255);  // upper right kept
    EXPECT_EQ(masked->Pixel(5, 15)[3], 0);    // lower left cleared
    EXPECT_EQ(masked->Pixel(5, 5)[3], 0);     // upper left cleared (past the sweep)
}

TEST_F(WidgetsTest, PreserveAspectFitsAndCentres) {
    Image* image = MakeImage("Icon", canvas, {0, 0}, {100, 100});
    image->sprite = Picture(200, 100);
    image->preserveAspect = true;
    // The 200x100 picture is halved to 100x50, and the 50 units left over are split into 25 below
    // and 25 above. No frame is needed, as DrawnRect works from the present sprite and size.
    EXPECT_EQ(image->DrawnRect(), (Rect{0, 25, 100, 50}));
    image->sprite = Picture(100, 200);
    EXPECT_EQ(image->DrawnRect(), (Rect{25, 0, 50, 100}));
    // Gives the transform the picture's own pixel size, replacing the 100x100 box.
    image->SetNativeSize();
    EXPECT_EQ(image->transform().size(), (Vec2{100, 200}));
}

// --- slider ---------------------------------------------------------------------------------

struct SliderCase {
    float min, max;
    // Rounds to the nearest whole number: 3.4 gives 3 and 3.6 gives 4, and the normalized value
    // follows the rounded one.
    bool whole;
    // What is passed to SetValue; the two fields after it are what must come back.
    float set;
    float value;
    float normalized;
};

TEST_F(WidgetsTest, SliderClampsRoundsAndMapsValues) {
    auto* slider = MakeBox("Slider", canvas, {0, 0}, {400, 40})->AddComponent<Slider>();
    // Edge cases: NaN falls to the low end of the range instead of being stored, and an empty
    // range such as 5..5 holds its single value with a normalized value of 0, avoiding 0 / 0.
    const SliderCase cases[] = {
        {0, 1, false, 0.25f, 0.25f, 0.25f},   {0, 1, false, 2, 1, 1},       {0, 1, false, -1, 0, 0},
        {10, 20, false, 15, 15, 0.5f},        {0, 10, true, 3.4f, 3, 0.3f}, {0, 10, true, 3.6f, 4, 0.4f},
        {0, 1, false, std::nanf(""), 0, 0},   {5, 5, false, 7, 5, 0},
    };
    for (const SliderCase& c : cases) {
        // The slider is shared by the rows, so range and rounding are set before the value;
        // otherwise the value would be clamped by the previous row's limits.
        slider->SetRange(c.min, c.max);
        slider->SetWholeNumbers(c.whole);
        slider->SetValue(c.set);
        EXPECT_FLOAT_EQ(slider->value(), c.value) << c.min << ".." << c.max << " set " << c.set;
        EXPECT_FLOAT_EQ(slider->normalizedValue(), c.normalized) << c.min << ".." << c.max << " set " << c.set;
    }
}

TEST_F(WidgetsTest, SliderDrivesFillAndFollowsThePointer) {
    GameObject* root = MakeBox("Slider", canvas, {0, 0}, {400, 40});
    auto* slider = root->AddComponent<Slider>();
    root->AddComponent<Image>();  // the track catches the pointer
    GameObject* fill = engine.CreateUIObject("Fill", root);
    fill->transform().Stretch();
    fill->AddComponent<Image>()->raycastTarget = false;
    slider->fillRect = fill;
    // Set before the listener is added, so that the recorded changes start with the first
    // SetValue.
    slider->SetRange(0, 100);
    std::vector<float> changes;
    slider->onValueChanged.AddListener([&](float v) { changes.push_back(v); });
    slider->SetValue(30);
    // The fill is sized through its anchor: 30 of 0..100 puts the right anchor at 0.3, and 0.3 of
    // the 400 unit track is 120.
    EXPECT_FLOAT_EQ(fill->transform().anchorMax.x, 0.3f);
    EXPECT_FLOAT_EQ(fill->transform().size().x, 120);
    slider->SetValue(30);  // no change, no call
    Frames();
    // The three events are queued and handled in order within one frame, so both the press and the
    // move set a value. The release at the same place adds no change.
    input.InjectPointerDown(0, Screen({100, 20}));  // a quarter along
    input.InjectPointerMove(0, Screen({300, 20}));
    input.InjectPointerUp(0, Screen({300, 20}));
    Frames();
    EXPECT_EQ(changes, (std::vector<float>{30, 25, 75}));
    slider->interactable = false;
    // The middle of the track would give 50; a slider that is not interactable keeps 75.
    Tap(Screen({200, 20}));
    EXPECT_FLOAT_EQ(slider->value(), 75);
}

// --- scroll view ----------------------------------------------------------------------------

TEST_F(WidgetsTest, ScrollRectDragsContentWithinItsLimits) {
    GameObject* view = MakeBox("View", canvas, {0, 0}, {400, 400});
    view->AddComponent<Image>();
    view->AddComponent<RectMask>();
    auto* scroll = view->AddComponent<ScrollRect>();
    // Without inertia the content stays where the release left it, so exact positions can be
    // compared.
    scroll->inertia = false;
    GameObject* content = MakeBox("Content", view, {0, -600}, {400, 1000});  // top aligned with the view
    scroll->content = content;
    Frames();
    // 1 is the top and 0 the bottom. The content is 600 units taller than the view, so its y runs
    // from -600 at the top to 0 at the bottom.
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1);
    Drag(Screen({200, 100}), Screen({200, 300}), 4);  // up by 200 units
    EXPECT_FLOAT_EQ(content->transform().anchoredPosition.y, -400);
    // A move of 690 units from -400 would end at 290; the limit holds it at 0. The pointer leaves
    // the view on the way, and the drag goes on.
    Drag(Screen({200, 10}), Screen({200, 700}), 4);  // would pass the bottom end
    EXPECT_FLOAT_EQ(content->transform().anchoredPosition.y, 0);
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 0);
    // Halfway along the 600 units of travel is -300.
    scroll->SetVerticalNormalizedPosition(0.5f);
    EXPECT_FLOAT_EQ(content->transform().anchoredPosition.y, -300);
}

TEST_F(WidgetsTest, ScrollRectGlidesAfterReleaseAndStops) {
    GameObject* view = MakeBox("View", canvas, {0, 0}, {400, 400});
    view->AddComponent<Image>();
    auto* scroll = view->AddComponent<ScrollRect>();
    // 1600 units of travel, enough that the glide after a 100 unit drag does not start at an end.
    GameObject* content = MakeBox("Content", view, {0, -1600}, {400, 2000});
    scroll->content = content;
    Frames();
    Drag(Screen({200, 100}), Screen({200, 200}), 4);
    float released = content->transform().anchoredPosition.y;
    Frames(10);
    float glided = content->transform().anchoredPosition.y;
    EXPECT_GT(glided, released);
    Frames(600);
    // Exactly zero, not merely small: the glide has to finish within these ten seconds instead of
    // slowing down for ever.
    EXPECT_EQ(scroll->velocity, (Vec2{0, 0}));
}

TEST_F(WidgetsTest, ScrollRectFollowsTheWheelOnlyOverItsViewAndStopsAtTheEnds) {
    GameObject* view = MakeBox("View", canvas, {0, 0}, {400, 400});
    view->AddComponent<Image>();
    auto* scroll = view->AddComponent<ScrollRect>();
    GameObject* row = MakeBox("Row", view, {0, 0}, {100, 100});
    row->AddComponent<Image>();  // the wheel over a child still scrolls its list
    GameObject* content = MakeBox("Content", view, {0, -600}, {400, 1000});
    scroll->content = content;
    Frames();
    // Turns the wheel at a screen point, runs a frame and returns the content's new y. The calls
    // below build on each other, so their order matters.
    auto wheel = [&](Vec2 at, float notches) {
        input.InjectScroll(at, {0, notches});
        Frames();
        return content->transform().anchoredPosition.y;
    };
    EXPECT_FLOAT_EQ(wheel(Screen({50, 50}), -2), -600 + 2 * scroll->scrollSensitivity);  // towards the bottom
    EXPECT_FLOAT_EQ(wheel(Screen({700, 700}), -1), -600 + 2 * scroll->scrollSensitivity);  // not over the view
    // Ten notches must be enough to reach the end. Coming back to -600 after a single notch takes
    // 11 steps in total, so the sensitivity has to be at least 600 / 11, about 55 units.
    EXPECT_FLOAT_EQ(wheel(Screen({200, 200}), -10), 0);                                   // bottom end
    EXPECT_FLOAT_EQ(wheel(Screen({200, 200}), 1), -scroll->scrollSensitivity);
    EXPECT_FLOAT_EQ(wheel(Screen({200, 200}), 10), -600);                                 // top end
    // The wheel moves the content directly and leaves no glide behind.
    EXPECT_EQ(scroll->velocity, (Vec2{0, 0}));
}

// --- animation ------------------------------------------------------------------------------

TEST_F(WidgetsTest, AnimationPlaysStopsAndRestores) {
    Image* image = MakeImage("Bouncer", canvas, {0, 0}, {100, 100});
    auto* anim = image->gameObject().AddComponent<SimpleAnimation>();
    AnimationClip bounce;
    bounce.name = "bounce";
    bounce.loop = true;
    bounce.scale = {{0, {1, 1, 1}}, {0.5f, {1.2f, 1.2f, 1}}, {1, {1, 1, 1}}};
    bounce.alpha = {{0, 1}, {1, 0}};
    anim->AddClip(bounce);
    // An unknown name is refused and starts nothing.
    EXPECT_FALSE(anim->Play("missing"));
    ASSERT_TRUE(anim->Play("bounce"));
    // Halfway from 1 to 1.2 in the first half second gives a scale of 1.1; a quarter of the way
    // from alpha 1 to 0 gives 0.75.
    Frames(15);  // 0.25 s
    EXPECT_NEAR(image->transform().localScale.x, 1.1, 1e-3);
    EXPECT_NEAR(image->color.a, 0.75, 1e-3);
    Frames(60);  // loops
    EXPECT_TRUE(anim->IsPlaying("bounce"));
    // Stop puts back the scale and the alpha the image had before Play, even in the middle of a
    // loop.
    anim->Stop();
    EXPECT_FALSE(anim->IsPlaying());
    EXPECT_EQ(image->transform().localScale, (Vec3{1, 1, 1}));
    EXPECT_FLOAT_EQ(image->color.a, 1);

    AnimationClip slide;
    slide.name = "slide";
    slide.position = {{0, {0, 0, 0}}, {0.5f, {100, 50, 0}}};
    anim->AddClip(slide);
    anim->Play("slide");
    // 40 frames are about 0.67 s, past the last key at 0.5 s. A clip that runs out by itself keeps
    // its pose, unlike one that is stopped.
    Frames(40);
    EXPECT_FALSE(anim->IsPlaying());
    EXPECT_EQ(image->transform().anchoredPosition, (Vec2{100, 50}));  // keeps its last pose
}

// --- particles ------------------------------------------------------------------------------

TEST_F(WidgetsTest, ParticlesSwitchTheirObjectOffWhenDone) {
    GameObject* fx = engine.CreateObject("Blow");
    auto* effect = fx->AddComponent<ParticleEffect>();
    effect->duration = 0.2f;
    effect->burst = 5;
    effect->ratePerSecond = 50;
    effect->lifetime = {0.3f, 0.3f};
    Frames();
    // In one frame the rate earns only 50 / 60 of a particle, so it does not disturb the count of
    // the burst.
    EXPECT_EQ(effect->ParticleCount(), 5u);  // the burst, at the first frame
    Frames(6);                                // 0.1 s of rate
    EXPECT_GT(effect->ParticleCount(), 5u);
    // About five more are expected from the rate; the bound is loose. None has died yet, as each
    // lives 0.3 s.
    EXPECT_LE(effect->ParticleCount(), 15u);
    // Emission ends at 0.2 s and the last particle is gone by about 0.5 s, well within these
    // frames. The object goes off only after that, not when emission ends.
    Frames(40);
    EXPECT_FALSE(fx->activeSelf());
    EXPECT_EQ(effect->ParticleCount(), 0u);
    fx->SetActive(true);  // a pool reuses it: it plays again
    Frames();
    EXPECT_TRUE(effect->IsPlaying());
    EXPECT_EQ(effect->ParticleCount(), 5u);
}

TEST_F(WidgetsTest, LoopingParticlesKeepGoingAndWaitingOnesStayOn) {
    GameObject* looping = engine.CreateObject("Engine");
    auto* effect = looping->AddComponent<ParticleEffect>();
    effect->loop = true;
    effect->duration = 0.1f;
    effect->ratePerSecond = 100;
    effect->lifetime = {0.05f, 0.05f};
    GameObject* waiting = engine.CreateObject("Later");
    auto* later = waiting->AddComponent<ParticleEffect>();
    later->playOnEnable = false;
    // Two seconds are twenty rounds of the looping effect. The other was never started, so it must
    // not be taken for one that has finished.
    Frames(120);
    EXPECT_TRUE(looping->activeSelf());
    EXPECT_GT(effect->ParticleCount(), 0u);
    EXPECT_TRUE(waiting->activeSelf());
    later->stopAction = StopAction::Destroy;
    later->lifetime = {0.05f, 0.05f};
    later->duration = 0.05f;
    later->Play();
    // A Ref turns false once its object is destroyed, which a plain pointer cannot tell.
    Ref<GameObject> ref = waiting;
    // 0.05 s of emission and 0.05 s of life fit into these 0.17 s.
    Frames(10);
    EXPECT_FALSE(ref) << "destroyed when done";
}

TEST_F(WidgetsTest, ParticlesDrawInTheWorldAndInTheUi) {
    MakeCamera(5);
    GameObject* worldFx = engine.CreateObject("Sparks");
    worldFx->transform().localPosition = {1, 0, 0};
    auto* sparks = worldFx->AddComponent<ParticleEffect>();
    // With no speed the particle stays at its emitter, and with equal start and end colours its
    // tint stays exact for QuadOf.
    sparks->speed = {0, 0};
    sparks->startSize = {1, 1};
    sparks->burst = 1;
    sparks->startColor = sparks->endColor = kRed;
    GameObject* uiFx = MakeBox("Confetti", canvas, {100, 100}, {0, 0});
    auto* confetti = uiFx->AddComponent<ParticleEffect>();
    confetti->speed = {0, 0};
    confetti->startSize = {20, 20};
    confetti->burst = 1;
    confetti->startColor = confetti->endColor = kBlue;
    Frames();
    const auto* world = QuadOf(kRed);
    ASSERT_NE(world, nullptr);
    // The camera shows 10 units over 960 pixels, 96 to a unit, so x = 1 lies at 270 + 96 = 366.
    EXPECT_EQ(BoundsOf(world->corners), (Rect{270 + 96 - 48, 480 - 48, 96, 96}));  // 1 unit square at x = 1
    const auto* ui = QuadOf(kBlue);
    ASSERT_NE(ui, nullptr);
    // 20 units are 10 pixels, centred on (50, 50) from the bottom left: left 45, top 960 - 55 =
    // 905.
    EXPECT_EQ(BoundsOf(ui->corners), (Rect{45, 960 - 55, 10, 10}));
    EXPECT_EQ(renderSystem.World().LastDrawn().size(), 1u) << "the UI effect is not drawn in the world too";
}

}  // namespace

// A full-screen opaque top-level picture hides what is under it: the world, lower canvases and
// its own earlier siblings are not drawn; anything that lets some of them show through keeps them.
TEST_F(WidgetsTest, AnOpaqueFullScreenCoverHidesWhatIsUnderIt) {
    struct Case {
        const char* name;
        Color color = Color::White();
        Vec2 at{0, 0};
        Vec2 size{1080, 1920};
        float groupAlpha = 1;
        // Whether the things below are expected to vanish; the rows that leave it out expect a
        // full cover.
        bool covers = true;
    };
    // The near misses differ from a full cover in one respect each: alpha 0.97, group alpha 0.99,
    // or a strip of 20 units, 10 pixels, left open at the top.
    const std::vector<Case> cases = {
        {"opaque, whole screen"},
        {"larger than the screen", Color::White(), {-10, -10}, {1100, 1940}},
        {"translucent", Color(0, 0, 0, 0.97f), {0, 0}, {1080, 1920}, 1, false},
        {"faded by its group", Color::White(), {0, 0}, {1080, 1920}, 0.99f, false},
        {"short of the top", Color::White(), {0, 0}, {1080, 1900}, 1, false},
    };
    MakeCamera(5);
    engine.CreateObject("Star")->AddComponent<SpriteRenderer>(Sprite::FromImage("Star", std::make_shared<engine::Image>(4, 4)));
    GameObject* below = MakeCanvas("Below", -1);
    MakeImage("BelowImage", below, {0, 0}, {10, 10}, kBlue);
    MakeImage("Before", canvas, {0, 0}, {10, 10}, kRed);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Qualified because this test stands outside the unnamed namespace, where plain Image
        // would be ambiguous between the widget and the pixel picture.
        ui::Image* cover = MakeImage("Cover", canvas, c.at, c.size, c.color);
        cover->gameObject().AddComponent<CanvasGroup>()->alpha = c.groupAlpha;
        MakeImage("OnCover", &cover->gameObject(), {0, 0}, {10, 10}, kRed);
        ui::Image* after = MakeImage("After", canvas, {0, 0}, {10, 10}, kRed);
        Frames();
        std::vector<std::string> names;
        for (Graphic* g : canvasPass.LastDrawn()) names.push_back(g->gameObject().name());
        // Children and later siblings are drawn on top of the cover, so they stay in both lists.
        const std::vector<std::string> covered{"Cover", "OnCover", "After"};
        const std::vector<std::string> all{"BelowImage", "Before", "Cover", "OnCover", "After"};
        EXPECT_EQ(names, c.covers ? covered : all);
        EXPECT_EQ(renderSystem.World().LastDrawn().size(), c.covers ? 0u : 1u);
        engine.Destroy(&cover->gameObject());
        engine.Destroy(&after->gameObject());
        // Lets the removal take effect, so that the next case does not start with two covers.
        Frames();
    }
}
