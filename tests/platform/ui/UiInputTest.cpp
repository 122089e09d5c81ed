// Pointer input on the UI: which graphic is hit, how events bubble, click versus drag.
#include <functional>
#include <string>

#include "UiFixture.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/Raycast.h"

using namespace engine;
using namespace engine::ui;

namespace {

using engine::ui::Image;  // not the pixel picture engine::Image

class UiHitTest : public UiTest {
protected:
    GameObject* canvas = nullptr;
    Image* below = nullptr;
    Image* above = nullptr;
    Vec2 overlap = Screen({150, 150});  // inside both boxes

    void SetUp() override {
        UiTest::SetUp();
        canvas = MakeCanvas();
        below = MakeImage("Below", canvas, {0, 0}, {200, 200});
        above = MakeImage("Above", canvas, {100, 100}, {200, 200});
        Frames();  // the canvas learns the viewport size
    }
    GameObject* HitAt(Vec2 screen) {
        UiHit hit = RaycastUi(engine, screen);
        return hit ? &hit.graphic->gameObject() : nullptr;
    }
};

TEST_F(UiHitTest, LastSiblingIsOnTop) {
    EXPECT_EQ(HitAt(overlap), &above->gameObject());
    EXPECT_EQ(HitAt(Screen({50, 50})), &below->gameObject());
    EXPECT_EQ(HitAt(Screen({500, 500})), nullptr);
    above->gameObject().SetAsFirstSibling();
    EXPECT_EQ(HitAt(overlap), &below->gameObject());
}

// The hit test walks from the top down and stops at the first hit: whatever is drawn last
// over the point wins, however deep it sits.
TEST_F(UiHitTest, TopmostWinsAtAnyDepth) {
    Image* belowChild = MakeImage("BelowChild", &below->gameObject(), {100, 100}, {100, 100});  // over the overlap
    Image* aboveChild = MakeImage("AboveChild", &above->gameObject(), {0, 0}, {60, 60});
    Image* deep = MakeImage("Deep", &aboveChild->gameObject(), {0, 0}, {30, 30});
    struct Case { const char* name; Vec2 at; GameObject* want; };
    const Case cases[] = {
        {"later sibling over an earlier one's child", Screen({170, 170}), &above->gameObject()},
        {"child over its parent", overlap, &aboveChild->gameObject()},
        {"grandchild over child and parent", Screen({115, 115}), &deep->gameObject()},
        {"only the first sibling there", Screen({50, 50}), &below->gameObject()},
    };
    for (const Case& c : cases) EXPECT_EQ(HitAt(c.at), c.want) << c.name;
    above->gameObject().SetAsFirstSibling();
    EXPECT_EQ(HitAt(overlap), &belowChild->gameObject());
    // A group that lets the pointer through takes its subtree out of the hit test, nothing else.
    below->gameObject().AddComponent<CanvasGroup>()->blocksRaycasts = false;
    EXPECT_EQ(HitAt(overlap), &aboveChild->gameObject());
}

// A node learns what its components do for the walk as they come and go.
TEST_F(UiHitTest, GraphicAddedOrRemovedLaterCountsAtOnce) {
    GameObject* plain = engine.CreateUIObject("Plain", canvas);
    plain->transform().SetAnchor({0, 0});
    plain->transform().SetPivot({0, 0});
    plain->transform().SetAnchoredPosition({400, 400});
    plain->transform().SetSizeDelta({100, 100});
    const Vec2 inside = Screen({450, 450});
    EXPECT_EQ(HitAt(inside), nullptr);
    Image* image = plain->AddComponent<Image>();
    EXPECT_EQ(HitAt(inside), plain);
    engine.Destroy(image);
    Frames();
    EXPECT_EQ(HitAt(inside), nullptr);
}

// A node's canvas is the outermost canvas above it, enabled or not, as canvases come, go and
// the node moves.
TEST_F(UiHitTest, CanvasOfFollowsCanvasesAndMoves) {
    GameObject* leaf = &above->gameObject();
    EXPECT_EQ(Canvas::Of(*leaf), canvas->GetComponent<Canvas>());
    GameObject* loose = engine.CreateUIObject("Loose");
    auto* inner = loose->AddComponent<Canvas>();
    inner->SetEnabled(false);
    leaf->SetParent(loose);
    EXPECT_EQ(Canvas::Of(*leaf), inner);
    loose->SetParent(canvas);
    EXPECT_EQ(Canvas::Of(*leaf), canvas->GetComponent<Canvas>()) << "the outermost";
    loose->SetParent(nullptr);
    engine.Destroy(inner);
    Frames();
    EXPECT_EQ(Canvas::Of(*leaf), nullptr);
}

TEST_F(UiHitTest, InactiveDisabledAndNonTargetsPassThrough) {
    above->raycastTarget = false;
    EXPECT_EQ(HitAt(overlap), &below->gameObject());
    above->raycastTarget = true;
    above->SetEnabled(false);
    EXPECT_EQ(HitAt(overlap), &below->gameObject());
    above->SetEnabled(true);
    above->gameObject().SetActive(false);
    EXPECT_EQ(HitAt(overlap), &below->gameObject());
    canvas->SetActive(false);
    EXPECT_EQ(HitAt(overlap), nullptr);
}

TEST_F(UiHitTest, CanvasGroupAndMaskLimitHits) {
    above->gameObject().AddComponent<CanvasGroup>()->blocksRaycasts = false;
    EXPECT_EQ(HitAt(overlap), &below->gameObject());
    // A child outside its masked parent cannot be hit outside the mask.
    below->gameObject().AddComponent<RectMask>();
    Image* child = MakeImage("Child", &below->gameObject(), {150, 0}, {200, 100});
    EXPECT_EQ(HitAt(Screen({175, 50})), &child->gameObject());
    EXPECT_EQ(HitAt(Screen({300, 50})), nullptr);
}

TEST_F(UiHitTest, HigherSortingOrderCanvasWins) {
    GameObject* front = MakeCanvas("Front", 5);
    Image* cover = MakeImage("Cover", front, {0, 0}, {1080, 1920});
    Frames();
    EXPECT_EQ(HitAt(overlap), &cover->gameObject());
    front->GetComponent<Canvas>()->sortingOrder = -1;
    EXPECT_EQ(HitAt(overlap), &above->gameObject());
}

// The canvas order is kept between frames, so every change that can reorder or remove a
// canvas must show in the next answer.
TEST_F(UiTest, CanvasDrawOrderFollowsEveryChange) {
    GameObject* a = MakeCanvas("A");
    GameObject* b = MakeCanvas("B");
    GameObject* c = MakeCanvas("C", 1);
    GameObject* nested = engine.CreateUIObject("Nested", c);
    nested->AddComponent<Canvas>();
    auto names = [&] {
        std::string out;
        for (const Canvas* canvas : Canvas::ActiveInDrawOrder(engine)) out += canvas->gameObject().name();
        return out;
    };
    struct Step { const char* change; std::function<void()> apply; const char* order; };
    const Step steps[] = {
        {"as built", [] {}, "ABC"},
        {"sibling order", [&] { b->SetAsFirstSibling(); }, "BAC"},
        {"sorting order", [&] { c->GetComponent<Canvas>()->sortingOrder = -1; }, "CBA"},
        {"component disabled", [&] { a->GetComponent<Canvas>()->SetEnabled(false); }, "CB"},
        {"object hidden", [&] { b->SetActive(false); }, "C"},
        {"both back", [&] { a->GetComponent<Canvas>()->SetEnabled(true); b->SetActive(true); }, "CBA"},
        {"moved under another canvas", [&] { a->SetParent(b); }, "CB"},
        {"moved back out", [&] { a->SetParent(nullptr); }, "CBA"},
        {"destroyed", [&] { engine.Destroy(c); Frames(); }, "BA"},
        {"added", [&] { MakeCanvas("D"); }, "BAD"},
    };
    for (const Step& step : steps) {
        step.apply();
        EXPECT_EQ(names(), step.order) << step.change;
    }
}

TEST_F(UiHitTest, ZeroScaleCoversNothing) {
    above->transform().SetLocalScale({0, 0, 1});
    EXPECT_EQ(HitAt(overlap), &below->gameObject());
}

TEST_F(UiHitTest, EventsBubbleToNearestHandlerAndDisabledButtonStillBlocks) {
    auto* log = below->gameObject().AddComponent<PointerLog>();
    auto* button = above->gameObject().AddComponent<Button>();
    int clicks = 0;
    button->AddClickListener([&] { ++clicks; });
    button->interactable = false;
    Tap(overlap);
    EXPECT_EQ(clicks, 0);
    EXPECT_TRUE(log->events.empty()) << "the disabled button's graphic blocks the one below";

    // A child graphic without handlers passes its events to its parent's handler.
    MakeImage("Label", &above->gameObject(), {10, 10}, {50, 50});
    button->interactable = true;
    Tap(Screen({120, 120}));
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiHitTest, ClickNeedsReleaseOnTheSameHandler) {
    auto* onBelow = below->gameObject().AddComponent<ClickCounter>();
    auto* onAbove = above->gameObject().AddComponent<ClickCounter>();
    input.InjectPointerDown(0, Screen({50, 50}));
    input.InjectPointerUp(0, Screen({250, 250}));
    Frames();
    EXPECT_EQ(onBelow->clicks, 0);
    EXPECT_EQ(onAbove->clicks, 0);
    Tap(Screen({250, 250}));
    EXPECT_EQ(onAbove->clicks, 1);
}

TEST_F(UiHitTest, DragPastThresholdCancelsClick) {
    auto* log = below->gameObject().AddComponent<PointerLog>();
    float threshold = input.DragThreshold();
    ASSERT_FLOAT_EQ(threshold, 8.0f);  // 540 wide
    Vec2 start = Screen({50, 50});
    // Moving within the threshold is still a click.
    input.InjectPointerDown(0, start);
    input.InjectPointerMove(0, start + Vec2{threshold - 1, 0});
    input.InjectPointerUp(0, start + Vec2{threshold - 1, 0});
    Frames();
    EXPECT_EQ(log->events, (std::vector<std::string>{"Down", "Up", "Click"}));

    log->events.clear();
    log->data.clear();
    Drag(start, start + Vec2{0, 40}, 4);
    EXPECT_EQ(log->events, (std::vector<std::string>{"Down", "Begin", "Drag", "Drag", "Drag", "Drag", "Up", "End"}));
    EXPECT_EQ(log->data[1].pressPosition, start);
    EXPECT_EQ(log->data[2].delta, (Vec2{0, 10}));
    EXPECT_TRUE(log->data[7].dragging);
}

TEST_F(UiHitTest, ButtonTintsPressedAndDisabled) {
    auto* button = above->gameObject().AddComponent<Button>();
    EXPECT_EQ(above->StateTint(), button->colors.normal);
    input.InjectPointerDown(0, overlap);
    Frames();
    EXPECT_EQ(above->StateTint(), button->colors.pressed);
    input.InjectPointerUp(0, overlap);
    Frames();
    EXPECT_EQ(above->StateTint(), button->colors.normal);
    above->gameObject().AddComponent<CanvasGroup>()->SetInteractable(false);
    Frames();
    EXPECT_EQ(above->StateTint(), button->colors.disabled);
    EXPECT_FALSE(button->IsInteractable());
}

// Only an enabled locking group on the button or above it turns the button off, whether the
// button is shown or hidden.
TEST_F(UiHitTest, OnlyLockingGroupsAboveTurnAButtonOff) {
    GameObject* panel = MakeBox("Panel", canvas, {0, 0}, {500, 500});
    GameObject* sibling = MakeBox("Sibling", canvas, {0, 0}, {500, 500});
    auto* button = MakeImage("Ok", panel, {0, 0}, {100, 100})->gameObject().AddComponent<Button>();
    auto* panelGroup = panel->AddComponent<CanvasGroup>();
    auto* siblingGroup = sibling->AddComponent<CanvasGroup>();
    // One button through all the cases: what it allows is kept between changes, so each kind
    // of change must reach it.
    struct Case { const char* name; bool panelLocks, panelEnabled, siblingLocks, shown, underSibling, interactable; };
    const Case cases[] = {
        {"no lock", false, true, false, true, false, true},
        {"lock on a sibling branch", false, true, true, true, false, true},
        {"moved under the locking sibling", false, true, true, true, true, false},
        {"moved back", false, true, true, true, false, true},
        {"lock above", true, true, false, true, false, false},
        {"lock above, group disabled", true, false, false, true, false, true},
        {"lock above, panel hidden", true, true, false, false, false, false},
        {"no lock, panel hidden", false, true, true, false, false, true},
    };
    for (const Case& c : cases) {
        panelGroup->SetInteractable(!c.panelLocks);
        panelGroup->SetEnabled(c.panelEnabled);
        siblingGroup->SetInteractable(!c.siblingLocks);
        panel->SetActive(c.shown);
        button->gameObject().SetParent(c.underSibling ? sibling : panel);
        EXPECT_EQ(button->IsInteractable(), c.interactable) << c.name;
    }
}

TEST_F(UiHitTest, ThrowingHandlerDoesNotStopInput) {
    struct Thrower : Component, IPointerClickHandler {
        void OnPointerClick(PointerEventData&) override { throw std::runtime_error("boom"); }
    };
    above->gameObject().AddComponent<Thrower>();
    auto* counter = above->gameObject().AddComponent<ClickCounter>();
    Tap(overlap);
    EXPECT_EQ(counter->clicks, 1);
}

}  // namespace
