#include "platform/input/Colliders.h"

#include <cmath>

#include "platform/Engine.h"
#include "platform/GameObject.h"

namespace engine {
namespace {

struct Pick {
    Collider2D* collider = nullptr;
    float z = 0;
};

void Visit(const GameObject& object, Vec2 world, Pick& best) {
    if (!object.activeInHierarchy() || object.transform().IsRect()) return;
    bool positioned = false;
    float z = 0;
    for (const auto& component : object.components()) {
        auto* collider = dynamic_cast<Collider2D*>(component.get());
        if (!collider || !collider->enabled() || !collider->OverlapPoint(world)) continue;
        if (!positioned) {
            z = object.transform().position().z;
            positioned = true;
        }
        if (!best.collider || z >= best.z) best = {collider, z};  // later in hierarchy wins ties
        break;
    }
    for (const auto& child : object.children()) Visit(*child, world, best);
}

}  // namespace

bool Collider2D::OverlapPoint(Vec2 world) const {
    Affine2 m = transform().LocalToWorld();
    if (std::fabs(m.a * m.d - m.b * m.c) < 1e-12f) return false;  // scaled to nothing
    return ContainsLocal(m.Inverse().Apply(world) - offset);
}

bool BoxCollider2D::ContainsLocal(Vec2 local) const {
    return std::fabs(local.x) <= size.x / 2 && std::fabs(local.y) <= size.y / 2;
}

bool PolygonCollider2D::ContainsLocal(Vec2 p) const {
    bool inside = false;
    std::size_t n = points.size();
    if (n < 3) return false;
    for (std::size_t i = 0, j = n - 1; i < n; j = i++) {
        Vec2 a = points[i], b = points[j];
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) inside = !inside;
    }
    return inside;
}

Collider2D* PickCollider(const Engine& engine, Vec2 world) {
    Pick best;
    for (GameObject* root : engine.Roots()) Visit(*root, world, best);
    return best.collider;
}

}  // namespace engine
