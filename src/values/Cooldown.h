#pragma once
// Cooldown, a run-down from a duration to 0 (0 means ready). The caller supplies
// the elapsed time.
#include "values/JsonFwd.h"

namespace nf {

class Cooldown {
public:
    double cooldown = 0;  // the full length
    double time = 0;      // the time still to wait; 0 means ready

    // cooldown = time = target.
    void Engage(double targetDuration);
    // time = max(0, time - seconds).
    void Update(double seconds);
    bool IsCool() const { return time == 0; }
    double TimeLeftToEnd() const { return time; }
    // 0 when cooldown is 0, otherwise time / cooldown in single precision (1 just after
    // Engage, 0 when ready).
    float Normalized() const;
    // time = 0.
    void InstantComplete() { time = 0; }

    friend bool operator==(const Cooldown&, const Cooldown&) = default;

    NF_JSON_FIELDS(cooldown, time)
};

}  // namespace nf
