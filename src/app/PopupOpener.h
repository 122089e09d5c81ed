#pragma once
// `--open NAME`: goes past the splash with one tap, then opens the popup NAME once the game
// screen is running, so a screenshot can show any screen without a person.
#include <string>

#include "platform/Engine.h"
#include "platform/input/InputSystem.h"

namespace app {

class PopupOpener : public engine::EngineSystem {
public:
    PopupOpener(engine::InputSystem& input, std::string popup) : input_(input), popup_(std::move(popup)) {}

    void ProcessInput(engine::Engine& engine) override;
    bool Opened() const { return opened_; }

private:
    engine::InputSystem& input_;
    std::string popup_;
    static constexpr double kTapEvery = 0.5;
    double nextTap_ = 0;
    bool opened_ = false;
};

}  // namespace app
