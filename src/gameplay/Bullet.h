#pragma once
// A pooled shot: launched by weapon, steered towards its enemy, hits within 3 units.
#include "framework/Cacheable.h"
#include "gameplay/GameplayTypes.h"

namespace engine {
class Random;
}

namespace nf {

struct CriticalRoll {
    bool critical = false;
    double points = 0;
};

class Bullet : public Cacheable<BulletModel> {
public:
    static constexpr float kHitDistance = 3.0f;
    static constexpr float kTopY = 20.0f;
    static constexpr double kHitExperience = 1;  // besides the damage's own

    engine::Vec3 velocity;
    bool wasTarget = false;

    void Populate() override;
    void FixedUpdate() override;

    // The launch direction of a weapon (up turned by the weapon's spread), or none for weapons
    // that build their speed by steering alone.
    static bool LaunchDirection(EntityId wid, float sourceX, float startX, engine::Vec3& direction);

    // A hit of `force` at a chance of `probability` percent: draws from [0, 100.1], and past
    // 100 % every full hundred adds one more multiple of `multiplier`.
    static CriticalRoll RollCritical(double force, double probability, double multiplier, engine::Random& random);

private:
    void Steer(float dt, engine::Vec3 at, engine::Vec3 goal);
    void Hit(engine::Vec3 at);
};

}  // namespace nf
