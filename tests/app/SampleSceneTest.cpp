/*
 * Plays the sample scene with a NullRenderer behind the render system and pointer events injected
 * into the input system. The fixture wires both systems into a fresh engine for each test, and
 * Frames steps that engine by a fixed 1/60 s so that injected events take effect. The tests then
 * compare positions or label text with what the pointer did.
 */
#include <gtest/gtest.h>

#include "app/SampleScene.h"
#include "platform/Engine.h"
#include "platform/input/InputSystem.h"
#include "platform/render/Camera.h"
#include "platform/render/NullRenderer.h"
#include "platform/render/RenderSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasPass.h"
#include "platform/ui/RichText.h"

using namespace engine;

namespace {

// The sample scene played through injected pointer events, the way a person plays it.
class SampleSceneTest : public ::testing::Test {
protected:
    Engine engine;
    NullRenderer renderer{540, 960};
    RenderSystem render{&renderer};
    ui::CanvasPass canvas;
    InputSystem input;

    void SetUp() override {
        render.AddPass(&canvas);
        engine.AddSystem(&input);
        engine.AddSystem(&render);
        // The scene must be registered before it is loaded, since loading finds it by this name.
        engine.RegisterScene(app::kSampleScene, app::BuildSampleScene);
        engine.LoadSceneNow(app::kSampleScene);
        Frames(2);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Step(1.0 / 60);
    }
    Vec2 ScreenOf(Vec3 world) { return Camera::Main()->WorldToScreenPoint(world).xy(); }
};

TEST_F(SampleSceneTest, DraggingTheShipMovesItUnderThePointer) {
    GameObject* ship = engine.Find("ship");
    ASSERT_NE(ship, nullptr);
    Vec2 start = ScreenOf(ship->transform().position());
    input.InjectPointerDown(0, start);
    Frames(1);
    for (int i = 1; i <= 10; ++i) {
        // The tenth step reaches start + (100, 150), the same point as the release, so letting go
        // adds no distance of its own.
        input.InjectPointerMove(0, start + Vec2{10.0f * i, 15.0f * i});
        Frames(1);
    }
    input.InjectPointerUp(0, start + Vec2{100, 150});
    Frames(1);
    Vec3 expected = Camera::Main()->ScreenToWorldPoint(Vec3(start + Vec2{100, 150}));
    EXPECT_NEAR(ship->transform().position().x, expected.x, 0.05);
    EXPECT_NEAR(ship->transform().position().y, expected.y, 0.05);
}

TEST_F(SampleSceneTest, TappingTheButtonCollectsGold) {
    auto* gold = engine.Find("Gold")->GetComponent<ui::RichText>();
    std::string before = gold->PlainText();
    Vec2 tap = ui::ScreenCenterOf(*engine.Find("MergeButton"));
    input.InjectPointerDown(0, tap);
    // Press and release arrive with no frame between them, so a single step has to recognise the
    // whole tap.
    input.InjectPointerUp(0, tap);
    Frames(1);
    EXPECT_NE(gold->PlainText(), before);
    EXPECT_NE(gold->PlainText().find("1300"), std::string::npos) << gold->PlainText();
}

}  // namespace
