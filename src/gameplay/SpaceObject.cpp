/*
 * Takes damage off a unit's health, ends the unit when none is left and eases its scale. Damage
 * calls Die at zero health, and dead_ lets the death run only once.
 */
#include "gameplay/SpaceObject.h"

#include <algorithm>

#include "framework/Sound.h"
#include "gameplay/Gameplay.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"

namespace nf {

void SpaceObject::Awake() {
    colliders = gameObject().GetComponentsInChildren<engine::Collider2D>(true);
    targetScale = transform().localScale();
}

double SpaceObject::Damage(double points) {
    // With 3 health left, a blow of 10 deals and returns 3, leaving exactly 0.
    const double dealt = std::min(points, health);
    health -= dealt;
    if (health <= 0) Die();
    return dealt;
}

void SpaceObject::Die() {
    // A second blow in the same frame finds the object already on its way out.
    if (dead_) return;
    dead_ = true;
    Gameplay* gameplay = Field();
    if (gameplay) gameplay->Fx("blow", transform().position());
    Sound::Play("blow");
    // The field is told before the object is destroyed.
    if (gameplay) gameplay->Died(*this);
    engine().Destroy(&gameObject());
}

void SpaceObject::EaseScale(float t) {
    transform().SetLocalScale(engine::Vec3::Lerp(transform().localScale(), targetScale, engine::Clamp01(t)));
}

}  // namespace nf
