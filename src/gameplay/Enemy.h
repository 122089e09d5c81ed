#pragma once
// An enemy of the wave (or the boss): drifts inside the enemy rectangle away from the others,
// stands still and turns blue while Freeze runs.
#include <vector>

#include "gameplay/SpaceObject.h"
#include "platform/render/SpriteRenderer.h"

namespace nf {

class Enemy : public SpaceObject {
public:
    static constexpr engine::Color kFrozenTint{0, 0, 1, 1};

    bool isBoss = false;

    static bool IsFreeze();
    void Awake() override;
    void Update() override;
    double Damage(double points) override;
    // The boss leaves after winning: it shrinks away and goes 3 s later.
    void Retreat();

private:
    void Drift(float dt);
    std::vector<engine::SpriteRenderer*> renderers;
};

}  // namespace nf
