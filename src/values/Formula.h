#pragma once
// the eight-coefficient curve behind every balance value.
#include <array>
#include <cstdint>

#include "values/JsonFwd.h"

namespace nf {

// offset + linear·x + power·x^p + exponential·base^(powerOffset + powerMultiplier·x).
// All coefficients are 0 in a new Formula, which then gives 0 for every x.
class Formula {
public:
    double offset = 0;
    double linearMultiplier = 0;
    double powerFunctionMultiplier = 0;
    double powerFunctionPower = 0;
    double exponentialFunctionMultiplier = 0;
    double exponentialFunctionBase = 0;
    double exponentialFunctionPowerMultiplier = 0;
    double exponentialFunctionPowerOffset = 0;

    // The curve at x in double precision, the four terms added left to right. 0^0 is 1; a
    // negative base with a non-integer exponent gives NaN (nothing guards against it).
    double Calculate(double x) const;

    // Calculate(x) rounded: a magnitude below 1 becomes 1 when positive and -1 otherwise (0
    // gives -1); any other value is rounded to the nearest integer, halves to the even
    // neighbour. Values beyond the 64-bit range saturate; NaN gives 0.
    std::int64_t CalculateRound(double x) const;

    // The same coefficients bit for bit (unlike ==, which takes -0 for 0 and no NaN for itself).
    bool SameCurve(const Formula& other) const;
    // Whether the last value worked out came from this x and these coefficients.
    bool Remembers(double x) const;

    // The last value worked out, with the x and coefficients it came from (and its rounding
    // once asked for). A balance value is asked for at the same level many times a frame and
    // changes only with a level or a new balance record; any other x or coefficient misses
    // it, so it never goes stale. Not part of the value: equality and the JSON form leave it
    // out. Main thread (or a private copy).
    struct LastValue {
        double x = 0;
        std::array<double, 8> coefficients{};  // in field order; compared bit for bit
        double value = 0;
        std::int64_t rounded = 0;
        bool held = false;
        bool roundedHeld = false;
        friend bool operator==(const LastValue&, const LastValue&) { return true; }
    };
    mutable LastValue last{};

    friend bool operator==(const Formula&, const Formula&) = default;

    NF_JSON_FIELDS(offset, linearMultiplier, powerFunctionMultiplier, powerFunctionPower,
                   exponentialFunctionMultiplier, exponentialFunctionBase,
                   exponentialFunctionPowerMultiplier, exponentialFunctionPowerOffset)
};

// Halves-to-even rounding of CalculateRound, without the magnitude rule (exposed for tests and
// for callers that round other values the same way). NaN gives 0; out of range saturates.
std::int64_t RoundHalfToEven(double value);

// The widened value of a single-precision literal, the form in which the configuration keeps
// single-precision coefficients (Single(1.1) == 1.100000023841858).
constexpr double Single(float value) { return static_cast<double>(value); }

}  // namespace nf
