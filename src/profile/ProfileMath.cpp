/*
 * Turns doubles into 32-bit integers with every input defined, and rejects settings that are not
 * positive.
 */
#include "profile/ProfileMath.h"

#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>


namespace nf::profile_math {

std::int32_t TruncateToInt(double value) {
    if (std::isnan(value)) return 0;
    constexpr double kMin = std::numeric_limits<std::int32_t>::min();
    constexpr double kMax = std::numeric_limits<std::int32_t>::max();
    // The limits are tested before the cast, because casting a double beyond the int range is
    // undefined: 3e9 gives 2147483647, -2.7 gives -2.
    if (value <= kMin) return std::numeric_limits<std::int32_t>::min();
    if (value >= kMax) return std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(value);
}

std::int32_t RequirePositive(std::int32_t value, std::string_view setting) {
    if (value <= 0)
        throw std::invalid_argument(std::string(setting) + " must be positive, is " + std::to_string(value));
    return value;
}

}  // namespace nf::profile_math
