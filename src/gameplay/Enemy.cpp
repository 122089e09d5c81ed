/*
 * Runs an enemy on the field. On each unpaused frame it tints the sprites, eases the scale and,
 * unless Freeze runs, drifts away from the closest neighbour. Damage scales the points before the
 * base class takes them, and Retreat only sets a goal scale.
 */
#include "gameplay/Enemy.h"

#include <algorithm>

#include "config/ConfigModule.h"
#include "gameplay/Gameplay.h"
#include "gameplay/Weapons.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "profile/ProfileModule.h"

namespace nf {

bool Enemy::IsFreeze() { return Profile::Data().abilityProgress[EntityId::Freeze] > 0; }

void Enemy::Awake() {
    SpaceObject::Awake();
    for (engine::Collider2D* collider : colliders)
        if (dynamic_cast<engine::PolygonCollider2D*>(collider)) collider->SetEnabled(false);
    renderers = gameObject().GetComponentsInChildren<engine::SpriteRenderer>(true);
}

void Enemy::Update() {
    Gameplay* gameplay = Field();
    if (!gameplay || gameplay->Paused()) return;
    const bool frozen = IsFreeze();
    for (engine::SpriteRenderer* renderer : renderers) renderer->color = frozen ? kFrozenTint : engine::Color::White();
    const auto dt = static_cast<float>(engine().Time().deltaTime);
    EaseScale(dt);
    if (!frozen) Drift(dt);
}

// The goal lies 2 units away from the neighbour, corrected to the field; a dt of 0.02 covers 2% of
// the way, about 0.04 units. Update has already checked that the field exists.
void Enemy::Drift(float dt) {
    Gameplay& gameplay = *Field();
    const engine::Vec2 at = transform().position().xy();
    const engine::Vec2 away = (gameplay.EnemyClosestPoint(*this) - at).Normalized();
    const engine::Vec3 goal = gameplay.CorrectEnemyPosition(engine::Vec3(at - away * 2));
    const engine::Vec3 next = engine::Vec3::Lerp(engine::Vec3(at), goal, engine::Clamp01(dt));
    transform().SetPosition({next.x, next.y, 0});
}

double Enemy::Damage(double points) {
    // The floor of 1 keeps a weak Freeze from reducing damage: 10 points become 30 at strength 3,
    // but stay 10 at 0.5.
    if (IsFreeze()) points *= std::max(1.0, WeaponDamage(EntityId::Freeze));
    const EntityId multiplier = isBoss ? EntityId::ForceBossDamage : EntityId::ForceEnemyDamage;
    return SpaceObject::Damage(points * Profile::Data().GetTeamMultiplier(multiplier));
}

void Enemy::Retreat() {
    targetScale = {0, 0, 0};
    // A checked handle, since the enemy may be destroyed before the delay ends.
    engine::Ref<engine::GameObject> self(&gameObject());
    Delay(3).Then([self] {
        if (engine::GameObject* object = self.get()) object->engine().Destroy(object);
    });
}

}  // namespace nf
