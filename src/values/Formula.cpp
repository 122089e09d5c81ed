#include "values/Formula.h"

#include <cmath>
#include <cstddef>
#include <cstring>
#include <limits>

namespace nf {

namespace {

std::array<double, 9> Inputs(const Formula& f, double x) {
    return {x,
            f.offset,
            f.linearMultiplier,
            f.powerFunctionMultiplier,
            f.powerFunctionPower,
            f.exponentialFunctionMultiplier,
            f.exponentialFunctionBase,
            f.exponentialFunctionPowerMultiplier,
            f.exponentialFunctionPowerOffset};
}

// As bits: -0 and 0 give different powers, and a NaN meets itself.
std::uint64_t Bits(double value) {
    std::uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

bool SameBits(const std::array<double, 9>& a, const std::array<double, 9>& b) {
    for (std::size_t i = 0; i < a.size(); ++i)
        if (Bits(a[i]) != Bits(b[i])) return false;
    return true;
}

}  // namespace

bool Formula::SameCurve(const Formula& other) const { return SameBits(Inputs(*this, 0), Inputs(other, 0)); }

double Formula::Calculate(double x) const {
    const std::array<double, 9> inputs = Inputs(*this, x);
    if (last.held && SameBits(inputs, last.inputs)) return last.value;
    double value = offset;
    value += linearMultiplier * x;
    value += powerFunctionMultiplier * std::pow(x, powerFunctionPower);
    value += exponentialFunctionMultiplier *
             std::pow(exponentialFunctionBase,
                      exponentialFunctionPowerOffset + exponentialFunctionPowerMultiplier * x);
    last = {inputs, value, true};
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
    if (std::fabs(value) < 1) return value > 0 ? 1 : -1;
    return RoundHalfToEven(value);
}

}  // namespace nf
