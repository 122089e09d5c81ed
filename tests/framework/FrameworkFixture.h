#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "framework/Game.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/system/App.h"

namespace nf::test {

struct LogLine {
    engine::log::Level level;
    std::string text;
};

// Captures the platform log for the lifetime of a test (and of its engine's teardown).
class LogCapture {
public:
    LogCapture()
        : previous_(engine::log::SetSink([this](engine::log::Level level, const std::string& text) {
              lines.push_back({level, text});
          })) {}
    ~LogCapture() { engine::log::SetSink(previous_); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<LogLine> lines;

    std::vector<std::string> Texts() const {
        std::vector<std::string> out;
        for (const auto& line : lines) out.push_back(line.text);
        return out;
    }
    int Count(const std::string& text) const {
        return static_cast<int>(std::count_if(lines.begin(), lines.end(), [&](const LogLine& l) { return l.text == text; }));
    }
    bool HasErrorContaining(const std::string& part) const {
        return std::any_of(lines.begin(), lines.end(), [&](const LogLine& l) {
            return l.level == engine::log::Level::Error && l.text.find(part) != std::string::npos;
        });
    }
    std::vector<std::string> StartingWith(const std::string& prefix) const {
        std::vector<std::string> out;
        for (const auto& line : lines)
            if (line.text.rfind(prefix, 0) == 0) out.push_back(line.text);
        return out;
    }

private:
    engine::log::Sink previous_;
};

// The framework's statics start empty and are emptied again after the engine is gone.
struct FrameworkStatics {
    FrameworkStatics() { Game::ResetForTests(); }
    ~FrameworkStatics() { Game::ResetForTests(); }
};

// A fresh engine stepped by hand at 60 frames per second, in a debug build by default.
class FrameworkTest : public ::testing::Test {
protected:
    static constexpr double kFrame = 1.0 / 60.0;

    FrameworkTest() : wasDebug_(engine::app::IsDebugBuild()) { engine::app::SetDebugBuild(true); }
    ~FrameworkTest() override { engine::app::SetDebugBuild(wasDebug_); }

    void Frames(int n, double dt = kFrame) {
        for (int i = 0; i < n; ++i) engine.Step(dt);
    }
    // Registers an empty scene and makes it the active one.
    void StartInScene(const std::string& name) {
        engine.RegisterScene(name, [](engine::Engine&) {});
        engine.LoadSceneNow(name);
    }
    // The host on a registry without modules: a root and nothing else.
    void InitBareHost() {
        StartInScene(Game::kSplashScene);
        Game::UseRegistry(ModuleRegistry{});
        Game::Init();
    }

    bool wasDebug_;
    LogCapture log;  // declared before the engine: outlives its teardown
    FrameworkStatics statics;
    engine::Engine engine;
};

}  // namespace nf::test
