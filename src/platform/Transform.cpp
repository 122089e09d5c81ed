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

Rect Transform::WorldRect() const { return LocalToWorld().MapBounds(rect()); }

}  // namespace engine
