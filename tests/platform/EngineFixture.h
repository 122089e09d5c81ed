#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Engine.h"

// An engine stepped by hand at 60 frames per second.
class EngineTest : public ::testing::Test {
protected:
    static constexpr double kFrame = 1.0 / 60.0;
    std::vector<std::string> log;  // declared first: outlives the engine's teardown callbacks
    engine::Engine engine;

    void Frames(int n, double dt = kFrame) {
        for (int i = 0; i < n; ++i) engine.Step(dt);
    }
};

// Records every lifecycle callback as "name.Callback".
class Recorder : public engine::Component {
public:
    explicit Recorder(std::vector<std::string>* log) : log_(log) {}
    std::string tag;
    void Awake() override { Add("Awake"); }
    void OnEnable() override { Add("OnEnable"); }
    void Start() override { Add("Start"); }
    void Update() override { Add("Update"); }
    void FixedUpdate() override { Add("FixedUpdate"); }
    void OnDisable() override { Add("OnDisable"); }
    void OnDestroy() override { Add("OnDestroy"); }
    void OnApplicationQuit() override { Add("Quit"); }

private:
    void Add(const char* what) { log_->push_back((tag.empty() ? gameObject().name() : tag) + "." + what); }
    std::vector<std::string>* log_;
};
