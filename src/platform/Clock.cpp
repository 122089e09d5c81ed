/*
 * Reads the system clock, and keeps the current clock in a function-local static built on first
 * use.
 */
#include "platform/Clock.h"

#include <chrono>

namespace engine {

double SystemClock::Now() const {
    using namespace std::chrono;
    return duration<double>(system_clock::now().time_since_epoch()).count();
}

namespace {
std::shared_ptr<Clock>& ClockSlot() {
    static std::shared_ptr<Clock> clock = std::make_shared<SystemClock>();
    return clock;
}
}  // namespace

Clock& CurrentClock() { return *ClockSlot(); }

std::shared_ptr<Clock> SetCurrentClock(std::shared_ptr<Clock> clock) {
    // This copy keeps the old clock alive for the caller after the slot is overwritten.
    auto previous = ClockSlot();
    ClockSlot() = clock ? std::move(clock) : std::make_shared<SystemClock>();
    return previous;
}

}  // namespace engine
