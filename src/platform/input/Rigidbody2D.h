#pragma once
// A minimal 2D rigid body: moves its object by its velocity and turns it by its angular
// velocity each physics step, slowed by linear and angular drag. No collisions, no gravity.
#include "platform/Component.h"
#include "platform/Math.h"

namespace engine {

class Rigidbody2D : public Component {
public:
    Vec2 velocity;               // world units per second
    float angularVelocity = 0;   // degrees per second, counter-clockwise
    float linearDrag = 0;        // share of the speed lost per second, roughly (v /= 1 + drag * dt)
    float angularDrag = 0;
    bool isKinematic = false;    // kinematic bodies are moved by code only

    void FixedUpdate() override;
    std::string TypeName() const override { return "Rigidbody2D"; }
};

}  // namespace engine
