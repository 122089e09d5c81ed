#pragma once
// Locale-free number texts with the exact results of std::to_chars / std::from_chars for
// floating-point values. Standard libraries without floating-point <charconv> (the browser
// build's) get the same texts from printf/strtod, which are exact in the C locale.
#include <string>
#include <string_view>

namespace engine::text {

enum class Notation { Shortest, Scientific, Fixed };

// The fewest digits that read back as the same value: "2", "1.5", "1e+20". Scientific and
// Fixed force that notation (still with the fewest digits).
std::string Shortest(double value, Notation notation = Notation::Shortest);
std::string Shortest(float value);
// Fixed notation with `precision` digits after the point, correctly rounded.
std::string Fixed(double value, int precision);
// The whole of `text` as a decimal number ("1.5", "-2e3", "inf", "nan"); false, with `out`
// untouched, for anything else or a value outside the range of double.
bool Parse(std::string_view text, double& out);

// The printf/strtod forms, always built so they can be checked against the standard ones.
namespace portable {
std::string Shortest(double value, Notation notation = Notation::Shortest);
std::string Shortest(float value);
std::string Fixed(double value, int precision);
bool Parse(std::string_view text, double& out);
}  // namespace portable

}  // namespace engine::text
