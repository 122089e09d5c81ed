/*
 * Builds small trees of objects and checks where their rectangles and points end up in the world.
 * TransformTest gives its tests a canvas of 1080 by 1920 units, and tables of cases set anchors,
 * pivots, sizes and scales against rectangles worked out by hand. One test compares a tree whose
 * derived values were read before a change with a fresh tree given the same change, to catch
 * values that were kept too long. The last tests use the plain engine fixture and cover tasks
 * posted to the main thread, which wait for the next frame.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <thread>

#include "EngineFixture.h"
#include "platform/MainThread.h"

using engine::GameObject;
using engine::Rect;
using engine::Vec2;

namespace {

class TransformTest : public EngineTest {
protected:
    GameObject* canvas = nullptr;
    void SetUp() override {
        canvas = engine.CreateUIObject("canvas");
        canvas->transform().SetSizeDelta({1080, 1920});
        canvas->transform().SetPivot({0, 0});  // canvas units from the bottom-left corner
    }
    // Allows for float rounding, which is tiny next to coordinates of up to 1920.
    static void ExpectRect(const Rect& got, const Rect& want) {
        EXPECT_NEAR(got.x, want.x, 1e-3);
        EXPECT_NEAR(got.y, want.y, 1e-3);
        EXPECT_NEAR(got.width, want.width, 1e-3);
        EXPECT_NEAR(got.height, want.height, 1e-3);
    }
};

TEST_F(TransformTest, AnchorsAndPivotPlaceRectInParent) {
    struct Case { const char* name; Vec2 aMin, aMax, pivotAt, pos, size; Rect world; };
    // The size is added to the span of the anchors. For the margins case the span is 1080 by 1920,
    // so -40 gives 1040 by 1880, centred at 20, 20. For the top bar both anchors lie at y 1920;
    // the position puts its top edge at 1910, and a height of 150 puts the bottom at 1760.
    const Case cases[] = {
        {"centred box", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}, {440, 910, 200, 100}},
        {"stretched with margins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -40}, {20, 20, 1040, 1880}},
        {"top bar", {0, 1}, {1, 1}, {0.5f, 1}, {0, -10}, {0, 150}, {0, 1760, 1080, 150}},
        {"bottom-left corner", {0, 0}, {0, 0}, {0, 0}, {30, 40}, {100, 100}, {30, 40, 100, 100}},
    };
    for (const Case& c : cases) {
        GameObject* o = engine.CreateUIObject(c.name, canvas);
        auto& t = o->transform();
        t.SetAnchors(c.aMin, c.aMax); t.SetPivot(c.pivotAt); t.SetAnchoredPosition(c.pos); t.SetSizeDelta(c.size);
        SCOPED_TRACE(c.name);
        ExpectRect(t.WorldRect(), c.world);
    }
}

TEST_F(TransformTest, ChildRectFollowsParentScaleAndSetSizeAdjustsDelta) {
    GameObject* panel = engine.CreateUIObject("panel", canvas);
    panel->transform().Stretch();
    panel->transform().SetLocalScale({0.5f, 0.5f, 1});
    GameObject* child = engine.CreateUIObject("child", panel);
    // Asks for a final size in the child's own units, so the parent's scale does not change what
    // size() returns.
    child->transform().SetSize({300, 200});
    EXPECT_FLOAT_EQ(child->transform().size().x, 300);
    // The panel fills the canvas and shrinks about its centre (540, 960). The child of 300 by 200
    // therefore covers 150 by 100 there, reaching 75 and 50 units to each side.
    ExpectRect(child->transform().WorldRect(), {540 - 75, 960 - 50, 150, 100});
}

TEST_F(TransformTest, SetPositionWorksThroughRotatedParents) {
    GameObject* parent = engine.CreateObject("parent");
    parent->transform().SetLocalPosition({5, 0, 0});
    parent->transform().SetLocalRotation(90);
    GameObject* child = engine.CreateObject("child", parent);
    // The target lies 2 units above the parent at (5, 0). After a turn of 90 degrees the parent's
    // x axis points up, so the local position must come out as (2, 0).
    child->transform().SetPosition({5, 2, 0});
    EXPECT_NEAR(child->transform().localPosition().x, 2, 1e-5);
    EXPECT_NEAR(child->transform().localPosition().y, 0, 1e-5);
    EXPECT_NEAR(child->transform().position().y, 2, 1e-5);
}

// Derived rects and matrices are kept until a change above or at the node marks them. A tree
// read before a change must then give, bit for bit, what an identical tree that was never
// read gives: anything less is a stale cache somewhere below the change.
TEST_F(TransformTest, KeptRectsAndMatricesFollowEveryChangeAbove) {
    struct Chain { GameObject *panel, *mid, *leaf, *other; };
    // Builds the same tree each time. The leaf has anchors set apart and an odd angle, so changes
    // of size, place or rotation above it show up in its matrix.
    auto build = [&] {
        Chain c{};
        c.panel = engine.CreateUIObject("panel", canvas);
        c.panel->transform().SetAnchor({0, 0});
        c.panel->transform().SetPivot({0, 0});
        c.panel->transform().SetSizeDelta({400, 400});
        c.mid = engine.CreateUIObject("mid", c.panel);
        c.mid->transform().Stretch();
        c.leaf = engine.CreateUIObject("leaf", c.mid);
        c.leaf->transform().SetAnchors({0.25f, 0.25f}, {0.75f, 1});
        c.leaf->transform().SetLocalRotation(7.3f);
        c.other = engine.CreateUIObject("other", canvas);
        c.other->transform().SetAnchoredPosition({-130, 70});
        return c;
    };
    struct Case { const char* name; std::function<void(Chain&)> change; };
    const Case cases[] = {
        {"size at the top", [](Chain& c) { c.panel->transform().SetSizeDelta({200, 100}); }},
        {"size through SetSize", [](Chain& c) { c.mid->transform().SetSize({120, 90}); }},
        {"anchors in the middle", [](Chain& c) { c.mid->transform().SetAnchors({0.1f, 0.2f}, {0.9f, 0.7f}); }},
        {"pivot in the middle", [](Chain& c) { c.mid->transform().SetPivot({0, 1}); }},
        {"place at the top", [](Chain& c) { c.panel->transform().SetAnchoredPosition({10, 20}); }},
        {"layout setter", [](Chain& c) { c.panel->transform().SetLayout({0.5f, 0.5f}, {300, 50}, {10, 20}); }},
        {"scale at the top", [](Chain& c) { c.panel->transform().SetLocalScale({2, 0.5f, 1}); }},
        {"rotation in the middle", [](Chain& c) { c.mid->transform().SetLocalRotation(30); }},
        {"world position of the leaf", [](Chain& c) { c.leaf->transform().SetPosition({33, 44, 0}); }},
        {"depth at the top", [](Chain& c) { c.panel->transform().SetLocalPosition({0, 0, 2.5f}); }},
        {"own depth", [](Chain& c) { c.leaf->transform().SetLocalPosition({0, 0, -1.25f}); }},
        {"world rotation of the middle", [](Chain& c) { c.mid->transform().SetRotation(-40); }},
        {"two changes, no read between", [](Chain& c) {
             // The first change already marks what lies below. The second, higher up and with no
             // read in between, must still take effect in full.
             c.mid->transform().SetLocalRotation(15);
             c.panel->transform().SetSizeDelta({250, 80});
         }},
        {"moved under another parent", [](Chain& c) { c.mid->SetParent(c.other); }},
        {"moved, keeping its world place", [](Chain& c) { c.mid->SetParent(c.other, true); }},
    };
    for (const Case& c : cases) {
        // This tree is read below the way a running program would, so its rects and matrices are
        // already worked out when the change comes.
        Chain read = build();
        (void)read.leaf->transform().WorldRect();
        (void)read.mid->transform().LocalToWorld();
        (void)read.leaf->transform().position();
        (void)read.leaf->transform().rotation();
        (void)read.leaf->transform().InverseTransformPoint({5, 6});
        c.change(read);
        // Built afresh, with none of those reads before its change, so it serves as the expected
        // result and no numbers have to be written by hand.
        Chain fresh = build();
        c.change(fresh);
        // Compared for exact equality: both trees go through the same arithmetic, so even a
        // difference in the last bit means that an older value was used.
        const engine::Affine2 got = read.leaf->transform().LocalToWorld(), want = fresh.leaf->transform().LocalToWorld();
        EXPECT_EQ(got.a, want.a) << c.name;
        EXPECT_EQ(got.b, want.b) << c.name;
        EXPECT_EQ(got.c, want.c) << c.name;
        EXPECT_EQ(got.d, want.d) << c.name;
        EXPECT_EQ(got.tx, want.tx) << c.name;
        EXPECT_EQ(got.ty, want.ty) << c.name;
        EXPECT_EQ(read.leaf->transform().rect(), fresh.leaf->transform().rect()) << c.name;
        EXPECT_EQ(read.leaf->transform().position(), fresh.leaf->transform().position()) << c.name;
        EXPECT_EQ(read.leaf->transform().rotation(), fresh.leaf->transform().rotation()) << c.name;
        EXPECT_EQ(read.leaf->transform().InverseTransformPoint({5, 6}), fresh.leaf->transform().InverseTransformPoint({5, 6}))
            << c.name;
        // Both roots go, wherever the change left mid and leaf, so the next case starts with an
        // empty canvas.
        for (const Chain* chain : {&read, &fresh}) {
            engine.DestroyImmediate(chain->panel);
            engine.DestroyImmediate(chain->other);
        }
    }
}

TEST_F(EngineTest, TasksPostedFromWorkersRunAtTheStartOfTheNextFrame) {
    std::vector<int> order;
    std::thread worker([&] { engine::PostToMainThread([&] { order.push_back(1); }); });
    // Joining first fixes the order, 1 before 2. The worker only posts; `order` itself is touched
    // by the main thread alone and needs no lock.
    worker.join();
    engine::PostToMainThread([&] { order.push_back(2); });
    EXPECT_TRUE(order.empty());
    Frames(1);
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
}

// Small tasks are kept in place and large ones on the heap; either way each runs once, in
// posting order, through the queue's growth, and lets go of what it captured.
TEST_F(EngineTest, PostedTasksOfAnySizeRunOnceInOrderAndReleaseTheirCaptures) {
    auto held = std::make_shared<int>(0);
    std::vector<int> order;
    // Makes the even tasks too big to be kept in place, so both kinds of storage alternate in one
    // queue.
    struct Large {
        char bytes[200] = {};
    };
    for (int i = 0; i < 100; ++i) {
        // Each task holds its own share of `held`, which makes the use count a count of living
        // tasks. In the large ones bytes[0] is zero, so i + 0 still records the plain index.
        if (i % 2) engine::PostToMainThread([held, &order, i] { order.push_back(i); });
        else engine::PostToMainThread([held, &order, i, large = Large{}] { order.push_back(i + large.bytes[0]); });
    }
    // One share for each of the 100 waiting tasks and one for the local variable.
    EXPECT_EQ(held.use_count(), 101);
    Frames(1);
    ASSERT_EQ(order.size(), 100u);
    for (int i = 0; i < 100; ++i) EXPECT_EQ(order[static_cast<std::size_t>(i)], i);
    // Back to the local share alone: the tasks were destroyed with their captures after they ran,
    // not just emptied from the list.
    EXPECT_EQ(held.use_count(), 1);
}

}  // namespace
