#include <gtest/gtest.h>

#include "app/Options.h"

using app::ParseOptions;

namespace {

TEST(OptionsTest, ReadsEveryFlag) {
    auto r = ParseOptions({"--screenshot", "out.png", "--seconds", "2.5", "--data-dir", "/tmp/d", "--lang", "ru-RU",
                           "--debug", "--seed", "42"});
    ASSERT_EQ(r.error, "");
    EXPECT_EQ(*r.options.screenshot, "out.png");
    EXPECT_DOUBLE_EQ(*r.options.seconds, 2.5);
    EXPECT_EQ(*r.options.dataDir, "/tmp/d");
    EXPECT_EQ(*r.options.lang, "ru-RU");
    EXPECT_TRUE(r.options.debug);
    EXPECT_EQ(*r.options.seed, 42u);
    EXPECT_FALSE(r.options.headless);
}

TEST(OptionsTest, RejectsBadCommandLinesWithAReason) {
    struct Case { std::vector<std::string> args; const char* mentions; };
    const Case cases[] = {
        {{"--seconds"}, "--seconds needs a value"},
        {{"--seconds", "soon"}, "soon"},
        {{"--seconds", "-1"}, "-1"},
        {{"--seconds", "nan"}, "nan"},
        {{"--seed", "-3"}, "-3"},
        {{"--seed", "12x"}, "12x"},
        {{"--fly"}, "--fly"},
        {{"--headless", "--screenshot", "a.png"}, "exclude"},
    };
    for (const Case& c : cases) {
        auto r = ParseOptions(c.args);
        EXPECT_NE(r.error.find(c.mentions), std::string::npos) << "error was: " << r.error;
    }
}

}  // namespace
