// The promise-returning timed operations of Common, as stepped routines.
#include <cmath>
#include <limits>

#include "framework/Common.h"
#include "framework/Game.h"
#include "framework/GameRoot.h"
#include "platform/Engine.h"

namespace nf {
namespace {

using Done = engine::Promise<void>;

// A throwing callback rejects the promise, so a chain waiting on it can go on.
template <class F>
bool Guarded(const Done& done, F&& f) {
    try {
        f();
        return true;
    } catch (...) {
        done.Reject(std::current_exception());
        // False tells the calling routine to stop, since the promise is already settled.
        return false;
    }
}

// Each pass shows the current x, advances it by the frame's share of the duration and waits for
// the end of the frame. With a duration of 1 and frames of 0.4 seconds, update gets curve(0),
// curve(0.4), curve(0.8) and finally curve(1).
engine::Routine TweenSteps(const engine::Engine* engine, std::function<void(float)> update, float duration,
                           Common::Curve curve, Done done) {
    float x = 0;
    while (x < 1) {
        if (!Guarded(done, [&] { update(curve(x)); })) co_return;
        const auto frameTime = static_cast<float>(engine->Time().deltaTime);
        // A zero, negative or NaN duration jumps straight to the end, so update runs just twice,
        // with curve(0) and curve(1).
        x = duration > 0 ? x + frameTime / duration : 1.0f;
        co_await engine::WaitForEndOfFrame{};
    }
    // The loop leaves once x reaches or passes 1, so the exact end value has to be sent here.
    if (Guarded(done, [&] { update(curve(1)); })) done.Resolve();
}

// n of Repeat: the quotient in single precision, truncated. A quotient with no integer value
// (a zero step, NaN, out of range) gives the single first call.
std::int32_t RepeatLastIndex(float duration, float step) {
    // A duration of 2.5 with a step of 1 gives 2, so update runs for 0, 1 and 2.
    const float quotient = duration / step;
    // Casting a float outside the int32 range is undefined, so such values are turned away before
    // the cast.
    if (!std::isfinite(quotient) || quotient < 0 ||
        quotient >= static_cast<float>(std::numeric_limits<std::int32_t>::max()))
        return 0;
    return static_cast<std::int32_t>(quotient);
}

engine::Routine RepeatSteps(std::function<void(std::int32_t)> update, float duration, float step, Done done) {
    const std::int32_t last = RepeatLastIndex(duration, step);
    for (std::int32_t i = 0;; ++i) {
        if (!Guarded(done, [&] { update(i); })) co_return;
        // Tested before the wait, so the promise resolves right after the last call and not a step
        // later.
        if (i >= last) break;
        co_await engine::WaitForSeconds{step};
    }
    done.Resolve();
}

engine::Routine DelaySteps(float seconds, Done done) {
    co_await engine::WaitForSeconds{seconds};
    done.Resolve();
}

engine::Routine NestedSteps(engine::Routine routine, Done done) {
    co_await std::move(routine);
    done.Resolve();
}

float Linear(float x) { return x; }

}  // namespace

engine::Component& Common::LongLivedOwner() {
    if (GameRoot* root = Game::Root()) return *root;
    return *this;
}

engine::Promise<void> Common::Tween(std::function<void(float)> update, float duration, Curve curve) {
    Done done;
    engine::Component& owner = LongLivedOwner();
    // The engine pointer is taken from the owner, which the routine runs on, because the routine
    // may outlive this component.
    owner.StartRoutine(TweenSteps(&owner.engine(), std::move(update), duration, curve ? std::move(curve) : Linear, done));
    return done;
}

engine::Promise<void> Common::Repeat(std::function<void(std::int32_t)> update, float duration, float step) {
    Done done;
    StartRoutine(RepeatSteps(std::move(update), duration, step, done));
    return done;
}

engine::Promise<void> Common::Delay(float seconds) {
    Done done;
    LongLivedOwner().StartRoutine(DelaySteps(seconds, done));
    return done;
}

engine::Promise<void> Common::ToPromise(engine::Routine routine) {
    Done done;
    StartRoutine(NestedSteps(std::move(routine), done));
    return done;
}

}  // namespace nf
