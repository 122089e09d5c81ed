// The printf/strtod number texts the browser build uses must be the very texts the desktop's
// std::to_chars writes, or saved files and labels would differ between the two builds.
#include "platform/NumberText.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>

namespace {

using engine::text::Notation;
namespace portable = engine::text::portable;

// The pack carries nothing, a format, or a format and a precision straight to to_chars.
template <class T, class... F>
std::string StdText(T value, F... format) {
    // Room for the longest text in use: 5e-324 in fixed form takes 326 characters. to_chars writes
    // no terminator, so the returned end pointer sets the length.
    char buffer[400];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value, format...);
    return std::string(buffer, result.ptr);
}

// Includes negative zero, both ends of the double range, the smallest normal value, the neighbour
// of 1.0, and 9007199254740993, which is 2^53 + 1 and cannot be held exactly.
const double kDoubles[] = {0.0, -0.0, 1.0, -1.0, 0.5, 1.5, 2.0, 10.0, 100.0, 1e15, 1e16, 1e20, 1e21, 1e22,
                           123456789012345678.0, 0.1, 0.2, 0.3, 1.0 / 3.0, 2.0 / 3.0, 1e-4, 1e-5, 1.5e-7,
                           3600.0, 86400.0, 1e100, 1.7976931348623157e308, 5e-324, 2.2250738585072014e-308,
                           std::nextafter(1.0, 2.0), 9007199254740993.0, 123.456, -98765.4321, 0.000123};

TEST(NumberText, PortableFormsMatchTheStandardOnesOnATable) {
    for (double v : kDoubles) {
        SCOPED_TRACE(StdText(v));
        EXPECT_EQ(portable::Shortest(v), StdText(v));
        EXPECT_EQ(portable::Shortest(v, Notation::Scientific), StdText(v, std::chars_format::scientific));
        EXPECT_EQ(portable::Shortest(v, Notation::Fixed), StdText(v, std::chars_format::fixed));
        // At precision 0, values such as 0.5 and 1.5 lie exactly between two whole numbers, so the
        // rounding of ties has to agree too.
        for (int precision : {0, 1, 3})
            EXPECT_EQ(portable::Fixed(v, precision), StdText(v, std::chars_format::fixed, precision));
        const float f = static_cast<float>(v);
        EXPECT_EQ(portable::Shortest(f), StdText(f));
    }
}

TEST(NumberText, PortableFormsMatchTheStandardOnesOnRandomBits) {
    // The fixed seed gives the same bit patterns on each run, so a failure can be repeated.
    std::mt19937_64 bits(20261225);
    for (int i = 0; i < 20000; ++i) {
        const std::uint64_t raw = bits();
        double v;
        // Taking raw bits as a double spreads the values over all exponents, far more widely than
        // a uniform range of numbers would.
        std::memcpy(&v, &raw, sizeof v);
        if (!std::isfinite(v)) continue;
        ASSERT_EQ(portable::Shortest(v), StdText(v)) << raw;
        ASSERT_EQ(portable::Shortest(v, Notation::Scientific), StdText(v, std::chars_format::scientific)) << raw;
        // The low half of the bits makes a float of its own, not the double rounded to float.
        const auto raw32 = static_cast<std::uint32_t>(raw);
        float f;
        std::memcpy(&f, &raw32, sizeof f);
        if (std::isfinite(f)) {
            ASSERT_EQ(portable::Shortest(f), StdText(f)) << raw32;
        }
        // The shortest text must still hold enough digits to read back as exactly the same double.
        double back = 0;
        ASSERT_TRUE(portable::Parse(portable::Shortest(v), back));
        ASSERT_EQ(back, v);
    }
}

TEST(NumberText, ParseTakesWhatFromCharsTakes) {
    const char* texts[] = {"1",   "-1.5",  "2e3",  "1E-2", ".5",  "5.",  "inf", "-inf", "nan", "",   " 1", "1 ",
                           "+1",  "--1",   "0x10", "1e",   "abc", "1e400", "-1e400", "1.5x", "e5", "- 1"};
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        const std::string s(text);
        // Both start at 42 so that an output left untouched can be told from one that was written.
        double expected = 42, got = 42;
        const auto result = std::from_chars(s.data(), s.data() + s.size(), expected);
        // from_chars accepts a valid beginning: for "1.5x" it reads 1.5 and stops at the x. Only a
        // text used up to its end counts as accepted.
        const bool stdOk = !s.empty() && result.ec == std::errc() && result.ptr == s.data() + s.size();
        EXPECT_EQ(portable::Parse(s, got), stdOk);
        // NaN never equals itself, so for "nan" only the success flag is compared.
        if (stdOk && !std::isnan(expected)) {
            EXPECT_EQ(got, expected);
        }
        // Compared with 42 and not with `expected`, which from_chars may have set from the first
        // part of a refused text.
        if (!stdOk) {
            EXPECT_EQ(got, 42);
        }
    }
}

}  // namespace
