#pragma once
// 2D colliders: the shapes the pointer picks world objects by. Sizes and points are in the
// object's local units (before its world position, rotation and scale), around `offset`.
#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"

namespace engine {

class Engine;

class Collider2D : public Component {
public:
    Vec2 offset;

    // Whether a world point lies inside (on the edge counts).
    bool OverlapPoint(Vec2 world) const;
    std::string TypeName() const override { return "Collider2D"; }
    // Active colliders enroll, so picking reads the few of them instead of the whole scene.
    int RegistryTag() const override;

protected:
    virtual bool ContainsLocal(Vec2 local) const = 0;  // local: relative to offset
};

class CircleCollider2D : public Collider2D {
public:
    float radius = 0.5f;
    std::string TypeName() const override { return "CircleCollider2D"; }

protected:
    bool ContainsLocal(Vec2 local) const override { return local.Length() <= radius; }
};

class BoxCollider2D : public Collider2D {
public:
    Vec2 size{1, 1};
    std::string TypeName() const override { return "BoxCollider2D"; }

protected:
    bool ContainsLocal(Vec2 local) const override;
};

class PolygonCollider2D : public Collider2D {
public:
    std::vector<Vec2> points;  // one closed outline, in order (either winding)
    std::string TypeName() const override { return "PolygonCollider2D"; }

protected:
    bool ContainsLocal(Vec2 local) const override;
};

// The topmost enabled collider on an active plain (non-UI) object under a world point: the
// highest z (nearest to the camera, which looks down -z), then the later in hierarchy order
// (drawn later). Null when none.
Collider2D* PickCollider(const Engine& engine, Vec2 world);

}  // namespace engine
