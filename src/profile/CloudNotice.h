#pragma once
// A small strip at the top of the screen that tells the player the cloud copy is not being
// kept, and when it will be tried again. Shown for a few seconds, above everything else.
#include <string>

#include "platform/Component.h"

namespace engine {
class Engine;
}

namespace nf {

class CloudNotice : public engine::Component {
public:
    static constexpr const char* kObjectName = "CloudNotice";
    static constexpr double kShownSeconds = 6;

    static CloudNotice* Show(engine::Engine& engine, const std::string& text);

    void Update() override;

private:
    double shown_ = 0;
};

}  // namespace nf
