#include "values/GameUtils.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/Clock.h"
#include "platform/NumberText.h"
#include "platform/Random.h"
#include "values/Formula.h"

namespace nf::GameUtils {
namespace {

// "" (none), K, M, B, T, then aa..az and ba..bz: 57 entries.
constexpr std::array<std::string_view, 57> kSuffixes{
    "",   "K",  "M",  "B",  "T",  "aa", "ab", "ac", "ad", "ae", "af", "ag", "ah", "ai", "aj",
    "ak", "al", "am", "an", "ao", "ap", "aq", "ar", "as", "at", "au", "av", "aw", "ax", "ay",
    "az", "ba", "bb", "bc", "bd", "be", "bf", "bg", "bh", "bi", "bj", "bk", "bl", "bm", "bn",
    "bo", "bp", "bq", "br", "bs", "bt", "bu", "bv", "bw", "bx", "by", "bz"};
constexpr std::size_t kLastSuffix = kSuffixes.size() - 1;

// Adds one to a string of decimal digits.
void IncrementDigits(std::string& digits) {
    for (auto i = digits.size(); i-- > 0;) {
        if (digits[i] != '9') {
            ++digits[i];
            return;
        }
        digits[i] = '0';
    }
    digits.insert(digits.begin(), '1');
}

// The magnitude's tenths as decimal digits, rounded half away from zero on the value's first
// 15 significant digits (so 0.15 and 2.25 round up, as a person reading them expects).
std::string TenthsDigits(double magnitude) {
    char buffer[40];
    std::snprintf(buffer, sizeof buffer, "%.14e", magnitude);
    std::string significant;
    const char* p = buffer;
    for (; *p && *p != 'e'; ++p)
        if (*p >= '0' && *p <= '9') significant += *p;  // skips the point, whatever the locale
    const long exponent = *p == 'e' ? std::strtol(p + 1, nullptr, 10) : 0;
    const long keep = exponent + 2;  // integer digits plus one decimal
    if (keep < 0) return "0";
    if (keep >= static_cast<long>(significant.size()))
        return significant + std::string(static_cast<std::size_t>(keep) - significant.size(), '0');
    std::string tenths = significant.substr(0, static_cast<std::size_t>(keep));
    if (significant[static_cast<std::size_t>(keep)] >= '5') IncrementDigits(tenths);
    return tenths.empty() ? "0" : tenths;
}

// The same tenths without text formatting, for the numbers shown every frame: below a
// million and more than a millionth of a tenth away from a half tenth, the 15-digit rounding
// moves the value by far less than its distance to the boundary, so it cannot round otherwise.
bool QuickTenths(double magnitude, std::int64_t& tenths) {
    if (!(magnitude < 1e6)) return false;
    const double scaled = magnitude * 10;
    const double whole = std::floor(scaled);
    const double fraction = scaled - whole;
    if (std::fabs(fraction - 0.5) < 1e-6) return false;
    tenths = static_cast<std::int64_t>(whole) + (fraction > 0.5 ? 1 : 0);
    return true;
}

char* AppendDigits(char* at, char* end, std::int64_t value) { return std::to_chars(at, end, value).ptr; }

// Plain integer digits of a whole double (no separators, no exponent).
std::string IntegerText(double whole) {
    if (whole == 0) return "0";  // no "-0"
    // Whole doubles of this size convert exactly; beyond it the exact digits are printed.
    if (std::fabs(whole) < 9.2e18) {
        char buffer[24];
        return std::string(buffer, AppendDigits(buffer, buffer + sizeof buffer, static_cast<std::int64_t>(whole)));
    }
    return engine::text::Fixed(whole, 0);
}

// Values past the last suffix: mantissa truncated to one decimal, "E+" and the exponent.
std::string ExponentText(double value) {
    int exponent = static_cast<int>(std::floor(std::log10(value)));
    double mantissa = value / std::pow(10.0, exponent);
    if (mantissa >= 10) {  // log10 rounding at a power of ten
        mantissa /= 10;
        ++exponent;
    } else if (mantissa < 1) {
        mantissa *= 10;
        --exponent;
    }
    const double tenths = std::floor(mantissa * 10 + 1e-9);
    std::string text = IntegerText(std::floor(tenths / 10));
    const int decimal = static_cast<int>(tenths - std::floor(tenths / 10) * 10);
    if (decimal != 0) text += "." + std::to_string(decimal);
    return text + "E+" + std::to_string(exponent);
}

// A positive value of 1000 or more as mantissa "e" exponent, the mantissa truncated to three
// significant digits ("1.99e3", "12.3e3"); the exponent a multiple of `step` (1 or 3).
std::string PowerText(double value, int step) {
    int exponent = static_cast<int>(std::floor(std::log10(value)));
    if (std::pow(10.0, exponent) > value) --exponent;  // log10 rounding just below a power of ten
    else if (std::pow(10.0, exponent + 1) <= value) ++exponent;
    const int shown = exponent / step * step;
    const int decimals = 2 - (exponent - shown);
    const double scale = std::pow(10.0, decimals);
    const auto digits = static_cast<std::int64_t>(std::floor(value / std::pow(10.0, shown) * scale + 1e-9));
    const auto unit = static_cast<std::int64_t>(scale);
    std::string fraction = decimals > 0 ? std::to_string(digits % unit) : std::string();
    fraction.insert(0, static_cast<std::size_t>(decimals) - fraction.size(), '0');
    while (!fraction.empty() && fraction.back() == '0') fraction.pop_back();
    return std::to_string(digits / unit) + (fraction.empty() ? "" : "." + fraction) + "e" + std::to_string(shown);
}

NumberNotation& CurrentNotation() {
    static NumberNotation notation = NumberNotation::Letters;
    return notation;
}

std::string FormatOne(const EntityNameConverter& converter, EntityId id, const std::string& amount,
                      bool iconAfter) {
    const std::string sprite = "<sprite name=" + converter.Convert(id) + ">";
    return iconAfter ? amount + sprite : sprite + amount;
}

template <class AmountText>
std::string FormatTable(const Resources& resources, bool iconAfter,
                        const EntityNameConverter* converter, AmountText amountText) {
    const CustomEntityNameConverter fallback;
    const EntityNameConverter& names = converter ? *converter : fallback;
    std::string text;
    bool first = true;
    for (const auto& [id, value] : resources) {
        if (!first) text += ' ';
        first = false;
        text += FormatOne(names, id, amountText(value), iconAfter);
    }
    return text;
}

// The clock's time in whole microseconds (rounded, so 0.123 s reads as 123000 us).
std::int64_t NowMicroseconds() {
    return std::llround(engine::CurrentClock().Now() * 1e6);
}

std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
    std::int64_t q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
    return q;
}

}  // namespace

Resources Summ(const Resources& a, const Resources& b) {
    Resources result(a);
    for (const auto& [key, value] : b) result[key] = result[key] + value;
    return result;
}

Resources Multiply(const Resources& a, double mult) {
    Resources result(a);
    for (auto& [key, value] : result) value *= mult;
    return result;
}

void AddMultiplied(Resources& into, const Resources& b, double mult) {
    for (const auto& [key, value] : b) {
        double& total = into[key];
        total = total + value * mult;
    }
}

Resources Minus(const Resources& a, const Resources& b) {
    Resources result;
    for (const auto& [key, value] : a)
        if (key != EntityId::Time) result[key] = result[key] + value;
    for (const auto& [key, value] : b)
        if (key != EntityId::Time) result[key] = result[key] - value;
    return result;
}

bool IsEnough(Resources& have, const Resources& need) {
    for (const auto& [key, value] : need) {
        if (key == EntityId::Time) continue;
        if (have[key] < value) return false;
    }
    return true;
}

bool IsEmptyResources(const Resources& res) {
    for (const auto& [key, value] : res)
        if (value > 0) return false;
    return true;
}

Resources CalculateEntityFormulas(const HashTable<EntityId, Formula>& formulas, double x) {
    Resources result;
    for (const auto& [key, formula] : formulas) {
        const double v = std::trunc(formula.Calculate(x));
        // Beyond the 64-bit range the truncation saturates (NaN is left out).
        if (!(v > 0)) continue;
        constexpr double kMax = 9223372036854775807.0;
        result[key] = v >= kMax ? kMax : static_cast<double>(static_cast<std::int64_t>(v));
    }
    return result;
}

void SetNumberNotation(NumberNotation notation) { CurrentNotation() = notation; }
NumberNotation GetNumberNotation() { return CurrentNotation(); }

std::string OneDecimalText(double value) {
    const double magnitude = std::fabs(value);
    std::int64_t tenths = 0;
    if (QuickTenths(magnitude, tenths)) {
        char buffer[32];
        char* p = buffer;
        if (value < 0 && tenths != 0) *p++ = '-';
        p = AppendDigits(p, buffer + sizeof buffer - 2, tenths / 10);
        *p++ = '.';
        *p++ = static_cast<char>('0' + tenths % 10);
        return std::string(buffer, p);
    }
    std::string digits = TenthsDigits(magnitude);
    if (digits.size() < 2) digits.insert(digits.begin(), 2 - digits.size(), '0');
    const bool negative = value < 0 && digits.find_first_not_of('0') != std::string::npos;
    std::string whole = digits.substr(0, digits.size() - 1);
    whole.erase(0, std::min(whole.find_first_not_of('0'), whole.size() - 1));
    return (negative ? "-" : "") + whole + "." + digits.back();
}

std::string FormatNumber(double value) { return FormatNumber(value, CurrentNotation()); }

std::string FormatNumber(double value, NumberNotation notation) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    if (notation != NumberNotation::Letters) {
        const double size = std::fabs(value);
        // Just below 1000 the one-decimal text would round up to "1000.0".
        if (size < 999.95) return size != std::trunc(size) ? OneDecimalText(value) : IntegerText(value);
        return (value < 0 ? "-" : "") + PowerText(size, notation == NumberNotation::Engineering ? 3 : 1);
    }
    double a = value;
    std::size_t i = 0;
    while (a >= 900) {
        if (i == kLastSuffix) return ExponentText(value);  // past "bz"
        a = std::floor(a / 100) / 10;
        ++i;
    }
    std::string text = (a != std::trunc(a)) ? OneDecimalText(a) : IntegerText(a);
    // Our digits never hold ","; locale commas are never produced.
    return text.append(kSuffixes[i]);
}

std::string FormatEntities(const Resources& resources, bool iconAfter,
                           const EntityNameConverter* converter) {
    return FormatTable(resources, iconAfter, converter, [](double v) { return FormatNumber(v); });
}

std::string FormatEntitiesFull(const Resources& resources, bool iconAfter,
                               const EntityNameConverter* converter) {
    return FormatTable(resources, iconAfter, converter, [](double v) {
        if (std::isnan(v)) return std::string("NaN");
        if (std::isinf(v)) return std::string(v > 0 ? "Infinity" : "-Infinity");
        return IntegerText(std::floor(v));
    });
}

std::string HighlightText(std::string_view text, std::string_view color) {
    std::string result = "<color=";
    result += color;
    result += '>';
    result += text;
    result += "</color>";
    return result;
}

std::int64_t GetCurrentTimestamp() { return FloorDiv(NowMicroseconds(), 1'000'000); }

double GetCurrentTimestampFull() {
    return static_cast<double>(FloorDiv(NowMicroseconds(), 1000)) / 1000.0;
}

int RandomRange(int minInclusive, int maxExclusive) {
    return engine::CurrentRandom().Range(minInclusive, maxExclusive);
}

float RandomFloatInclusive(float min, float max) {
    const auto bits = engine::CurrentRandom().NextU64() >> 40;  // 24 bits: 0 .. 2^24 - 1
    const float unit = static_cast<float>(bits) / 16777215.0f;
    return min + (max - min) * unit;
}

}  // namespace nf::GameUtils
