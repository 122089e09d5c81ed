#pragma once
// Placed in a scene: starts the social layer and tells it each time the application comes to
// the front (at creation, and whenever it regains focus).
#include "platform/Component.h"

namespace nf {

class SocialInit : public engine::Component {
public:
    void Awake() override { Activate(); }
    void OnApplicationFocus(bool focused) override {
        if (focused) Activate();
    }
    std::string TypeName() const override { return "SocialInit"; }

private:
    static void Activate();
};

}  // namespace nf
