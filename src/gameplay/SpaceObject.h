#pragma once
// The base of ships and enemies: health, the colliders of the object and the scale it eases to.
#include <vector>

#include "framework/Common.h"
#include "gameplay/FieldLink.h"
#include "platform/Math.h"
#include "platform/Object.h"
#include "platform/input/Colliders.h"

namespace nf {

// The controller of the field a unit plays on is handed over when it is spawned there
// (JoinField); a unit without one (a template shown elsewhere) stands still.
class SpaceObject : public Common, public FieldLink {
public:
    double health = 0;

    void Awake() override;
    // The damage actually dealt: never more than the health left.
    virtual double Damage(double points);
    virtual void Die();
    bool Dead() const { return dead_; }

protected:
    std::vector<engine::Collider2D*> colliders;
    engine::Vec3 targetScale{1, 1, 1};
    // Eases the local scale towards targetScale by `t` (clamped to 0..1).
    void EaseScale(float t);

private:
    bool dead_ = false;
};

}  // namespace nf
