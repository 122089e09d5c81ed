// The compact number texts against the same texts worked out through printf's digits.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "DigitRounding.h"
#include "values/GameUtils.h"

namespace nf {
namespace {

// Values of every size that the game shows, and ones right beside a half tenth, where a
// rounding shortcut would first go wrong.
std::vector<double> ShownValues() {
    std::vector<double> values;
    for (int i = 0; i < 4000; ++i) values.push_back(i * 0.01731 + i * i * 0.37);
    for (int e = -6; e <= 22; ++e)
        for (double m : {1.0, 1.05, 2.25, 4.95, 8.999999, 9.95, 9.999999999})
            values.push_back(m * std::pow(10.0, e));
    for (double half : {0.05, 0.15, 0.25, 0.35, 1.45, 2.45, 9.95, 99.95, 899.95, 1234.55, 99999.95, 999999.95})
        for (double nudge : {-1e-6, -1e-7, -1e-9, -1e-12, 0.0, 1e-12, 1e-9, 1e-7, 1e-6})
            values.push_back(half + nudge);
    for (double beyond : {1e6 - 0.05, 1e6 + 0.05, 123456789.25, 4.5e15 + 0.5})
        values.push_back(beyond);
    return values;
}

TEST(OneDecimalText, MatchesTheDigitRoundingForEveryShownValue) {
    for (double v : ShownValues()) {
        EXPECT_EQ(GameUtils::OneDecimalText(v), reference::TenthsByDigits(v)) << v;
        EXPECT_EQ(GameUtils::OneDecimalText(-v), reference::TenthsByDigits(-v)) << -v;
    }
}

// Whole numbers keep their exact digits, also past the 64-bit range; negative ones of any
// size are written in full (the suffixes are for positive amounts).
TEST(FormatNumber, WholeNumbersHaveTheirExactDigits) {
    for (double v : {1.0, 7.0, 899.0, 4503599627370497.0, 9.2e18, 9.3e18, 1e20, 1.7976931348623157e308}) {
        EXPECT_EQ(GameUtils::FormatNumber(-v), "-" + reference::WholeByPrintf(v)) << v;
        if (v < 900) {
            EXPECT_EQ(GameUtils::FormatNumber(v), reference::WholeByPrintf(v)) << v;
        }
    }
}

// Each notation shows small numbers like the letters; the letters' reduced amount (1.2K,
// 12.3M) is rounded the same way as any other.
TEST(FormatNumber, EveryNotationMatchesTheDigitRounding) {
    for (double v : ShownValues()) {
        const double size = std::fabs(v);
        for (NumberNotation n : {NumberNotation::Letters, NumberNotation::Scientific, NumberNotation::Engineering}) {
            if (size >= 900) continue;
            const std::string expected = v == std::trunc(v) ? reference::WholeByPrintf(v) : reference::TenthsByDigits(v);
            EXPECT_EQ(GameUtils::FormatNumber(v, n), expected) << v;
        }
        if (size < 900) continue;
        double a = size;
        int thousands = 0;
        while (a >= 900) {
            a = std::floor(a / 100) / 10;
            ++thousands;
        }
        if (thousands > 4) continue;  // the letters after T are checked elsewhere
        const char* suffix[] = {"", "K", "M", "B", "T"};
        const std::string amount = a == std::trunc(a) ? reference::WholeByPrintf(a) : reference::TenthsByDigits(a);
        EXPECT_EQ(GameUtils::FormatNumber(size, NumberNotation::Letters), amount + suffix[thousands]) << size;
    }
}

}  // namespace
}  // namespace nf
