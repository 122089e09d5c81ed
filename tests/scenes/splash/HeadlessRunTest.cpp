// The program run headless for five seconds with no service configured: it starts in the
// splash, the framework comes up as far as the local services allow, and nothing fails.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/Options.h"
#include "app/Program.h"
#include "app/Startup.h"
#include "config/ConfigModule.h"
#include "config/RemoteConfig.h"
#include "framework/Game.h"
#include "platform/Log.h"
#include "profile/AutoSave.h"
#include "profile/ProfileModule.h"
#include "profile/RemoteProfile.h"
#include "services/ServiceModules.h"

namespace {

class HeadlessRunTest : public ::testing::Test {
protected:
    HeadlessRunTest() {
        app::ResetModulesForTests();
        previous_ = engine::log::SetSink([this](engine::log::Level level, const std::string& text) {
            (level == engine::log::Level::Error ? errors : lines).push_back(text);
        });
        dataDir_ = std::filesystem::temp_directory_path() / ("nf-headless-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dataDir_);
        ::setenv("NF_ASSETS_DIR", NF_BUILD_ASSETS_DIR, 1);
        for (const char* name : {"NEBULA_REMOTE_CONFIG", "NEBULA_CLOUD", "NEBULA_CLOUD_TOKEN", "NEBULA_ADS", "NEBULA_DEV"})
            ::unsetenv(name);
    }
    ~HeadlessRunTest() override {
        app::ResetModulesForTests();
        engine::log::SetSink(previous_);
        std::filesystem::remove_all(dataDir_);
    }

    int Run(std::vector<std::string> args) {
        args.insert(args.end(), {"--headless", "--data-dir", dataDir_.string()});
        app::ParseResult parsed = app::ParseOptions(args);
        EXPECT_EQ(parsed.error, "");
        return app::RunProgram(parsed.options);
    }
    bool Logged(const std::string& text) const {
        for (const auto& line : lines) if (line == text) return true;
        return false;
    }

    std::vector<std::string> lines, errors;

private:
    engine::log::Sink previous_;
    std::filesystem::path dataDir_;
};

// The error lines the modules write, by design, for a service nobody configured.
bool ExpectedWithoutServices(const std::string& error) {
    for (const char* known : {"connecting failure", "RemoteConfig: could not resolve all dependencies"})
        if (error.rfind(known, 0) == 0) return true;
    return false;
}

TEST_F(HeadlessRunTest, FiveSecondsWithNothingConfiguredStartEveryModule) {
    EXPECT_EQ(Run({"--seconds", "5"}), 0);
    EXPECT_TRUE(Logged("-- Game Init"));
    EXPECT_TRUE(Logged("Services: remote config none, cloud none, cloud token none"));
    EXPECT_TRUE(Logged("Modules active: 18 of 18")) << "last line: " << (lines.empty() ? "" : lines.back());
    for (const std::string& error : errors) EXPECT_TRUE(ExpectedWithoutServices(error)) << error;
}

TEST_F(HeadlessRunTest, TheSecretTokenNeverReachesTheLog) {
    ::setenv("NEBULA_CLOUD_TOKEN", "s3cr3t-t0ken", 1);
    EXPECT_EQ(Run({"--seconds", "1.5", "--cloud", "https://cloud.invalid/saves"}), 0);
    ::unsetenv("NEBULA_CLOUD_TOKEN");
    EXPECT_TRUE(Logged("Services: remote config none, cloud https://cloud.invalid/saves, cloud token set"));
    for (const auto* all : {&lines, &errors})
        for (const std::string& line : *all) EXPECT_EQ(line.find("s3cr3t"), std::string::npos) << line;
}

TEST_F(HeadlessRunTest, AnUnknownSceneEndsTheRunWithAReason) {
    EXPECT_EQ(Run({"--seconds", "1", "--scene", "nowhere"}), 2);
}

}  // namespace
