#pragma once
// A spinner: one full clockwise turn per second about the node's z axis.
#include "platform/Component.h"

namespace nf {

class RotatorZ : public engine::Component {
public:
    static constexpr float kDegreesPerSecond = 360;

    void Update() override;
    std::string TypeName() const override { return "RotatorZ"; }
};

}  // namespace nf
