/*
 * Checks how command-line arguments and environment variables turn into run options. ParseOptions
 * takes the arguments without the program's name and returns options together with an error text
 * that is empty on success, so a test checks the text before it relies on the options.
 * ApplyEnvironment then fills those options in place, while ServiceSettingsFor combines options
 * and environment into the service addresses and the token. Both read variables through a lookup
 * function, which the tests here build from a map.
 */
#include <gtest/gtest.h>

#include <map>

#include "app/Options.h"
#include "app/ScreenSamples.h"
#include "app/Startup.h"

using app::ParseOptions;
using Environment = std::map<std::string, std::string>;

namespace {

TEST(OptionsTest, ReadsEveryFlag) {
    auto r = ParseOptions({"--screenshot", "out.png", "--seconds", "2.5", "--data-dir", "/tmp/d", "--lang", "ru-RU",
                           "--debug", "--seed", "42", "--scene", "sample", "--remote-config", "https://cfg.example/c.json",
                           "--cloud", "/tmp/saves", "--ads", "instant", "--dev"});
    ASSERT_EQ(r.error, "");
    EXPECT_EQ(*r.options.screenshot, "out.png");
    EXPECT_DOUBLE_EQ(*r.options.seconds, 2.5);
    EXPECT_EQ(*r.options.dataDir, "/tmp/d");
    EXPECT_EQ(*r.options.lang, "ru-RU");
    EXPECT_TRUE(r.options.debug);
    EXPECT_EQ(*r.options.seed, 42u);
    // --headless is absent from the arguments because it and --screenshot exclude each other, as
    // the rejection cases show. The field must therefore still hold false.
    EXPECT_FALSE(r.options.headless);
    EXPECT_EQ(*r.options.scene, "sample");
    EXPECT_EQ(*r.options.remoteConfig, "https://cfg.example/c.json");
    EXPECT_EQ(*r.options.cloud, "/tmp/saves");
    EXPECT_EQ(*r.options.ads, nf::AdsProvider::Instant);
    EXPECT_TRUE(r.options.dev);
}

TEST(OptionsTest, AutoplayIsAFlagThatCombinesWithAWindowOrAHeadlessRun) {
    struct Case { std::vector<std::string> args; bool autoplay, headless; };
    const Case cases[] = {
        {{}, false, false},
        {{"--autoplay"}, true, false},
        {{"--autoplay", "--headless"}, true, true},
        {{"--headless", "--autoplay", "--seconds", "200"}, true, true},
        {{"--autoplay", "--screenshot", "g.png", "--seconds", "60", "--seed", "7"}, true, false},
    };
    for (const Case& c : cases) {
        auto r = ParseOptions(c.args);
        // The argument count identifies the failing row: the rows have 0, 1, 2, 4 and 7 arguments.
        // A new row needs a count of its own to stay recognisable.
        ASSERT_EQ(r.error, "") << c.args.size() << " arguments";
        EXPECT_EQ(r.options.autoplay, c.autoplay) << c.args.size() << " arguments";
        EXPECT_EQ(r.options.headless, c.headless) << c.args.size() << " arguments";
    }
    // It takes no value: what follows is read as an argument of its own.
    EXPECT_NE(ParseOptions({"--autoplay", "yes"}).error.find("yes"), std::string::npos);
    EXPECT_NE(app::HelpText().find("--autoplay"), std::string::npos);
}

TEST(OptionsTest, OpensOnlyAScreenTheGameHasAndTheHelpListsThemAll) {
    EXPECT_EQ(*ParseOptions({"--open", "RewardPopover"}).options.open, "RewardPopover");
    // The leading space makes a name count only where a word starts in the help, not as the tail
    // of a longer screen name.
    for (const std::string& name : app::OpenableScreens())
        EXPECT_NE(app::HelpText().find(" " + name), std::string::npos) << name;
}

TEST(OptionsTest, LeavesTheServicesUnsetWhenNotGiven) {
    auto r = ParseOptions({});
    ASSERT_EQ(r.error, "");
    // An optional in a condition is true when it holds a value, whatever that value is, so one
    // expression covers the unset services and the plain dev flag.
    EXPECT_FALSE(r.options.scene || r.options.remoteConfig || r.options.cloud || r.options.ads || r.options.dev);
}

// Each row names only a fragment of the error, so the wording may change as long as the reason or
// the offending value stays in it. An accepted command line fails too, because its empty error
// contains no fragment. "House" is refused although "house" is a valid provider: the match is
// case-sensitive.
TEST(OptionsTest, RejectsBadCommandLinesWithAReason) {
    struct Case { std::vector<std::string> args; const char* mentions; };
    const Case cases[] = {
        {{"--seconds"}, "--seconds needs a value"},
        {{"--seconds", "soon"}, "soon"},
        {{"--seconds", "-1"}, "-1"},
        {{"--seconds", "nan"}, "nan"},
        {{"--seconds", "1e308"}, "up to"},
        {{"--data-dir", ""}, "--data-dir needs a folder"},
        {{"--seed", "-3"}, "-3"},
        {{"--seed", "12x"}, "12x"},
        {{"--fly"}, "--fly"},
        {{"--headless", "--screenshot", "a.png"}, "exclude"},
        {{"--ads"}, "--ads needs a value"},
        {{"--ads", "sometimes"}, "sometimes"},
        {{"--ads", "House"}, "House"},
        {{"--scene"}, "--scene needs a value"},
        {{"--remote-config"}, "--remote-config needs a value"},
        {{"--cloud"}, "--cloud needs a value"},
        {{"--cloud-token", "abc"}, "--cloud-token"},
        {{"--open", "Shop"}, "one of: WeaponShopPopup"},  // a wrong screen name lists the right ones
    };
    for (const Case& c : cases) {
        auto r = ParseOptions(c.args);
        EXPECT_NE(r.error.find(c.mentions), std::string::npos) << "error was: " << r.error;
    }
}

engine::net::EnvironmentLookup Lookup(const Environment& env) {
    // The map is captured by copy, so the function stays valid after a temporary such as the one
    // in Lookup({}) is gone. A name the map lacks gives nullopt, which differs from a variable set
    // to an empty text.
    return [env](const char* name) -> std::optional<std::string> {
        auto it = env.find(name);
        if (it == env.end()) return std::nullopt;
        return it->second;
    };
}

TEST(OptionsTest, EnvironmentFillsWhatTheCommandLineLeftOpen) {
    struct Case {
        const char* name;
        std::vector<std::string> args;
        Environment env;
        std::optional<nf::AdsProvider> ads;
        bool dev;
        const char* error;  // part of the error, or "" for none
    };
    const Case cases[] = {
        {"nothing", {}, {}, std::nullopt, false, ""},
        {"from the environment", {}, {{"NEBULA_ADS", "never"}, {"NEBULA_DEV", "1"}}, nf::AdsProvider::Never, true, ""},
        {"command line wins", {"--ads", "house"}, {{"NEBULA_ADS", "never"}}, nf::AdsProvider::House, false, ""},
        {"dev switched off", {}, {{"NEBULA_DEV", "0"}}, std::nullopt, false, ""},
        {"bad ads", {}, {{"NEBULA_ADS", "loud"}}, std::nullopt, false, "loud"},
        {"bad dev", {}, {{"NEBULA_DEV", "maybe"}}, std::nullopt, false, "maybe"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto r = ParseOptions(c.args);
        ASSERT_EQ(r.error, "");
        // The order matters: arguments are parsed first, so a value already set blocks the
        // variable. With --ads house and NEBULA_ADS=never the provider stays House.
        std::string error = app::ApplyEnvironment(r.options, Lookup(c.env));
        // An empty text starts with the terminating zero, so this is false for rows that expect
        // success. Rows with an error stop here, and their ads and dev columns are not checked.
        if (*c.error) {
            EXPECT_NE(error.find(c.error), std::string::npos) << error;
            continue;
        }
        EXPECT_EQ(error, "");
        EXPECT_EQ(r.options.ads, c.ads);
        EXPECT_EQ(r.options.dev, c.dev);
    }
}

TEST(OptionsTest, ServiceSettingsTakeTheTokenOnlyFromTheEnvironment) {
    const Environment env{{"NEBULA_REMOTE_CONFIG", "https://env.example/c.json"},
                          {"NEBULA_CLOUD", "https://env.example/saves"},
                          {"NEBULA_CLOUD_TOKEN", "secret"}};
    auto fromEnv = app::ServiceSettingsFor(ParseOptions({}).options, Lookup(env));
    EXPECT_EQ(fromEnv.remoteConfigUrl, "https://env.example/c.json");
    EXPECT_EQ(fromEnv.cloudTarget, "https://env.example/saves");
    EXPECT_EQ(fromEnv.cloudToken, "secret");
    // The token's text occurs in neither address, so the addresses cannot cause a false hit in the
    // description.
    EXPECT_EQ(fromEnv.Describe().find("secret"), std::string::npos);

    auto r = ParseOptions({"--remote-config", "https://cli.example/c.json", "--cloud", "/tmp/saves", "--dev"});
    auto fromCli = app::ServiceSettingsFor(r.options, Lookup({}));
    EXPECT_EQ(fromCli.remoteConfigUrl, "https://cli.example/c.json");
    EXPECT_EQ(fromCli.cloudTarget, "/tmp/saves");
    EXPECT_EQ(fromCli.cloudToken, "");
    EXPECT_TRUE(fromCli.dev);
    // With both sources present the command line's address wins, the same rule as for the ads
    // provider.
    EXPECT_EQ(app::ServiceSettingsFor(r.options, Lookup(env)).remoteConfigUrl, "https://cli.example/c.json");
}

}  // namespace
