#include "framework/RotatorZ.h"

#include <cmath>

#include "platform/Engine.h"
#include "platform/Transform.h"

namespace nf {

void RotatorZ::Update() {
    const auto frameTime = static_cast<float>(engine().Time().deltaTime);
    // Counter-clockwise is positive, so turning clockwise lowers the angle.
    transform().SetRotation(std::fmod(transform().rotation() - kDegreesPerSecond * frameTime, 360.0f));
}

}  // namespace nf
