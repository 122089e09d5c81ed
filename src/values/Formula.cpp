#include "values/Formula.h"

#include <cmath>
#include <limits>

namespace nf {

double Formula::Calculate(double x) const {
    double value = offset;
    value += linearMultiplier * x;
    value += powerFunctionMultiplier * std::pow(x, powerFunctionPower);
    value += exponentialFunctionMultiplier *
             std::pow(exponentialFunctionBase,
                      exponentialFunctionPowerOffset + exponentialFunctionPowerMultiplier * x);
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
