/*
 * Turns floating-point values into text and back without losing precision, in two ways. The
 * portable functions use printf and strtod: they find the shortest digits that read back as the
 * value, then lay them out in fixed or scientific form. The public functions call to_chars and
 * from_chars where the library has them for floating point, and otherwise forward to the portable
 * ones. Both ways must agree on the texts, so a change to one layout rule has to hold for the
 * other.
 */
#include "platform/NumberText.h"

#include <cctype>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <system_error>

// libstdc++ announces floating-point <charconv> with this macro; older libc++ lacks it.
#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L
#define NF_FLOAT_CHARCONV 1
#else
#define NF_FLOAT_CHARCONV 0
#endif

namespace engine::text {

namespace portable {
namespace {

std::string FixedWithPrecision(double value, int precision) {
    // The first call only measures; the string then gets one extra byte for the terminator, which
    // the last resize cuts off.
    const int size = std::snprintf(nullptr, 0, "%.*f", precision, value);
    std::string out(static_cast<std::size_t>(size) + 1, '\0');
    std::snprintf(out.data(), out.size(), "%.*f", precision, value);
    out.resize(static_cast<std::size_t>(size));
    return out;
}

// Significant digits (no point) and the decimal exponent of the first one: 1234.5 -> "12345", 3.
struct Digits {
    bool negative = false;
    std::string digits;
    int exponent = 0;
};

// A float has to be read by strtof: "0.1" read as a double differs from 0.1f widened to double, so
// the search would go on to needless digits.
template <class T>
bool ReadsBack(const char* text, T value) {
    if constexpr (sizeof(T) == sizeof(float)) return std::strtof(text, nullptr) == value;
    else return std::strtod(text, nullptr) == value;
}

// Tries one digit more each time until the text reads back as the value. 9 digits suffice for a
// float and 17 for a double, so the last count is taken without a test. 1234.5 stops at five
// digits with "1.2345e+03", which is split into "12345" and exponent 3.
template <class T>
Digits ShortestDigits(T value) {
    char buffer[64];
    const int maxDigits = sizeof(T) == sizeof(float) ? 9 : 17;
    for (int count = 1; count <= maxDigits; ++count) {
        // The precision of %e counts the digits after the point, one fewer than the significant
        // digits.
        std::snprintf(buffer, sizeof buffer, "%.*e", count - 1, static_cast<double>(value));
        if (count == maxDigits || ReadsBack(buffer, value)) break;
    }
    Digits d;
    const char* p = buffer;
    // printf also writes the sign of negative zero, so -0.0 ends up as "-0".
    if (*p == '-') { d.negative = true; ++p; }
    for (; *p && *p != 'e'; ++p)
        if (*p != '.') d.digits.push_back(*p);
    d.exponent = *p == 'e' ? std::atoi(p + 1) : 0;
    while (d.digits.size() > 1 && d.digits.back() == '0') d.digits.pop_back();
    if (d.digits == "0") d.exponent = 0;
    return d;
}

std::string ScientificText(const Digits& d) {
    std::string out = d.negative ? "-" : "";
    out += d.digits[0];
    if (d.digits.size() > 1) out += "." + d.digits.substr(1);
    char exponent[16];
    // The exponent has a sign and at least two digits, as to_chars writes it: e+05, e-07, e+100.
    std::snprintf(exponent, sizeof exponent, "e%c%02d", d.exponent < 0 ? '-' : '+', std::abs(d.exponent));
    return out + exponent;
}

// Places the point by the exponent. "5" with exponent -3 gets two zeros in front: 0.005. "12" with
// exponent 3 is padded to 1200. "12345" with exponent 3 is split after four digits: 1234.5.
std::string FixedText(const Digits& d) {
    std::string out = d.negative ? "-" : "";
    const int count = static_cast<int>(d.digits.size());
    if (d.exponent < 0) {
        out += "0." + std::string(static_cast<std::size_t>(-d.exponent - 1), '0') + d.digits;
    } else if (d.exponent + 1 >= count) {
        out += d.digits + std::string(static_cast<std::size_t>(d.exponent + 1 - count), '0');
    } else {
        out += d.digits.substr(0, static_cast<std::size_t>(d.exponent + 1)) + "." +
               d.digits.substr(static_cast<std::size_t>(d.exponent + 1));
    }
    return out;
}

// Past 2^53 (2^24 for float) every value is an integer whose shortest digits end in zeros
// that are not its own; the fixed form writes the exact integer instead.
template <class T>
std::string FixedOf(T value, const Digits& d) {
    if (std::fabs(static_cast<double>(value)) < std::ldexp(1.0, std::numeric_limits<T>::digits)) return FixedText(d);
    // The double nearest 1e23 is therefore written as 99999999999999991611392, not as a 1 with 23
    // zeros.
    return FixedWithPrecision(static_cast<double>(value), 0);
}

template <class T>
std::string NonFinite(T value) {
    // A NaN compares false with everything, so its sign has to come from signbit.
    if (std::isnan(value)) return std::signbit(value) ? "-nan" : "nan";
    return value < 0 ? "-inf" : "inf";
}

// Infinities and NaN must leave first, as they have no digits to search for. For Shortest both
// layouts are built and compared by length: 100000 becomes "1e+05", while 10000 ties with "1e+04"
// and stays fixed.
template <class T>
std::string ShortestOf(T value, Notation notation) {
    if (!std::isfinite(value)) return NonFinite(value);
    const Digits d = ShortestDigits(value);
    if (notation == Notation::Scientific) return ScientificText(d);
    if (notation == Notation::Fixed) return FixedOf(value, d);
    std::string fixed = FixedOf(value, d), scientific = ScientificText(d);
    return scientific.size() < fixed.size() ? scientific : fixed;  // a tie goes to fixed
}

}  // namespace

std::string Shortest(double value, Notation notation) { return ShortestOf(value, notation); }
std::string Shortest(float value) { return ShortestOf(value, Notation::Shortest); }

std::string Fixed(double value, int precision) {
    if (!std::isfinite(value)) return NonFinite(value);
    return FixedWithPrecision(value, precision);
}

bool Parse(std::string_view text, double& out) {
    if (text.empty()) return false;
    // strtod also takes leading spaces, a plus sign and hexadecimal; from_chars does not.
    const char first = text.front() == '-' && text.size() > 1 ? text[1] : text.front();
    // Looks past one leading minus, so "-+5" and a lone "-" are refused as well.
    if (first == '+' || first == '-' || std::isspace(static_cast<unsigned char>(first))) return false;
    if (text.find_first_of("xXpP") != std::string_view::npos) return false;
    // strtod needs a terminated string, which a string_view does not promise.
    const std::string copy(text);
    char* end = nullptr;
    // strtod sets errno on a range error but does not clear it on success, so an old ERANGE would
    // be mistaken for a new one.
    errno = 0;
    const double value = std::strtod(copy.c_str(), &end);
    if (end != copy.c_str() + copy.size()) return false;
    // Overflow such as "1e999" is refused, while the text "inf" gives infinity without ERANGE and
    // is accepted.
    if (errno == ERANGE && std::isinf(value)) return false;
    out = value;
    return true;
}

}  // namespace portable

#if NF_FLOAT_CHARCONV

namespace {
// With no format arguments this is the plain to_chars, which itself picks the shorter of fixed and
// scientific notation.
template <class T, class... Format>
std::string ToChars(T value, Format... format) {
    char buffer[400];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, format...);
    return std::string(buffer, result.ptr);
}
}  // namespace

std::string Shortest(double value, Notation notation) {
    switch (notation) {
        case Notation::Scientific: return ToChars(value, std::chars_format::scientific);
        case Notation::Fixed: return ToChars(value, std::chars_format::fixed);
        case Notation::Shortest: break;
    }
    return ToChars(value);
}
std::string Shortest(float value) { return ToChars(value); }
std::string Fixed(double value, int precision) { return ToChars(value, std::chars_format::fixed, precision); }
bool Parse(std::string_view text, double& out) {
    double value = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    // The end pointer must reach the end of the text, or "1.5x" would pass as 1.5; `out` is
    // written only after these tests.
    if (text.empty() || result.ec != std::errc() || result.ptr != text.data() + text.size()) return false;
    out = value;
    return true;
}

#else

std::string Shortest(double value, Notation notation) { return portable::Shortest(value, notation); }
std::string Shortest(float value) { return portable::Shortest(value); }
std::string Fixed(double value, int precision) { return portable::Fixed(value, precision); }
bool Parse(std::string_view text, double& out) { return portable::Parse(text, out); }

#endif

}  // namespace engine::text
