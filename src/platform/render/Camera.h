#pragma once
// Orthographic camera looking down -z at the play field. Screen coordinates are viewport
// pixels with the origin at the bottom-left and y up; world units are the game's units.
#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Object.h"

namespace engine {

class Camera : public Component {
public:
    float orthographicSize = 5.0f;  // half the visible height, in world units
    Color backgroundColor = Color::Black();

    // The first enabled camera, or null.
    static Camera* Main();

    // The viewport the camera maps to (set by the render system each frame; tests set it).
    void SetViewportSize(float width, float height) { viewportW_ = width; viewportH_ = height; }
    float ViewportWidth() const { return viewportW_; }
    float ViewportHeight() const { return viewportH_; }
    float Aspect() const { return viewportH_ > 0 ? viewportW_ / viewportH_ : 1.0f; }
    float PixelsPerUnit() const { return viewportH_ / (2.0f * orthographicSize); }

    Vec3 ScreenToWorldPoint(Vec3 screen) const;
    Vec3 WorldToScreenPoint(Vec3 world) const;

    std::string TypeName() const override { return "Camera"; }
    void OnEnable() override;
    void OnDisable() override;

private:
    float viewportW_ = 540, viewportH_ = 960;
};

}  // namespace engine
