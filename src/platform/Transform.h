#pragma once
// Node transform of a scene object. World objects use position, rotation (degrees around z)
// and scale. UI objects are rect transforms as well: anchors and pivot place a rectangle
// inside the parent's rectangle, in canvas units, with y pointing up.
//
// Rects and matrices are derived by walking to the root. Engine passes that run no game code
// (layout, drawing, hit testing) open a Transform::CacheScope: inside it each transform keeps
// what it derived until a change, so a pass derives every node once. Game code writes the
// fields directly, so outside a scope nothing is kept; the engine's own writes inside a scope
// go through setters that call Changed().
#include <cstdint>

#include "platform/Math.h"

namespace engine {

class GameObject;

class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(owner) {}

    Vec3 localPosition{};
    float localRotation = 0;  // degrees, counter-clockwise around z
    Vec3 localScale{1, 1, 1};

    GameObject& gameObject() const { return owner_; }

    Vec3 position() const;  // world position
    void SetPosition(Vec3 world);
    float rotation() const;  // world rotation in degrees
    void SetRotation(float worldDegrees);
    Vec2 lossyScale() const;

    Affine2 LocalMatrix() const;
    Affine2 LocalToWorld() const;
    Vec2 TransformPoint(Vec2 local) const { return LocalToWorld().Apply(local); }
    Vec2 InverseTransformPoint(Vec2 world) const { return LocalToWorld().Inverse().Apply(world); }

    // Rect transform: only meaningful when IsRect().
    bool IsRect() const { return isRect_; }
    void MakeRect() { isRect_ = true; }
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition{};
    Vec2 sizeDelta{100, 100};

    // Anchors on all four corners of the parent, no offsets: fills the parent.
    void Stretch() { anchorMin = {0, 0}; anchorMax = {1, 1}; sizeDelta = {0, 0}; anchoredPosition = {}; }
    // The rectangle in this node's own space (pivot at the origin).
    Rect rect() const;
    Vec2 size() const { Rect r = rect(); return {r.width, r.height}; }
    // Sets the size along each axis as seen in the parent (adjusts sizeDelta).
    void SetSize(Vec2 size);
    // The rectangle in world (for UI: screen pixel) space, axis-aligned bounds of the corners.
    Rect WorldRect() const;

    // Sets the fields a layout drives; a value that does not change is not written.
    void SetLayout(Vec2 anchor, Vec2 size, Vec2 position);

    // While one is alive, derived rects and matrices are kept until the next Changed().
    class CacheScope {
    public:
        CacheScope();
        ~CacheScope();
        CacheScope(const CacheScope&) = delete;
        CacheScope& operator=(const CacheScope&) = delete;
    };
    // Some transform changed: what was kept is derived again on its next use.
    static void Changed();

private:
    const Transform* RectParent() const;
    Vec2 PivotInParent() const;  // local position of the pivot, derived from anchors

    GameObject& owner_;
    bool isRect_ = false;
    // Kept inside a CacheScope; valid while the stamp matches the current generation.
    mutable std::uint64_t rectStamp_ = 0;
    mutable std::uint64_t localStamp_ = 0;
    mutable std::uint64_t worldStamp_ = 0;
    mutable Rect rect_;
    mutable Affine2 local_;
    mutable Affine2 world_;
    // The inputs of local_ (translation, rotation, scale), bit for bit: the rotation's sine
    // and cosine are taken again only when one of them changes, in a scope or not.
    mutable float localInputs_[5] = {};
    mutable bool localKnown_ = false;
};

}  // namespace engine
