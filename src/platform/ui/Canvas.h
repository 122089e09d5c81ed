#pragma once
// A screen-space overlay canvas: the root of a UI tree, drawn over the world by CanvasPass.
// Layouts are written against a 1080x1920 reference; the canvas scales them to the viewport
// by viewport width / 1080 (the viewport is always 9:16).
//
// Canvas space is the root's own rect-transform space (y up, origin at the root's pivot); the
// root's rect is the viewport size divided by the scale factor. The root's own position,
// rotation and scale are ignored: the root always covers the viewport.
// Screen positions are viewport pixels with the origin at the bottom-left, y up (as the camera).
#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/render/Renderer.h"

namespace engine {
class Engine;
class GameObject;
}  // namespace engine

namespace engine::ui {

// Canvas space <-> viewport pixels: the one place where the UI's y axis flips.
struct CanvasMapping {
    float scale = 1;  // viewport pixels per canvas unit
    Rect root;        // the canvas root's rect, in canvas space

    Vec2 ToViewport(Vec2 canvas) const { return {(canvas.x - root.x) * scale, (root.yMax() - canvas.y) * scale}; }
    Vec2 FromScreen(Vec2 screen) const { return {screen.x / scale + root.x, screen.y / scale + root.y}; }
    Vec2 ToScreen(Vec2 canvas) const { return {(canvas.x - root.x) * scale, (canvas.y - root.y) * scale}; }
    // A rectangle of a node's local space (y up) as viewport corners; `toCanvas` maps the node
    // to canvas space. The rectangle's top edge maps to the quad's top.
    QuadCorners Map(const Affine2& toCanvas, const Rect& local) const;
    // Axis-aligned bounds, in viewport pixels, of a local rectangle.
    Rect Bounds(const Affine2& toCanvas, const Rect& local) const;
};

class Canvas : public Component {
public:
    static constexpr float kReferenceWidth = 1080;
    static constexpr float kReferenceHeight = 1920;

    int sortingOrder = 0;  // higher draws on top of lower

    // The viewport the canvas draws into (CanvasPass sets it each frame; tests may set it).
    void SetViewportSize(float width, float height);
    Vec2 ViewportSize() const { return viewport_; }
    float ScaleFactor() const { return viewport_.x > 0 ? viewport_.x / kReferenceWidth : 1.0f; }
    CanvasMapping Mapping() const;
    Rect RootRect() const;

    Vec2 ScreenToCanvas(Vec2 screen) const { return Mapping().FromScreen(screen); }
    Vec2 CanvasToScreen(Vec2 canvas) const { return Mapping().ToScreen(canvas); }

    // The outermost canvas above (or on) `node`: the one that draws it. Null outside any canvas.
    static Canvas* Of(const GameObject& node);
    // Active, enabled outermost canvases in drawing order: sorting order, then hierarchy order.
    // Kept from the engine's registry of canvases until one enrolls or leaves, the hierarchy
    // moves or a sorting order changes; valid until then.
    static const std::vector<Canvas*>& ActiveInDrawOrder(const Engine& engine);

    std::string TypeName() const override { return "Canvas"; }
    int RegistryTag() const override;
    unsigned WalkRoles() const override;
    void Awake() override;

private:
    void ApplyRootSize();
    Vec2 viewport_{kReferenceWidth, kReferenceHeight};
};

// The map from `node`'s local space to the space of its ancestor `root` (the product of the
// local matrices below `root`). With `root` not an ancestor: the node's world matrix.
Affine2 MatrixToAncestor(const GameObject& node, const GameObject& root);
// A screen point in `node`'s local space; false when the node is on no canvas.
bool ScreenToLocalPoint(const GameObject& node, Vec2 screen, Vec2& local);
// A point of `node`'s local space on screen (origin bottom-left, y up); (0, 0) off-canvas.
Vec2 LocalToScreenPoint(const GameObject& node, Vec2 local);
// The centre of `node`'s rect on screen: where a test or a bot taps it.
Vec2 ScreenCenterOf(const GameObject& node);

}  // namespace engine::ui
