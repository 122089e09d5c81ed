#pragma once
// Process, a run-up from 0 to a duration. The caller supplies the elapsed time.
#include "values/JsonFwd.h"

namespace nf {

class Process {
public:
    double duration = 0;            // target duration (JSON "duration")
    double time = 0;                // elapsed time, 0 to duration (JSON "time")
    bool instantCompleted = false;  // finished early on request (not written to JSON)

    // duration = target, time = 0, instantCompleted = false.
    void Engage(double targetDuration);
    // time = min(duration, time + seconds).
    void Update(double seconds);
    // duration == time, or instantCompleted.
    bool IsFinished() const;
    // 0 when instantCompleted, otherwise duration - time.
    double TimeLeftToEnd() const;
    // instantCompleted = true, time = duration.
    void InstantComplete();
    // time = 0 (instantCompleted unchanged).
    void Reset() { time = 0; }
    void UpdateDuration(double val) { duration = val; }

    double Time() const { return time; }
    double Duration() const { return duration; }

    friend bool operator==(const Process&, const Process&) = default;

    NF_JSON_FIELDS(duration, time)
};

}  // namespace nf
