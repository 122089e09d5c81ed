// Time and number texts of Common.
#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "FrameworkFixture.h"
#include "TempAssets.h"
#include "../values/DigitRounding.h"
#include "framework/Common.h"
#include "framework/Localization.h"

namespace nf::test {
namespace {

// Checks the texts Common makes from times: the fixed clock form, seconds with one decimal, and
// the worded form with translated units. The one-decimal text is compared with a table and, over
// many values, with a reference that rounds by digits. The worded form takes its units from
// Localization, so a language file is written and loaded first.
TEST(FormatTimeTest, HoursMinutesSecondsWithDaysDropped) {
    // 90000 is a day and an hour, and only the hour is shown.
    const std::vector<std::pair<std::int32_t, std::string>> cases = {
        {0, "00:00:00"}, {59, "00:00:59"}, {3725, "01:02:05"}, {86399, "23:59:59"}, {90000, "01:00:00"},
    };
    for (const auto& [seconds, text] : cases) EXPECT_EQ(Common::FormatTime(seconds), text) << seconds;
}

TEST(FormatSecondsTest, OneDecimalHalvesAwayFromZero) {
    // The double nearest to 0.15 lies just below it and still has to give 0.2, so the tie is
    // judged on the decimal value. -0.04 rounds to zero and must lose its minus sign.
    const std::vector<std::pair<double, std::string>> cases = {
        {0, "0.0"},          {2.25, "2.3"},   {-2.25, "-2.3"},      {0.15, "0.2"},  {0.05, "0.1"},
        {0.04, "0.0"},       {-0.04, "0.0"},  {99.95, "100.0"},     {1e-20, "0.0"}, {12345.67, "12345.7"},
        {3.0, "3.0"},        {1e16, "10000000000000000.0"},
    };
    for (const auto& [value, text] : cases) EXPECT_EQ(Common::FormatSeconds(value), text) << value;
}

// Clock values of every size, and ones just beside a half tenth, read the same either way.
TEST(FormatSecondsTest, EveryClockValueMatchesTheDigitRounding) {
    std::vector<double> values;
    // The square term spreads the values from 0 to about 5.9 million.
    for (int i = 0; i < 4000; ++i) values.push_back(i * 0.01731 + i * i * 0.37);
    for (double half : {0.05, 0.25, 2.45, 9.95, 0.15, 1234.55, 99999.95})
        for (double nudge : {-1e-7, -1e-9, -1e-12, 0.0, 1e-12, 1e-9, 1e-7}) values.push_back(half + nudge);
    for (double v : values) {
        EXPECT_EQ(Common::FormatSeconds(v), reference::TenthsByDigits(v)) << v;
        EXPECT_EQ(Common::FormatSeconds(-v), reference::TenthsByDigits(-v)) << -v;
    }
}

TEST(FormatSecondsTest, NeverUsesTheLocaleComma) {
    const char* previous = std::setlocale(LC_NUMERIC, nullptr);
    // Copied, because a later setlocale call may overwrite the returned string.
    const std::string restore = previous ? previous : "C";
    bool switched = false;
    for (const char* name : {"de_DE.UTF-8", "ru_RU.UTF-8", "fr_FR.UTF-8"})
        if (std::setlocale(LC_NUMERIC, name)) { switched = true; break; }
    if (!switched) GTEST_SKIP() << "no locale with a decimal comma is installed";
    const std::string text = Common::FormatSeconds(2.25);
    // The locale belongs to the whole process, so it is put back before the check.
    std::setlocale(LC_NUMERIC, restore.c_str());
    EXPECT_EQ(text, "2.3");
}

class FormatTimeHumanTest : public FrameworkTest {
protected:
    TempAssets assets;
};

TEST_F(FormatTimeHumanTest, NonZeroPartsWithTheirTranslatedUnits) {
    assets.WriteLanguage("en-US", R"({"time.day": "d", "time.hour": "h", "time.minute": "m", "time.second": "s"})");
    Localization::RefreshLanguages();
    // Days are kept here: 90061 is 86400 + 3600 + 60 + 1. Zero parts are left out, so 172860 shows
    // no hours or seconds, and 0 gives an empty text.
    const std::vector<std::pair<std::int64_t, std::string>> cases = {
        {0, ""}, {5, "5s"}, {3725, "1h 2m 5s"}, {86400, "1d"}, {90061, "1d 1h 1m 1s"}, {172800 + 60, "2d 1m"},
    };
    for (const auto& [seconds, text] : cases) EXPECT_EQ(Common::FormatTimeHuman(seconds), text) << seconds;
}

}  // namespace
}  // namespace nf::test
