#include "values/GameUtils.h"

#include <array>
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

// Plain integer digits of a whole double (no separators, no exponent).
std::string IntegerText(double whole) {
    if (whole == 0) return "0";  // no "-0"
    return engine::text::Fixed(whole, 0);
}

// `a` (finite, with a fractional part) with exactly one decimal digit, rounded half away from
// zero on its 15 significant decimal digits.
std::string OneDecimalText(double a) {
    const bool negative = std::signbit(a);
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.14e", std::fabs(a));  // "d.dddddddddddddde+XX"
    std::string digits;
    digits += buf[0];
    digits.append(buf + 2, 14);
    const int exponent = std::atoi(std::strchr(buf, 'e') + 1);
    // value = 0.<digits> * 10^(exponent + 1); keep the digits down to the tenths.
    const int keep = exponent + 2;
    std::string kept;
    char next = '0';
    if (keep <= 0) {
        kept = "0";
        next = keep == 0 ? digits[0] : '0';
    } else if (keep >= static_cast<int>(digits.size())) {
        kept = digits + std::string(static_cast<std::size_t>(keep) - digits.size(), '0');
    } else {
        kept = digits.substr(0, static_cast<std::size_t>(keep));
        next = digits[static_cast<std::size_t>(keep)];
    }
    if (next >= '5') {  // add one tenth, carrying
        int i = static_cast<int>(kept.size()) - 1;
        for (; i >= 0; --i) {
            if (kept[static_cast<std::size_t>(i)] == '9') {
                kept[static_cast<std::size_t>(i)] = '0';
            } else {
                ++kept[static_cast<std::size_t>(i)];
                break;
            }
        }
        if (i < 0) kept.insert(0, "1");
    }
    // kept is the value in tenths.
    if (kept.size() < 2) kept.insert(0, "0");
    std::string whole = kept.substr(0, kept.size() - 1);
    const auto firstNonZero = whole.find_first_not_of('0');
    whole = firstNonZero == std::string::npos ? "0" : whole.substr(firstNonZero);
    const bool zero = whole == "0" && kept.back() == '0';
    return (negative && !zero ? "-" : "") + whole + "." + kept.back();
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
    const std::string text = (a != std::trunc(a)) ? OneDecimalText(a) : IntegerText(a);
    // Our digits never hold ","; locale commas are never produced.
    return text + std::string(kSuffixes[i]);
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
