/*
 * Checks the mapping between world units and pixels, first through a camera in both directions,
 * then through the view built from it, and last which camera counts as the main one. Screen points
 * count y upward from the bottom edge, while viewport points count it downward from the top, so
 * the two differ by a flip about the viewport height.
 */
#include "RenderFixture.h"
#include "platform/render/WorldDrawable.h"

using namespace engine;

TEST_F(RenderTest, CameraMapsScreenAndWorldBothWays) {
    Camera* camera = MakeCamera();
    camera->SetViewportSize(1080, 1920);
    // The size is half the view's height in units, so 1920 pixels span 16 units.
    camera->orthographicSize = 8;  // 120 pixels per unit
    camera->transform().SetLocalPosition({1, -2, -10});
    EXPECT_FLOAT_EQ(camera->PixelsPerUnit(), 120);
    EXPECT_FLOAT_EQ(camera->Aspect(), 0.5625f);

    Vec3 centre = camera->WorldToScreenPoint({1, -2, 0});
    EXPECT_FLOAT_EQ(centre.x, 540);
    EXPECT_FLOAT_EQ(centre.y, 960);
    Vec3 corner = camera->ScreenToWorldPoint({0, 0, 0});
    // Half the width is 8 * 0.5625 = 4.5 units, so screen origin is the lower left corner.
    EXPECT_FLOAT_EQ(corner.x, 1 - 4.5f);
    EXPECT_FLOAT_EQ(corner.y, -2 - 8.0f);

    for (Vec3 p : {Vec3{0, 0, 0}, Vec3{3.25f, -7.5f, 0}, Vec3{-4, 6, 0}}) {
        Vec3 back = camera->ScreenToWorldPoint(camera->WorldToScreenPoint(p));
        EXPECT_NEAR(back.x, p.x, 1e-4f);
        EXPECT_NEAR(back.y, p.y, 1e-4f);
    }
}

TEST_F(RenderTest, WorldViewIsTheCameraWithYDown) {
    Camera* camera = MakeCamera();
    camera->SetViewportSize(540, 960);
    camera->transform().SetLocalPosition({2, 3, 0});
    WorldView view = WorldView::For(*camera);
    for (Vec2 p : {Vec2{2, 3}, Vec2{0, 0}, Vec2{-1.5f, 4}}) {
        Vec3 screen = camera->WorldToScreenPoint(p);
        Vec2 viewport = view.ToViewport(p);
        EXPECT_NEAR(viewport.x, screen.x, 1e-3f);
        EXPECT_NEAR(viewport.y, 960 - screen.y, 1e-3f);
    }
    QuadCorners q = view.Map(Affine2{}, {2, 3, 1, 1});  // the unit square above and right of the eye
    EXPECT_NEAR(q.bottomLeft.x, 270, 1e-3f);
    EXPECT_NEAR(q.bottomLeft.y, 480, 1e-3f);
    EXPECT_NEAR(q.topRight.x, 270 + 96, 1e-3f);
    EXPECT_NEAR(q.topRight.y, 480 - 96, 1e-3f);
}

TEST_F(RenderTest, MainCameraIsTheFirstEnabledOne) {
    EXPECT_EQ(Camera::Main(), nullptr);
    Camera* first = MakeCamera();
    Camera* second = MakeCamera();
    EXPECT_EQ(Camera::Main(), first);
    first->SetEnabled(false);
    EXPECT_EQ(Camera::Main(), second);
    // The first camera still exists but stays disabled, so destroying the second leaves none to
    // choose.
    engine.DestroyImmediate(&second->gameObject());
    EXPECT_EQ(Camera::Main(), nullptr);
}
