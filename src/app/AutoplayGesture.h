#pragma once
// One gesture of the bot, played out as a person would: a press, a few frames of holding or
// moving, a release. Each frame hands at most one pointer event to the input system.
#include <deque>
#include <functional>

#include "platform/Math.h"

namespace engine {
class InputSystem;
}

namespace app {

class Gesture {
public:
    static constexpr int kPointer = 0;
    static constexpr int kHoldFrames = 3;
    static constexpr int kDragMoves = 12;

    // Where the pointer aims at the moment of the event (a drag follows a moving target).
    using Aim = std::function<engine::Vec2()>;

    void Tap(engine::Vec2 at);
    void Drag(engine::Vec2 from, Aim to);

    bool Playing() const { return !steps_.empty(); }
    void PlayNext(engine::InputSystem& input);

private:
    enum class Kind { Down, Hold, Move, Up };
    struct Step {
        Kind kind;
        Aim at;
    };
    void Add(Kind kind, Aim at = {}) { steps_.push_back({kind, std::move(at)}); }

    std::deque<Step> steps_;
};

}  // namespace app
