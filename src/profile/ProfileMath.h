#pragma once
// Small numeric helpers shared by the profile rules (not part of the record's interface).
#include <cstdint>
#include <string_view>

namespace nf::profile_math {

// Truncated toward zero; saturates at the int range, NaN gives 0.
std::int32_t TruncateToInt(double value);

// `value`, or std::invalid_argument naming the setting when it is not positive: a balance
// record that divides by it must not crash the game.
std::int32_t RequirePositive(std::int32_t value, std::string_view setting);

}  // namespace nf::profile_math
