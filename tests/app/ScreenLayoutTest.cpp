#include <gtest/gtest.h>

#include "app/ScreenLayout.h"
#include "platform/Engine.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"

namespace {

// Frames that are not drawn still give the camera and the canvas the screen's size, so a
// canvas point and the world point under it agree as they do in a drawn frame.
TEST(ScreenLayoutTest, CameraAndCanvasTakeTheScreenSizeWithoutDrawing) {
    engine::Engine engine;
    auto* camera = engine.CreateObject("Camera")->AddComponent<engine::Camera>();
    auto* canvas = engine.CreateUIObject("Canvas")->AddComponent<engine::ui::Canvas>();
    app::ScreenLayout layout(270, 480);
    engine.AddSystem(&layout);
    engine.Step(1.0 / 60);
    EXPECT_EQ(camera->ViewportWidth(), 270);
    EXPECT_EQ(camera->ViewportHeight(), 480);
    EXPECT_FLOAT_EQ(canvas->ScaleFactor(), 0.25f);
    // The canvas's top-right corner maps to the screen's.
    const engine::Rect root = canvas->RootRect();
    const engine::Vec2 corner = canvas->Mapping().ToScreen({root.xMax(), root.yMax()});
    EXPECT_NEAR(corner.x, 270, 0.5);
    EXPECT_NEAR(corner.y, 480, 0.5);
    engine.RemoveSystem(&layout);
}

}  // namespace
