/*
 * Moves and turns the object by its velocities on each fixed step, after drag has slowed them.
 */
#include "platform/input/Rigidbody2D.h"

#include "platform/Engine.h"
#include "platform/GameObject.h"

namespace engine {

void Rigidbody2D::FixedUpdate() {
    if (isKinematic) return;
    float dt = static_cast<float>(engine().Time().deltaTime);
    if (dt <= 0) return;
    // Dividing never reverses the motion, however strong the drag: drag 2 with dt 0.5 halves the
    // velocity.
    if (linearDrag > 0) velocity = velocity / (1 + linearDrag * dt);
    if (angularDrag > 0) angularVelocity /= 1 + angularDrag * dt;
    Transform& t = transform();
    Vec3 p = t.position();
    t.SetPosition({p.x + velocity.x * dt, p.y + velocity.y * dt, p.z});
    t.SetRotation(t.rotation() + angularVelocity * dt);
}

}  // namespace engine
