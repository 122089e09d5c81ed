#include <gtest/gtest.h>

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
        canvas->transform().sizeDelta = {1080, 1920};
        canvas->transform().pivot = {0, 0};  // canvas units from the bottom-left corner
    }
    static void ExpectRect(const Rect& got, const Rect& want) {
        EXPECT_NEAR(got.x, want.x, 1e-3);
        EXPECT_NEAR(got.y, want.y, 1e-3);
        EXPECT_NEAR(got.width, want.width, 1e-3);
        EXPECT_NEAR(got.height, want.height, 1e-3);
    }
};

TEST_F(TransformTest, AnchorsAndPivotPlaceRectInParent) {
    struct Case { const char* name; Vec2 aMin, aMax, pivot, pos, size; Rect world; };
    const Case cases[] = {
        {"centred box", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}, {440, 910, 200, 100}},
        {"stretched with margins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -40}, {20, 20, 1040, 1880}},
        {"top bar", {0, 1}, {1, 1}, {0.5f, 1}, {0, -10}, {0, 150}, {0, 1760, 1080, 150}},
        {"bottom-left corner", {0, 0}, {0, 0}, {0, 0}, {30, 40}, {100, 100}, {30, 40, 100, 100}},
    };
    for (const Case& c : cases) {
        GameObject* o = engine.CreateUIObject(c.name, canvas);
        auto& t = o->transform();
        t.anchorMin = c.aMin; t.anchorMax = c.aMax; t.pivot = c.pivot; t.anchoredPosition = c.pos; t.sizeDelta = c.size;
        SCOPED_TRACE(c.name);
        ExpectRect(t.WorldRect(), c.world);
    }
}

TEST_F(TransformTest, ChildRectFollowsParentScaleAndSetSizeAdjustsDelta) {
    GameObject* panel = engine.CreateUIObject("panel", canvas);
    panel->transform().Stretch();
    panel->transform().localScale = {0.5f, 0.5f, 1};
    GameObject* child = engine.CreateUIObject("child", panel);
    child->transform().SetSize({300, 200});
    EXPECT_FLOAT_EQ(child->transform().size().x, 300);
    ExpectRect(child->transform().WorldRect(), {540 - 75, 960 - 50, 150, 100});
}

TEST_F(TransformTest, SetPositionWorksThroughRotatedParents) {
    GameObject* parent = engine.CreateObject("parent");
    parent->transform().localPosition = {5, 0, 0};
    parent->transform().localRotation = 90;
    GameObject* child = engine.CreateObject("child", parent);
    child->transform().SetPosition({5, 2, 0});
    EXPECT_NEAR(child->transform().localPosition.x, 2, 1e-5);
    EXPECT_NEAR(child->transform().localPosition.y, 0, 1e-5);
    EXPECT_NEAR(child->transform().position().y, 2, 1e-5);
}

// Inside a cache scope a pass derives each rect once; the engine's own setters must still
// reach every node below, and nothing kept may outlive the scope, since game code writes the
// fields directly between passes.
TEST_F(TransformTest, KeptRectsFollowEngineWritesAndEndWithTheScope) {
    GameObject* panel = engine.CreateUIObject("panel", canvas);
    panel->transform().anchorMin = panel->transform().anchorMax = {0, 0};
    panel->transform().pivot = {0, 0};
    panel->transform().sizeDelta = {400, 400};
    GameObject* child = engine.CreateUIObject("child", panel);
    child->transform().Stretch();
    GameObject* leaf = engine.CreateUIObject("leaf", child);
    leaf->transform().Stretch();
    {
        engine::Transform::CacheScope scope;
        ExpectRect(leaf->transform().WorldRect(), {0, 0, 400, 400});
        panel->transform().SetSize({200, 100});
        ExpectRect(leaf->transform().WorldRect(), {0, 0, 200, 100});
        panel->transform().SetLayout({0, 0}, {300, 50}, {10, 20});
        ExpectRect(leaf->transform().WorldRect(), {10, 20, 300, 50});
    }
    panel->transform().sizeDelta = {50, 60};
    panel->transform().localScale = {2, 2, 1};
    {
        engine::Transform::CacheScope scope;
        ExpectRect(leaf->transform().WorldRect(), {10, 20, 100, 120});
    }
    panel->transform().anchoredPosition = {0, 0};
    ExpectRect(leaf->transform().WorldRect(), {0, 0, 100, 120});
}

// A kept world matrix is multiplied in the order an uncached one is, bit for bit, so a pass
// that caches draws and hits exactly where it did without the cache.
TEST_F(TransformTest, KeptMatricesEqualDerivedOnesExactly) {
    GameObject* node = canvas;
    for (int i = 0; i < 6; ++i) {
        node = engine.CreateUIObject("level", node);
        node->transform().localRotation = 7.3f * static_cast<float>(i + 1);
        node->transform().localScale = {1.07f, 0.93f, 1};
        node->transform().anchoredPosition = {3.1f * static_cast<float>(i), -1.7f};
    }
    const engine::Affine2 derived = node->transform().LocalToWorld();
    engine::Transform::CacheScope scope;
    for (int pass = 0; pass < 2; ++pass) {
        const engine::Affine2 kept = node->transform().LocalToWorld();
        EXPECT_EQ(kept.a, derived.a);
        EXPECT_EQ(kept.b, derived.b);
        EXPECT_EQ(kept.c, derived.c);
        EXPECT_EQ(kept.d, derived.d);
        EXPECT_EQ(kept.tx, derived.tx);
        EXPECT_EQ(kept.ty, derived.ty);
    }
}

TEST_F(EngineTest, TasksPostedFromWorkersRunAtTheStartOfTheNextFrame) {
    std::vector<int> order;
    std::thread worker([&] { engine::PostToMainThread([&] { order.push_back(1); }); });
    worker.join();
    engine::PostToMainThread([&] { order.push_back(2); });
    EXPECT_TRUE(order.empty());
    Frames(1);
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
}

}  // namespace
