/*
 * Holds a node's place, rotation, scale and, for rects, its anchors and size, and derives matrices
 * and rectangles from them on demand. Setters that change something mark the caches stale, down
 * through the children, and may ask for a new layout; rect() and LocalToWorld() rebuild what is
 * stale, the parent's part first. A node with a fresh world matrix therefore has fresh ancestors,
 * which lets the marking stop at a node that is already stale. A new setter must end in the
 * matching change method, or readers keep getting old results.
 */
#include "platform/Transform.h"

#include <cstring>

#include "platform/Engine.h"
#include "platform/GameObject.h"

namespace engine {
namespace {

// Bit for bit, as the fields were once written directly: a write of 0 over -0 still counts.
template <class T>
bool Same(const T& a, const T& b) { return std::memcmp(&a, &b, sizeof(T)) == 0; }

}  // namespace

// --- setters ---------------------------------------------------------------------------------

void Transform::SetLocalPosition(Vec3 position) {
    if (Same(position, localPosition_)) return;
    localPosition_ = position;
    LocalChanged();
}

void Transform::SetLocalRotation(float degrees) {
    if (Same(degrees, localRotation_)) return;
    localRotation_ = degrees;
    LocalChanged();
}

void Transform::SetLocalScale(Vec3 scale) {
    if (Same(scale, localScale_)) return;
    localScale_ = scale;
    LocalChanged();
}

void Transform::MakeRect() {
    if (isRect_) return;
    isRect_ = true;
    RectChanged();
}

void Transform::SetAnchorMin(Vec2 anchor) { SetAnchors(anchor, anchorMax_); }
void Transform::SetAnchorMax(Vec2 anchor) { SetAnchors(anchorMin_, anchor); }

void Transform::SetAnchors(Vec2 min, Vec2 max) {
    if (Same(min, anchorMin_) && Same(max, anchorMax_)) return;
    anchorMin_ = min;
    anchorMax_ = max;
    RectChanged();
}

void Transform::SetPivot(Vec2 pivot) {
    if (Same(pivot, pivot_)) return;
    pivot_ = pivot;
    RectChanged();
}

// The rect is measured from the pivot, so a move leaves it and the children's rects valid; only
// the matrices go stale.
void Transform::SetAnchoredPosition(Vec2 position) {
    if (Same(position, anchoredPosition_)) return;
    anchoredPosition_ = position;
    LocalChanged();
    AskForLayout(true);
}

void Transform::SetSizeDelta(Vec2 sizeDelta) {
    if (Same(sizeDelta, sizeDelta_)) return;
    sizeDelta_ = sizeDelta;
    RectChanged();
}

// Anchors at the parent's corners with no size delta give exactly the parent's size, and the zero
// offset lays the node over it.
void Transform::Stretch() {
    SetAnchors({0, 0}, {1, 1});
    SetSizeDelta({0, 0});
    SetAnchoredPosition({});
}

void Transform::SetSize(Vec2 size) {
    Vec2 current = this->size();
    if (size == current) return;
    // The anchors' share of the size stays as it is, so only the difference goes into the delta.
    // With 200 from the anchors and a delta of -20 the width is 180; asking for 100 makes the
    // delta -100.
    SetSizeDelta(sizeDelta_ + (size - current));
}

void Transform::SetLayout(Vec2 anchor, Vec2 size, Vec2 position) {
    if (anchorMin_ == anchor && anchorMax_ == anchor && sizeDelta_ == size && anchoredPosition_ == position) return;
    // With both anchors on one point the parent's size adds nothing, so sizeDelta_ is the size
    // itself.
    anchorMin_ = anchorMax_ = anchor;
    sizeDelta_ = size;
    anchoredPosition_ = position;
    RectChanged();
}

void Transform::ParentChanged() {
    InvalidateRect();
    LocalChanged();
    AskForLayout(false);
}

// --- invalidation ----------------------------------------------------------------------------

void Transform::LocalChanged() {
    localStale_ = true;
    InvalidateWorld();
}

// InvalidateRect marks the matrices of rect children but not this node's own, so LocalChanged has
// to follow.
void Transform::RectChanged() {
    InvalidateRect();
    LocalChanged();
    AskForLayout(false);
}

void Transform::InvalidateWorld() {
    // Holds only while LocalToWorld refreshes the parent before the child: a fresh child under a
    // stale node would be missed here.
    if (worldStale_) return;  // and so is everything below
    worldStale_ = true;
    worldZKnown_ = worldRotationKnown_ = worldInverseKnown_ = false;
    for (const auto& child : owner_.children()) child->transform().InvalidateWorld();
}

void Transform::InvalidateRect() {
    if (rectStale_) return;  // the rect children derive theirs from it: stale too
    rectStale_ = true;
    for (const auto& child : owner_.children()) {
        Transform& t = child->transform();
        if (!t.isRect_) continue;
        t.InvalidateRect();
        t.LocalChanged();  // the pivot's place comes from this rect
    }
}

// A new size or anchor can change any layout above or below the node; a new place matters
// only when a layout owns it.
void Transform::AskForLayout(bool placement) {
    if (!isRect_) return;
    if (placement) {
        const GameObject* parent = owner_.parent();
        if (!parent || !parent->HasLayoutPart()) return;
    }
    owner_.engine().MarkLayoutDirty(owner_);
}

// --- derived ---------------------------------------------------------------------------------

const Transform* Transform::RectParent() const {
    // Looks at the direct parent only. A rect below a plain node has no rect parent, even with a
    // rect further up: its size is then sizeDelta_ alone and its place localPosition_.
    const GameObject* p = owner_.parent();
    return (p && p->transform().IsRect()) ? &p->transform() : nullptr;
}

Vec2 Transform::PivotInParent() const {
    const Transform* parent = RectParent();
    if (!isRect_ || !parent) return localPosition_.xy();
    Rect pr = parent->rect();
    Vec2 aMin{pr.x + anchorMin_.x * pr.width, pr.y + anchorMin_.y * pr.height};
    Vec2 aMax{pr.x + anchorMax_.x * pr.width, pr.y + anchorMax_.y * pr.height};
    // The pivot picks a point between the anchors. For a parent rect from -100 to 100, anchors 0.5
    // and 1 lie at 0 and 100; pivot 0.25 gives 25, and an anchored offset of 10 makes it 35.
    Vec2 reference{Lerp(aMin.x, aMax.x, pivot_.x), Lerp(aMin.y, aMax.y, pivot_.y)};
    return reference + anchoredPosition_;
}

Rect Transform::rect() const {
    if (!isRect_) return {};
    if (!rectStale_) return rect_;
    Vec2 size = sizeDelta_;
    if (const Transform* parent = RectParent()) {
        Rect pr = parent->rect();
        size.x += (anchorMax_.x - anchorMin_.x) * pr.width;
        size.y += (anchorMax_.y - anchorMin_.y) * pr.height;
    }
    // The origin is the pivot: a 100 by 40 rect with its pivot at 0.5, 0.5 starts at -50, -20.
    rect_ = {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
    rectStale_ = false;
    return rect_;
}

Affine2 Transform::LocalMatrix() const {
    if (!localStale_) return local_;
    Vec2 t = (isRect_ && RectParent()) ? PivotInParent() : localPosition_.xy();
    const float inputs[5] = {t.x, t.y, localRotation_, localScale_.x, localScale_.y};
    // Stale means only that an input may have changed. A parent's resize can leave the pivot where
    // it was, and then the old matrix is kept.
    if (!localKnown_ || std::memcmp(inputs, localInputs_, sizeof inputs) != 0) {
        local_ = Affine2::TRS(t, localRotation_, {localScale_.x, localScale_.y});
        std::memcpy(localInputs_, inputs, sizeof inputs);
        localKnown_ = true;
    }
    localStale_ = false;
    return local_;
}

const Affine2& Transform::LocalToWorld() const {
    if (!worldStale_) return world_;
    const GameObject* parent = owner_.parent();
    // The parent's call comes back fresh before this node is marked fresh, the order
    // InvalidateWorld depends on.
    world_ = parent ? parent->transform().LocalToWorld() * LocalMatrix() : LocalMatrix();
    worldStale_ = false;
    return world_;
}

// The world z and rotation are sums over the path to the root, summed from this node up as
// they always were (the order of a float sum shows in its last bits); each is kept until the
// world matrix goes stale, which every change on that path makes it.
const Affine2& Transform::WorldToLocal() const {
    const Affine2& world = LocalToWorld();  // fresh first, so the staleness mark reaches the inverse
    if (!worldInverseKnown_) {
        worldInverse_ = world.Inverse();
        worldInverseKnown_ = true;
    }
    return worldInverse_;
}

Vec3 Transform::DerivePosition() const {
    // Must come before the z sum is cached: while the node is still marked stale, InvalidateWorld
    // returns early and would not clear worldZKnown_.
    Vec2 p = LocalToWorld().Apply({0, 0});
    if (!worldZKnown_) {
        float z = localPosition_.z;
        for (const GameObject* o = owner_.parent(); o; o = o->parent()) z += o->transform().localPosition_.z;
        worldZ_ = z;
        worldZKnown_ = true;
    }
    return {p.x, p.y, worldZ_};
}

void Transform::SetPosition(Vec3 world) {
    Vec2 local = world.xy();
    float z = world.z;
    if (const GameObject* p = owner_.parent()) {
        local = p->transform().InverseTransformPoint(world.xy());
        z -= p->transform().position().z;
    }
    if (isRect_ && RectParent()) {
        // Here the place follows from the anchors, so the offset takes the difference: from a
        // pivot at 50 to a target of 70, an offset of 10 becomes 30.
        SetAnchoredPosition(anchoredPosition_ + (local - PivotInParent()));
    } else {
        SetLocalPosition({local.x, local.y, z});
    }
}

float Transform::rotation() const {
    LocalToWorld();  // fresh from here up: the cached sum below is then current until it goes stale
    if (!worldRotationKnown_) {
        float r = localRotation_;
        for (const GameObject* p = owner_.parent(); p; p = p->parent()) r += p->transform().localRotation_;
        worldRotation_ = r;
        worldRotationKnown_ = true;
    }
    return worldRotation_;
}

void Transform::SetRotation(float worldDegrees) {
    const GameObject* p = owner_.parent();
    // Undoes the sum in rotation(): under a parent at 30 degrees, a world rotation of 90 is stored
    // as 60. Nothing is wrapped to a full turn.
    SetLocalRotation(worldDegrees - (p ? p->transform().rotation() : 0.0f));
}

// Multiplies the scales up to the root and leaves rotation out, so below a rotated, unevenly
// scaled parent it can differ from the stretch in the world matrix. It is not cached; each call
// walks the path.
Vec2 Transform::lossyScale() const {
    Vec2 s{localScale_.x, localScale_.y};
    for (const GameObject* p = owner_.parent(); p; p = p->parent()) {
        s.x *= p->transform().localScale_.x;
        s.y *= p->transform().localScale_.y;
    }
    return s;
}

Rect Transform::WorldRect() const { return LocalToWorld().MapBounds(rect()); }

}  // namespace engine
