#include "platform/Transform.h"

#include "platform/GameObject.h"

namespace engine {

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
    Vec2 size = sizeDelta;
    if (const Transform* parent = RectParent()) {
        Rect pr = parent->rect();
        size.x += (anchorMax.x - anchorMin.x) * pr.width;
        size.y += (anchorMax.y - anchorMin.y) * pr.height;
    }
    return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

void Transform::SetSize(Vec2 size) {
    Vec2 current = this->size();
    sizeDelta = sizeDelta + (size - current);
}

Affine2 Transform::LocalMatrix() const {
    Vec2 t = (isRect_ && RectParent()) ? PivotInParent() : localPosition.xy();
    return Affine2::TRS(t, localRotation, {localScale.x, localScale.y});
}

Affine2 Transform::LocalToWorld() const {
    Affine2 m = LocalMatrix();
    for (const GameObject* p = owner_.parent(); p; p = p->parent()) m = p->transform().LocalMatrix() * m;
    return m;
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

Rect Transform::WorldRect() const {
    Rect r = rect();
    Affine2 m = LocalToWorld();
    Vec2 c[4] = {m.Apply({r.x, r.y}), m.Apply({r.xMax(), r.y}), m.Apply({r.x, r.yMax()}), m.Apply({r.xMax(), r.yMax()})};
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    for (const auto& v : c) {
        x0 = std::min(x0, v.x); x1 = std::max(x1, v.x);
        y0 = std::min(y0, v.y); y1 = std::max(y1, v.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace engine
