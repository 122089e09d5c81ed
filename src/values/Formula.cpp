#include "values/Formula.h"

#include <cmath>
#include <cstddef>
#include <cstring>
#include <limits>

namespace nf {

namespace {

constexpr std::size_t kCoefficientBytes = 8 * sizeof(double);
// The eight coefficients lie side by side in field order, so they compare as one block.
static_assert(offsetof(Formula, exponentialFunctionPowerOffset) == offsetof(Formula, offset) + 7 * sizeof(double));

// As bits: -0 and 0 give different powers, and a NaN meets itself.
std::uint64_t Bits(double value) {
    std::uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

}  // namespace

bool Formula::SameCurve(const Formula& other) const { return std::memcmp(&offset, &other.offset, kCoefficientBytes) == 0; }

bool Formula::Remembers(double x) const {
    return last.held && Bits(x) == Bits(last.x) && std::memcmp(&offset, last.coefficients.data(), kCoefficientBytes) == 0;
}

double Formula::Calculate(double x) const {
    if (Remembers(x)) return last.value;
    double value = offset;
    value += linearMultiplier * x;
    value += powerFunctionMultiplier * std::pow(x, powerFunctionPower);
    value += exponentialFunctionMultiplier *
             std::pow(exponentialFunctionBase,
                      exponentialFunctionPowerOffset + exponentialFunctionPowerMultiplier * x);
    last.x = x;
    std::memcpy(last.coefficients.data(), &offset, kCoefficientBytes);
    last.value = value;
    last.held = true;
    last.roundedHeld = false;
    return value;
}

std::int64_t RoundHalfToEven(double value) {
    if (std::isnan(value)) return 0;
    double rounded = std::round(value);  // halves away from zero
    if (std::fabs(value - std::trunc(value)) == 0.5) rounded = 2.0 * std::round(value / 2.0);
    // 2^63 is exactly representable; everything at or beyond it saturates.
    constexpr double kLimit = 9223372036854775808.0;
    if (rounded >= kLimit) return std::numeric_limits<std::int64_t>::max();
    if (rounded < -kLimit) return std::numeric_limits<std::int64_t>::min();
    return static_cast<std::int64_t>(rounded);
}

std::int64_t Formula::CalculateRound(double x) const {
    const double value = Calculate(x);
    if (last.roundedHeld) return last.rounded;
    last.rounded = std::fabs(value) < 1 ? (value > 0 ? 1 : -1) : RoundHalfToEven(value);
    last.roundedHeld = true;
    return last.rounded;
}

}  // namespace nf
