#pragma once
// Anything drawn in world space joins one sorted pass (WorldPass): sprites, particles, trails.
// A component that also derives from WorldDrawable is found on active objects and drawn when
// enabled, ordered by SortingOrder(), then by hierarchy order (stable).
#include "platform/Math.h"
#include "platform/render/Renderer.h"

namespace engine {

class Camera;

// How the world maps to the viewport this frame.
struct WorldView {
    const Camera* camera = nullptr;
    Affine2 worldToViewport;  // world units (y up) to viewport pixels (y down)
    float pixelsPerUnit = 1;
    float viewportWidth = 0;
    float viewportHeight = 0;

    // The camera's mapping (orthographic, centred on the camera, rotation ignored).
    static WorldView For(const Camera& camera);

    Vec2 ToViewport(Vec2 world) const { return worldToViewport.Apply(world); }
    // A rectangle of some object's local space (y up) as viewport corners; `localToWorld`
    // is the object's full world transform. The rectangle's top edge maps to the quad's top.
    QuadCorners Map(const Affine2& localToWorld, const Rect& local) const;
};

class WorldDrawable {
public:
    virtual ~WorldDrawable() = default;
    virtual int SortingOrder() const = 0;
    virtual void DrawWorld(const WorldView& view, Renderer& renderer) = 0;
};

}  // namespace engine
