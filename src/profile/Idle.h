#pragma once
// Time-boxed income sources kept in the profile: the permanent bank and the paid money boost.
#include <cstdint>
#include <limits>
#include <string>

#include "values/GameUtils.h"
#include "values/JsonFwd.h"

namespace nf {

class Idle {
public:
    // The largest finite double stands for an unlimited span (and an unlimited past).
    static constexpr double kForever = std::numeric_limits<double>::max();

    double started = 0;  // whole Unix seconds at which the source was engaged
    double length = 0;   // active span in seconds

    virtual ~Idle() = default;

    virtual std::string VisualName() const = 0;
    double Start() const { return started; }
    double End() const;
    // Seconds until End, now in whole seconds; never below 0.
    double TimeLeft() const;
    bool Active() const { return TimeLeft() > 0; }

    // length = time; started = now.
    void Engage(double time);
    // What the source yields over the part of [from, to] in which it is active, at a fleet
    // firepower of `timeForce` per second; empty when they do not overlap.
    Resources Calculate(double from, double to, double timeForce) const;

    friend bool operator==(const Idle&, const Idle&) = default;
    NF_JSON_FIELDS(started, length)

protected:
    Idle() = default;
    Idle(double startedAt, double span) : started(startedAt), length(span) {}
    Idle(const Idle&) = default;
    Idle& operator=(const Idle&) = default;

    virtual Resources Breed(double seconds, double timeForce) const = 0;
};

// The bank: active for ever, pays the fleet's firepower in Gold per second.
class MainMoneyIdle final : public Idle {
public:
    MainMoneyIdle() : Idle(-kForever, kForever) {}
    MainMoneyIdle(const MainMoneyIdle&) = default;
    MainMoneyIdle& operator=(const MainMoneyIdle&) = default;

    std::string VisualName() const override { return "MainMoneyIdle"; }

    friend bool operator==(const MainMoneyIdle&, const MainMoneyIdle&) = default;

protected:
    Resources Breed(double seconds, double timeForce) const override;
};

// The money boost: bought for Gems, active for a while, stacks up to five levels per period.
class BoostedMoneyIdle final : public Idle {
public:
    static constexpr std::int32_t kMaxLevel = 5;

    std::int32_t level = 0;

    BoostedMoneyIdle() = default;
    BoostedMoneyIdle(const BoostedMoneyIdle&) = default;
    BoostedMoneyIdle& operator=(const BoostedMoneyIdle&) = default;

    std::string VisualName() const override { return "BoostedMoneyIdle"; }
    // While active 2 + (level - 1) × 0.25, otherwise 1.
    double Multiplier() const;
    bool CanUpgrade() const { return !Active() || level < kMaxLevel; }
    // After the Gem price was paid: one level more while active (the end stays), otherwise a
    // new period of the configured duration at level 1.
    void Paid();

    friend bool operator==(const BoostedMoneyIdle&, const BoostedMoneyIdle&) = default;
    NF_JSON_FIELDS_DERIVED(Idle, level)

protected:
    Resources Breed(double seconds, double timeForce) const override;
};

}  // namespace nf
