#include "platform/input/Colliders.h"

#include <cmath>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/WalkOrder.h"

namespace engine {
namespace {

const int kColliderTag = Engine::NewRegistryTag();

// Picking skips objects with a rect transform and everything below one (the UI's).
bool UnderRect(const GameObject& object) {
    for (const GameObject* o = &object; o; o = o->parent())
        if (o->transform().IsRect()) return true;
    return false;
}

// Whether `a` comes after `b` in a depth-first walk of the roots (a parent before its children).
bool LaterInWalk(const Engine& engine, const GameObject& a, const GameObject& b) {
    static std::vector<std::size_t> pathA, pathB;  // main thread only; keep their capacity
    WalkPath(engine, a, pathA);
    WalkPath(engine, b, pathB);
    return pathA > pathB;
}

std::size_t IndexOn(const GameObject& object, const Component& component) {
    const auto& list = object.components();
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == &component) return i;
    return list.size();
}

}  // namespace

int Collider2D::RegistryTag() const { return kColliderTag; }

bool Collider2D::OverlapPoint(Vec2 world) const {
    const Affine2& m = transform().LocalToWorld();
    if (std::fabs(m.a * m.d - m.b * m.c) < 1e-12f) return false;  // scaled to nothing
    return ContainsLocal(transform().WorldToLocal().Apply(world) - offset);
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

// The highest z wins; on equal z the object later in the walk (drawn later), and on one
// object its first collider that holds the point.
Collider2D* PickCollider(const Engine& engine, Vec2 world) {
    Collider2D* best = nullptr;
    float bestZ = 0;
    for (Component* c : engine.Enrolled(kColliderTag)) {
        auto* collider = static_cast<Collider2D*>(c);
        const GameObject& object = collider->gameObject();
        if (!collider->isActiveAndEnabled() || !collider->OverlapPoint(world) || UnderRect(object)) continue;
        const float z = object.transform().position().z;
        bool wins = !best || z > bestZ;
        if (best && z == bestZ) {
            const GameObject& held = best->gameObject();
            wins = &held == &object ? IndexOn(object, *collider) < IndexOn(object, *best) : LaterInWalk(engine, object, held);
        }
        if (wins) {
            best = collider;
            bestZ = z;
        }
    }
    return best;
}

}  // namespace engine
