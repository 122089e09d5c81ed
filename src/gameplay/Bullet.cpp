/*
 * Flies a pooled shot from launch to a hit or out over the top. Populate takes the starting place
 * and velocity from the model; each FixedUpdate then steers at a living target or looks for
 * another, and either hits or moves on. Hit rolls for a critical, damages the enemy and passes the
 * amount dealt to the field's combat for the label and the experience. Destroy is the last thing
 * done to the bullet on each way out, since it goes back to the pool there.
 */
#include "gameplay/Bullet.h"

#include <cmath>

#include "config/ConfigModule.h"
#include "framework/Sound.h"
#include "gameplay/Enemy.h"
#include "gameplay/Gameplay.h"
#include "gameplay/Ship.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Random.h"
#include "profile/ProfileModule.h"
#include "values/GameUtils.h"

namespace nf {

namespace {

// Positive angles turn to the left: 90 gives (-1, 0) and -90 gives (1, 0), while 0 is straight up.
engine::Vec3 UpTurnedBy(int degrees) {
    const float r = static_cast<float>(degrees) * 3.14159265358979f / 180.0f;
    return {-std::sin(r), std::cos(r), 0};
}

}  // namespace

bool Bullet::LaunchDirection(EntityId wid, float sourceX, float startX, engine::Vec3& direction) {
    switch (wid) {
        case EntityId::LightGun:
        case EntityId::Flamethrower:
        case EntityId::Blaster: direction = {0, 1, 0}; return true;
        case EntityId::MachineGun: direction = UpTurnedBy(GameUtils::RandomRange(-30, 30)); return true;
        case EntityId::Missle:
            // A source to the right of the start sends the shot out to the right, otherwise to the
            // left. Angles from 90 to 150 point sideways to steeply down, so steering has to bring
            // it round.
            direction = UpTurnedBy(sourceX > startX ? GameUtils::RandomRange(-150, -90) : GameUtils::RandomRange(90, 150));
            return true;
        default: return false;
    }
}

void Bullet::Populate() {
    BulletModel* model = Model();
    if (!model) return;
    // Remembers that the shot was homing: the target reference may be empty later, and FixedUpdate
    // must still know to look for a new enemy.
    if (model->targetEnemy) wasTarget = true;
    const float sourceX = model->source ? model->source->transform().position().x : model->position.x;
    engine::Vec3 direction;
    if (LaunchDirection(model->wid, sourceX, model->position.x, direction)) velocity = direction * model->speed;
    transform().SetPosition(model->position);
}

// The bullet's place is read once a step: turning it does not move it.
void Bullet::FixedUpdate() {
    BulletModel* model = Model();
    Gameplay* gameplay = model ? model->field.get() : nullptr;
    if (!gameplay || !model || gameplay->Paused() || !gameObject().activeSelf()) return;
    const auto dt = static_cast<float>(engine().Time().deltaTime);
    const engine::Vec3 at = transform().position();
    if (Enemy* target = model->targetEnemy.get(); target && !target->Dead()) {
        const engine::Vec3 goal = target->transform().position();
        Steer(dt, at, goal);
        if (engine::Vec3::Distance(at, goal) < kHitDistance) {
            Hit(at);
            return;
        }
    } else if (wasTarget) {
        // The new target is steered at from the next step; this step still flies on with the old
        // velocity.
        model->targetEnemy = gameplay->GetClosestEnemy(at);
    }
    if (velocity.Length() == 0) {
        // A homing bullet whose target died before it set off: back to the pool, never destroyed,
        // or the pool would hand out a dead instance after its next Clear.
        Destroy();
        return;
    }
    transform().SetPosition(at + velocity * dt);
    if (transform().position().y > kTopY) Destroy();
}

void Bullet::Steer(float dt, engine::Vec3 at, engine::Vec3 goal) {
    const BulletModel& model = *Model();
    const engine::Vec3 to = goal - at;
    const float length = to.Length();
    // On top of the goal there is no direction to normalise, so a zero vector stands in for a
    // division by nearly zero.
    const engine::Vec3 dir = length > 1e-6f ? to / length : engine::Vec3{};
    // A step of 0.02 s moves the velocity 8 % of the way to full speed at the goal. The clamp
    // keeps steps longer than 0.25 s from overshooting it.
    velocity = engine::Vec3::Lerp(velocity, dir * model.speed, engine::Clamp01(dt * 4));
    if (velocity.x != 0 || velocity.y != 0)
        transform().SetRotation(std::atan2(-velocity.x, velocity.y) * 180.0f / 3.14159265358979f);
}

CriticalRoll Bullet::RollCritical(double force, double probability, double multiplier, engine::Random& random) {
    // A force of 10 with multiplier 2 gives 20 points on a critical at 40 %. At 250 % the draw can
    // never exceed the chance, and trunc(2.5) + 1 = 3 makes it 10 * 2 * 3 = 60.
    if (random.Range(0.0f, 100.1f) > probability) return {false, force};
    return {true, force * multiplier * (std::trunc(probability / 100) + 1)};
}

// Called only from FixedUpdate once it has found a field and a living target, so the model, the
// field and the enemy are used here without checks.
void Bullet::Hit(engine::Vec3 at) {
    BulletModel& model = *Model();
    Gameplay& gameplay = *model.field;
    ProfileData& profile = Profile::Data();
    const CriticalRoll roll = RollCritical(model.force, profile.GetCritProbability(), Config::Data().critMultiplier,
                                           engine::CurrentRandom());
    const double points = roll.points;
    const bool crit = roll.critical;
    const double dealt = model.targetEnemy->Damage(points);
    gameplay.GetCombat().DamageLabel(dealt, at, crit, kHitExperience);
    const bool drones = model.wid == EntityId::Drones;
    if (drones) Sound::Play("DronesImpact");
    gameplay.Fx(drones ? "dronesimpact" : "impact", at);
    Destroy();
}

}  // namespace nf
