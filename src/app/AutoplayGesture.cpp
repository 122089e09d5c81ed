/*
 * Queues a tap or a drag as small steps that PlayNext replays one per call, so gestures queued
 * back to back play in order.
 */
#include "app/AutoplayGesture.h"

#include "platform/input/InputSystem.h"

namespace app {

void Gesture::Tap(engine::Vec2 at) {
    Aim fixed = [at] { return at; };
    Add(Kind::Down, fixed);
    Add(Kind::Hold);
    Add(Kind::Up, fixed);
}

void Gesture::Drag(engine::Vec2 from, Aim to) {
    Add(Kind::Down, [from] { return from; });
    for (int i = 0; i < kHoldFrames; ++i) Add(Kind::Hold);
    for (int i = 1; i <= kDragMoves; ++i) {
        const float share = static_cast<float>(i) / kDragMoves;
        // The target is read again when the step plays, so a moving one is followed: step 6 of 12
        // lands halfway to where it is then.
        Add(Kind::Move, [from, to, share] { return from + (to() - from) * share; });
    }
    // Holding still over the target lets the game notice the two ships together.
    for (int i = 0; i < kHoldFrames; ++i) Add(Kind::Move, to);
    Add(Kind::Up, to);
}

void Gesture::PlayNext(engine::InputSystem& input) {
    if (steps_.empty()) return;
    const Step step = std::move(steps_.front());
    steps_.pop_front();
    switch (step.kind) {
        case Kind::Down: input.InjectPointerDown(kPointer, step.at()); break;
        case Kind::Move: input.InjectPointerMove(kPointer, step.at()); break;
        case Kind::Up: input.InjectPointerUp(kPointer, step.at()); break;
        // A hold is queued with an empty aim, and calling that would throw.
        case Kind::Hold: break;
    }
}

}  // namespace app
