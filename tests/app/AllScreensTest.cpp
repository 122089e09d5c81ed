// Every screen of the game scene opened the way `--open` opens it, in each language the game
// ships: it must show with no error line, so no missing picture, no untranslated key and no
// exception swallowed by the engine.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <tuple>
#include <vector>

#include "app/Options.h"
#include "app/Program.h"
#include "app/ScreenSamples.h"
#include "app/Startup.h"
#include "platform/Log.h"

namespace {

// What a start with no remote configuration and no cloud writes by design.
bool ExpectedWithoutServices(const std::string& error) {
    // rfind with position 0 tests only the start of the text, so a known phrase further along a
    // line does not excuse it.
    for (const char* known : {"connecting failure", "RemoteConfig: could not resolve all dependencies"})
        if (error.rfind(known, 0) == 0) return true;
    return false;
}

using Case = std::tuple<std::string, std::string>;  // screen, language

// Each case runs the whole program inside the test process, with a fresh data folder and the log
// captured. Error lines go to errors and every other level to lines, and the test judges the run
// by these two lists and the exit code.
class AllScreensTest : public ::testing::TestWithParam<Case> {
protected:
    AllScreensTest() {
        app::ResetModulesForTests();
        // The process id keeps test processes running side by side out of each other's folder;
        // cases within one process share the name, hence the removal before each.
        dataDir_ = std::filesystem::temp_directory_path() / ("nf-screens-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dataDir_);
        ::setenv("NF_ASSETS_DIR", NF_BUILD_ASSETS_DIR, 1);
        for (const char* name : {"NEBULA_REMOTE_CONFIG", "NEBULA_CLOUD", "NEBULA_CLOUD_TOKEN", "NEBULA_ADS", "NEBULA_DEV"})
            ::unsetenv(name);
        // The sink holds this, so it must not outlive the fixture; the destructor puts the
        // previous one back before anything else.
        previous_ = engine::log::SetSink([this](engine::log::Level level, const std::string& text) {
            (level == engine::log::Level::Error ? errors : lines).push_back(text);
        });
    }
    ~AllScreensTest() override {
        engine::log::SetSink(previous_);
        app::ResetModulesForTests();
        std::filesystem::remove_all(dataDir_);
    }

    int Open(const std::string& screen, const std::string& language) {
        app::ParseResult parsed = app::ParseOptions({"--headless", "--seconds", "8", "--debug", "--open", screen,
                                                     "--lang", language, "--data-dir", dataDir_.string()});
        // EXPECT is needed here because ASSERT returns without a value, which a function returning
        // int cannot do.
        EXPECT_EQ(parsed.error, "");
        return app::RunProgram(parsed.options);
    }
    bool Logged(const std::string& text) const {
        for (const std::string& line : lines)
            if (line == text) return true;
        return false;
    }

    std::vector<std::string> lines, errors;

private:
    engine::log::Sink previous_;
    std::filesystem::path dataDir_;
};

TEST_P(AllScreensTest, ShowsWithoutAnErrorLine) {
    const auto& [screen, language] = GetParam();
    EXPECT_EQ(Open(screen, language), 0);
    EXPECT_TRUE(Logged("--open: " + screen + " is showing"));
    // Every error line is checked, so one run reports all its unexpected lines, each with its
    // text.
    for (const std::string& error : errors) EXPECT_TRUE(ExpectedWithoutServices(error)) << error;
}

// Screens and languages are combined in full, so a screen added to OpenableScreens() gains a case
// in both languages without a change here.
INSTANTIATE_TEST_SUITE_P(EveryScreenInEveryLanguage, AllScreensTest,
                         ::testing::Combine(::testing::ValuesIn(app::OpenableScreens()),
                                            ::testing::Values("en-US", "ru-RU")),
                         [](const ::testing::TestParamInfo<Case>& param) {
                             std::string name = std::get<0>(param.param) + "_" + std::get<1>(param.param);
                             // GoogleTest accepts only letters, digits and underscores in a case
                             // name, so "en-US" becomes "en_US".
                             for (char& c : name)
                                 if (c == '-') c = '_';
                             return name;
                         });

}  // namespace
