#pragma once
// A pooled shot: launched by weapon, steered towards its enemy, hits within 3 units.
#include "framework/Cacheable.h"
#include "gameplay/GameplayTypes.h"

namespace nf {

class Bullet : public Cacheable<BulletModel> {
public:
    static constexpr float kHitDistance = 3.0f;
    static constexpr float kTopY = 20.0f;

    engine::Vec3 velocity;
    bool wasTarget = false;

    void Populate() override;
    void FixedUpdate() override;

    // The launch direction of a weapon (up turned by the weapon's spread), or none for weapons
    // that build their speed by steering alone.
    static bool LaunchDirection(EntityId wid, float sourceX, float startX, engine::Vec3& direction);

private:
    void Steer(float dt);
    void Hit();
};

}  // namespace nf
