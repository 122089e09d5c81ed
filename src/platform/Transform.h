#pragma once
// Node transform of a scene object. World objects use position, rotation (degrees around z)
// and scale. UI objects are rect transforms as well: anchors and pivot place a rectangle
// inside the parent's rectangle, in canvas units, with y pointing up.
//
// Every field is written through a setter. A change marks what it invalidates on this node
// and down the subtree (the local matrix, the rect, the world matrix), stopping at nodes that
// are already marked: a marked node's children are always marked, because deriving a child
// derives its parent first. So rects and matrices are derived once per change, and reading
// them in a steady frame costs a flag test. Changes that can move a laid-out node also ask
// the engine to lay its part of the UI out again.
#include "platform/Math.h"

namespace engine {

class GameObject;

class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& gameObject() const { return owner_; }

    const Vec3& localPosition() const { return localPosition_; }
    void SetLocalPosition(Vec3 position);
    float localRotation() const { return localRotation_; }  // degrees, counter-clockwise around z
    void SetLocalRotation(float degrees);
    const Vec3& localScale() const { return localScale_; }
    void SetLocalScale(Vec3 scale);

    // World position; inline while what it derives from is current (the common case).
    Vec3 position() const {
        if (worldStale_ || !worldZKnown_) return DerivePosition();
        const Vec2 p = world_.Apply({0, 0});
        return {p.x, p.y, worldZ_};
    }
    void SetPosition(Vec3 world);
    float rotation() const;  // world rotation in degrees
    void SetRotation(float worldDegrees);
    Vec2 lossyScale() const;

    Affine2 LocalMatrix() const;
    const Affine2& LocalToWorld() const;
    Vec2 TransformPoint(Vec2 local) const { return LocalToWorld().Apply(local); }
    Vec2 InverseTransformPoint(Vec2 world) const { return WorldToLocal().Apply(world); }
    // The inverse of LocalToWorld, kept until the world matrix goes stale.
    const Affine2& WorldToLocal() const;

    // Rect transform: only meaningful when IsRect().
    bool IsRect() const { return isRect_; }
    void MakeRect();
    const Vec2& anchorMin() const { return anchorMin_; }
    const Vec2& anchorMax() const { return anchorMax_; }
    const Vec2& pivot() const { return pivot_; }
    const Vec2& anchoredPosition() const { return anchoredPosition_; }
    const Vec2& sizeDelta() const { return sizeDelta_; }
    void SetAnchorMin(Vec2 anchor);
    void SetAnchorMax(Vec2 anchor);
    void SetAnchor(Vec2 anchor) { SetAnchors(anchor, anchor); }  // both corners at one point
    void SetAnchors(Vec2 min, Vec2 max);
    void SetPivot(Vec2 pivot);
    void SetAnchoredPosition(Vec2 position);
    void SetSizeDelta(Vec2 sizeDelta);

    // Anchors on all four corners of the parent, no offsets: fills the parent.
    void Stretch();
    // The rectangle in this node's own space (pivot at the origin).
    Rect rect() const;
    Vec2 size() const { Rect r = rect(); return {r.width, r.height}; }
    // Sets the size along each axis as seen in the parent (adjusts sizeDelta).
    void SetSize(Vec2 size);
    // The rectangle in world (for UI: screen pixel) space, axis-aligned bounds of the corners.
    Rect WorldRect() const;

    // Sets the fields a layout drives; a value that does not change is not written.
    void SetLayout(Vec2 anchor, Vec2 size, Vec2 position);

    // The node moved to another parent (or became a root): everything derived is stale.
    void ParentChanged();

private:
    Vec3 DerivePosition() const;
    const Transform* RectParent() const;
    Vec2 PivotInParent() const;  // local position of the pivot, derived from anchors

    void LocalChanged();       // own translation, rotation or scale
    void RectChanged();        // own size or anchors: the rect, the matrices, a new layout
    void InvalidateWorld();    // this node's world matrix and all below
    void InvalidateRect();     // this node's rect and what the rect children derive from it
    void AskForLayout(bool placement);

    GameObject& owner_;
    Vec3 localPosition_{};
    float localRotation_ = 0;
    Vec3 localScale_{1, 1, 1};
    Vec2 anchorMin_{0.5f, 0.5f};
    Vec2 anchorMax_{0.5f, 0.5f};
    Vec2 pivot_{0.5f, 0.5f};
    Vec2 anchoredPosition_{};
    Vec2 sizeDelta_{100, 100};
    bool isRect_ = false;

    // What is derived, and whether it is stale.
    mutable bool localStale_ = true;
    mutable bool rectStale_ = true;
    mutable bool worldStale_ = true;
    mutable Rect rect_;
    mutable Affine2 local_;
    mutable Affine2 world_;
    // Sums along the path to the root, valid while the world matrix is (see position()).
    mutable float worldZ_ = 0;
    mutable float worldRotation_ = 0;
    mutable Affine2 worldInverse_;
    mutable bool worldZKnown_ = false;
    mutable bool worldRotationKnown_ = false;
    mutable bool worldInverseKnown_ = false;
    // The inputs of local_ (translation, rotation, scale), bit for bit: the rotation's sine
    // and cosine are taken again only when one of them changes.
    mutable float localInputs_[5] = {};
    mutable bool localKnown_ = false;
};

}  // namespace engine
