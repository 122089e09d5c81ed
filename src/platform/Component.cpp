/*
 * Keeps live_ and the engine's copy of it up to date, and passes routines and timers to the engine
 * with this component as their owner.
 */
#include "platform/Component.h"

#include "platform/Engine.h"

namespace engine {

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    RefreshLive();
    // While the object is inactive or Awake has not run, no callback is due; Engine::Activate
    // reads enabled_ when the time comes.
    if (!owner_->activeInHierarchy() || !awoken_) return;
    if (enabled) engine().Activate(*this);
    else engine().Deactivate(*this);
}

void Component::RefreshLive() {
    live_ = enabled_ && owner_->activeInHierarchy() && !destroying_;
    owner_->engine().LiveChanged(*this);
}

RoutineId Component::StartRoutine(Routine routine) { return engine().StartRoutine(*this, std::move(routine)); }
void Component::StopRoutine(RoutineId id) { engine().StopRoutine(id); }
void Component::StopAllRoutines() { engine().StopRoutinesOf(*this); }

TimerId Component::InvokeRepeating(std::function<void()> action, double delay, double interval) {
    return engine().AddTimer(*this, std::move(action), delay, interval);
}
void Component::CancelInvoke(TimerId id) { engine().CancelTimer(id); }

}  // namespace engine
