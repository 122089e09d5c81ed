#pragma once
// Wall-clock time as Unix seconds with fractions. The engine owns one current clock;
// tests and simulations swap in a manual one so time stamps are repeatable.
#include <memory>

namespace engine {

class Clock {
public:
    virtual ~Clock() = default;
    virtual double Now() const = 0;  // Unix time in seconds, with fractions
};

class SystemClock final : public Clock {
public:
    double Now() const override;
};

// A clock that only moves when told to.
class ManualClock final : public Clock {
public:
    explicit ManualClock(double start = 1'700'000'000.0) : now_(start) {}
    double Now() const override { return now_; }
    void Set(double unixSeconds) { now_ = unixSeconds; }
    void Advance(double seconds) { now_ += seconds; }

private:
    double now_;
};

// The process-wide clock every time stamp is read from (a SystemClock until replaced).
Clock& CurrentClock();
// Replaces the current clock; returns the previous one so a test can restore it.
std::shared_ptr<Clock> SetCurrentClock(std::shared_ptr<Clock> clock);

}  // namespace engine
