/*
 * Runs the app helpers over small tables: locale names become language tags, addresses are
 * filtered before they reach a launcher, and a language set by hand is the one reported.
 */
#include <gtest/gtest.h>

#include "platform/system/App.h"

using namespace engine;

namespace {

TEST(AppTest, LocaleBecomesLanguageTag) {
    struct Case { const char* locale; const char* tag; };
    // The underscore becomes a hyphen, and whatever follows a dot or an @ is dropped.
    for (Case c : {Case{"ru_RU.UTF-8", "ru-RU"}, Case{"en_US", "en-US"}, Case{"de", "de"}, Case{"C", ""},
                   Case{"POSIX", ""}, Case{"", ""}, Case{"sr_RS@latin", "sr-RS"}})
        EXPECT_EQ(app::LocaleToTag(c.locale), c.tag) << c.locale;
}

TEST(AppTest, OnlyWellFormedWebAddressesReachTheOpener) {
    std::vector<std::string> opened;
    // Stands in for the real opener, so no browser starts and each address let through is
    // recorded.
    app::SetUrlLauncher([&](const std::string& url) { opened.push_back(url); return true; });
    struct Case { const char* url; bool opens; };
    const Case cases[] = {
        {"https://nebulafleet.example/store", true},
        {"HTTP://nebulafleet.example", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"https:///no-host", false},
        {"https://host/a b", false},
        {"https://host/;$(id)&x=`id`", true},  // harmless: one argument, no shell
        {"--help", false},
    };
    for (const Case& c : cases) {
        opened.clear();
        EXPECT_EQ(app::OpenUrl(c.url), c.opens) << c.url;
        EXPECT_EQ(opened.size(), c.opens ? 1u : 0u) << c.url;
    }
    // The launcher holds a reference to the local `opened`, so it must be replaced before the test
    // returns.
    app::SetUrlLauncher(nullptr);
}

TEST(AppTest, LanguageOverrideWins) {
    app::SetLanguage("ru-RU");
    EXPECT_EQ(app::SystemLanguage(), "ru-RU");
    app::SetLanguage("");
    EXPECT_FALSE(app::SystemLanguage().empty());
}

}  // namespace
