#pragma once
// The services on the real host and a hand-stepped engine (see ModuleHostTest), with their
// statics emptied before and after each test, the random source seeded, and helpers to read
// the JSON-lines files the services write.
#include <gtest/gtest.h>

#include <any>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "../config/ModuleHostFixture.h"
#include "framework/Game.h"
#include "framework/GameRoot.h"
#include "framework/Rx.h"
#include "platform/MainThread.h"
#include "platform/Random.h"
#include "services/ServiceModules.h"

namespace nf::test {

// Answers still queued for the main thread are run while this test's engine and log are there,
// so none reaches the next test.
struct ServicesStatics {
    ServicesStatics() { ResetServicesForTests(); }
    ~ServicesStatics() {
        engine::RunMainThreadTasks();
        ResetServicesForTests();
    }
};

class ServicesTest : public ModuleHostTest {
protected:
    ServicesTest() { engine::SeedCurrentRandom(20240611); }

    // Every line of a JSON-lines file of the data folder, parsed; none when it is missing.
    std::vector<nlohmann::json> JsonLines(const std::string& name) const {
        std::vector<nlohmann::json> lines;
        std::istringstream in(data.Read(name));
        for (std::string line; std::getline(in, line);)
            if (!line.empty()) lines.push_back(nlohmann::json::parse(line));
        return lines;
    }
    // Counts the deliveries of one bus message from now on.
    int* CountMessages(MessageId message) {
        counters_.push_back(std::make_unique<int>(0));
        int* count = counters_.back().get();
        Rx::Subscribe(message, [count](const std::any&) { ++*count; });
        return count;
    }
    bool Activated(const std::string& module) const { return Game::Root() && Game::Root()->IsActivated(module); }
    // Steps frames until `done` holds, for at most `seconds` of game time; whether it held.
    template <class Condition>
    bool RunUntil(Condition done, double seconds, double dt = kFrame) {
        const double end = engine.Time().time + seconds;
        while (!done()) {
            if (engine.Time().time > end) return false;
            engine.Step(dt);
            clock->Advance(dt);
        }
        return true;
    }

    ServicesStatics services;  // emptied before the base's engine goes

private:
    std::vector<std::unique_ptr<int>> counters_;
};

}  // namespace nf::test
