/*
 * Works out how long an income source runs and what it yields. Calculate cuts the asked span down
 * to the active one and leaves the rate to the subclass's Breed.
 */
#include "profile/Idle.h"

#include <algorithm>

#include "config/ConfigData.h"
#include "profile/ProfileHost.h"

namespace nf {

// The bank starts at -kForever, so adding its length would give 0, a moment long past.
double Idle::End() const { return length == kForever ? kForever : started + length; }

double Idle::TimeLeft() const {
    return std::max(0.0, End() - static_cast<double>(GameUtils::GetCurrentTimestamp()));
}

void Idle::Engage(double time) {
    length = time;
    started = static_cast<double>(GameUtils::GetCurrentTimestamp());
}

Resources Idle::Calculate(double from, double to, double timeForce) const {
    // Started at 100 for 60 seconds and asked for 130 to 200, this pays 160 - 130 = 30 seconds.
    const double a = std::max(from, started);
    const double b = std::min(to, End());
    if (a < b) return Breed(b - a, timeForce);
    return {};
}

Resources MainMoneyIdle::Breed(double seconds, double timeForce) const {
    return {{EntityId::Gold, timeForce * seconds}};
}

double BoostedMoneyIdle::Multiplier() const { return Active() ? 2 + (level - 1) * 0.25 : 1.0; }

void BoostedMoneyIdle::Paid() {
    if (Active()) {
        // No cap is applied here: callers ask CanUpgrade first.
        ++level;
        return;
    }
    Engage(ProfileHost::Config().boostedMoneyDuration);
    level = 1;
}

Resources BoostedMoneyIdle::Breed(double seconds, double timeForce) const {
    return {{EntityId::Gold, timeForce * seconds * (1 + level * 0.2)}};
}

}  // namespace nf
