#include "platform/Transform.h"

#include <cstring>

#include "platform/GameObject.h"

namespace engine {
namespace {

// Main thread only, as every scene object. Zero means no scope is open: nothing is kept.
int g_scopes = 0;
std::uint64_t g_generation = 1;

bool Kept(std::uint64_t stamp) { return g_scopes > 0 && stamp == g_generation; }

}  // namespace

Transform::CacheScope::CacheScope() {
    // Game code may have written any field since the last scope.
    if (g_scopes++ == 0) ++g_generation;
}

Transform::CacheScope::~CacheScope() { --g_scopes; }

void Transform::Changed() { ++g_generation; }

const Transform* Transform::RectParent() const {
    const GameObject* p = owner_.parent();
    return (p && p->transform().IsRect()) ? &p->transform() : nullptr;
}

Vec2 Transform::PivotInParent() const {
    const Transform* parent = RectParent();
    if (!isRect_ || !parent) return localPosition.xy();
    Rect pr = parent->rect();
    Vec2 aMin{pr.x + anchorMin.x * pr.width, pr.y + anchorMin.y * pr.height};
    Vec2 aMax{pr.x + anchorMax.x * pr.width, pr.y + anchorMax.y * pr.height};
    Vec2 reference{Lerp(aMin.x, aMax.x, pivot.x), Lerp(aMin.y, aMax.y, pivot.y)};
    return reference + anchoredPosition;
}

Rect Transform::rect() const {
    if (!isRect_) return {};
    if (Kept(rectStamp_)) return rect_;
    Vec2 size = sizeDelta;
    if (const Transform* parent = RectParent()) {
        Rect pr = parent->rect();
        size.x += (anchorMax.x - anchorMin.x) * pr.width;
        size.y += (anchorMax.y - anchorMin.y) * pr.height;
    }
    rect_ = {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
    rectStamp_ = g_generation;
    return rect_;
}

void Transform::SetSize(Vec2 size) {
    Vec2 current = this->size();
    if (size == current) return;
    sizeDelta = sizeDelta + (size - current);
    Changed();
}

void Transform::SetLayout(Vec2 anchor, Vec2 size, Vec2 position) {
    if (anchorMin == anchor && anchorMax == anchor && sizeDelta == size && anchoredPosition == position) return;
    anchorMin = anchorMax = anchor;
    sizeDelta = size;
    anchoredPosition = position;
    Changed();
}

Affine2 Transform::LocalMatrix() const {
    if (Kept(localStamp_)) return local_;
    Vec2 t = (isRect_ && RectParent()) ? PivotInParent() : localPosition.xy();
    const float inputs[5] = {t.x, t.y, localRotation, localScale.x, localScale.y};
    if (!localKnown_ || std::memcmp(inputs, localInputs_, sizeof inputs) != 0) {
        local_ = Affine2::TRS(t, localRotation, {localScale.x, localScale.y});
        std::memcpy(localInputs_, inputs, sizeof inputs);
        localKnown_ = true;
    }
    localStamp_ = g_generation;
    return local_;
}

Affine2 Transform::LocalToWorld() const {
    if (Kept(worldStamp_)) return world_;
    // Multiplied from this node outwards, always in the same order, so a kept matrix is the
    // same to the last bit as one derived outside a scope.
    Affine2 m = LocalMatrix();
    for (const GameObject* p = owner_.parent(); p; p = p->parent()) m = p->transform().LocalMatrix() * m;
    world_ = m;
    worldStamp_ = g_generation;
    return world_;
}

Vec3 Transform::position() const {
    Vec2 p = LocalToWorld().Apply({0, 0});
    float z = localPosition.z;
    for (const GameObject* o = owner_.parent(); o; o = o->parent()) z += o->transform().localPosition.z;
    return {p.x, p.y, z};
}

void Transform::SetPosition(Vec3 world) {
    Vec2 local = world.xy();
    float z = world.z;
    if (const GameObject* p = owner_.parent()) {
        local = p->transform().InverseTransformPoint(world.xy());
        z -= p->transform().position().z;
    }
    if (isRect_ && RectParent()) {
        anchoredPosition += local - PivotInParent();
    } else {
        localPosition = {local.x, local.y, z};
    }
}

float Transform::rotation() const {
    float r = localRotation;
    for (const GameObject* p = owner_.parent(); p; p = p->parent()) r += p->transform().localRotation;
    return r;
}

void Transform::SetRotation(float worldDegrees) {
    const GameObject* p = owner_.parent();
    localRotation = worldDegrees - (p ? p->transform().rotation() : 0.0f);
}

Vec2 Transform::lossyScale() const {
    Vec2 s{localScale.x, localScale.y};
    for (const GameObject* p = owner_.parent(); p; p = p->parent()) {
        s.x *= p->transform().localScale.x;
        s.y *= p->transform().localScale.y;
    }
    return s;
}

Rect Transform::WorldRect() const { return LocalToWorld().MapBounds(rect()); }

}  // namespace engine
