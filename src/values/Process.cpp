/*
 * Runs time from 0 up to a duration, or ends it early.
 */
#include "values/Process.h"

#include <algorithm>

#include "values/Json.h"

namespace nf {

void Process::Engage(double targetDuration) {
    duration = targetDuration;
    time = 0;
    instantCompleted = false;
}

// The cap lets the exact comparison in IsFinished hold.
void Process::Update(double seconds) { time = std::min(duration, time + seconds); }

bool Process::IsFinished() const { return duration == time || instantCompleted; }

double Process::TimeLeftToEnd() const { return instantCompleted ? 0 : duration - time; }

void Process::InstantComplete() {
    instantCompleted = true;
    // JSON omits the flag, so this keeps a reloaded Process finished.
    time = duration;
}

}  // namespace nf

NF_JSON_TEXT_INSTANTIATE(nf::Process);
