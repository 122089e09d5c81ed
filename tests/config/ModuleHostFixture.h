#pragma once
// The real framework host on a hand-stepped engine, with a temporary data folder that is the
// one data folder of both the engine's storage and the value layer's text files, a manual
// wall clock and the Config module's statics emptied before and after each test.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "../framework/FrameworkFixture.h"
#include "config/ConfigData.h"
#include "config/ConfigModule.h"
#include "framework/GameRoot.h"
#include "platform/Clock.h"
#include "platform/system/App.h"
#include "platform/system/Storage.h"
#include "values/TextFile.h"

namespace nf::test {

class TempDataFolder {
public:
    TempDataFolder()
        : previousStorage_(engine::storage::DataFolder()), previousValues_(PersistentDataPath()) {
        static int counter = 0;
        path_ = std::filesystem::temp_directory_path() /
                ("nf-modules-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
        engine::storage::SetDataFolder(path_.string());
        SetPersistentDataPath(path_.string());
    }
    ~TempDataFolder() {
        engine::storage::SetDataFolder(previousStorage_);
        SetPersistentDataPath(previousValues_);
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    TempDataFolder(const TempDataFolder&) = delete;
    TempDataFolder& operator=(const TempDataFolder&) = delete;

    const std::filesystem::path& Path() const { return path_; }
    bool Has(const std::string& name) const { return std::filesystem::exists(path_ / name); }
    std::string Read(const std::string& name) const {
        std::ifstream in(path_ / name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    void Write(const std::string& name, const std::string& bytes) const {
        std::ofstream out(path_ / name, std::ios::binary);
        out << bytes;
    }
    void Remove(const std::string& name) const { std::filesystem::remove(path_ / name); }
    // File names in the folder, sorted.
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(path_)) names.push_back(entry.path().filename());
        std::sort(names.begin(), names.end());
        return names;
    }

private:
    std::string previousStorage_;
    std::string previousValues_;
    std::filesystem::path path_;
};

class ModuleHostTest : public FrameworkTest {
protected:
    static constexpr double kStart = 1'700'000'000.0;

    ModuleHostTest() : previousClock_(engine::SetCurrentClock(clock)), previousVersion_(ApplicationVersion()) {
        Config::ResetForTests();
        SetApplicationVersion("1.0.5");
        engine::app::SetLanguage("en-US");
    }
    ~ModuleHostTest() override {
        Config::ResetForTests();
        engine::app::SetLanguage("");
        SetApplicationVersion(previousVersion_);
        engine::SetCurrentClock(previousClock_);
    }

    // Steps whole frames until `seconds` of game time have passed, moving the wall clock along.
    void RunFor(double seconds, double dt = kFrame) {
        const double end = engine.Time().time + seconds;
        while (engine.Time().time + 1e-9 < end) {
            engine.Step(dt);
            clock->Advance(dt);
        }
    }
    // The log lines from the first one that equals `first`, or nothing.
    std::vector<std::string> LinesFrom(const std::string& first) const {
        const std::vector<std::string> all = log.Texts();
        const auto at = std::find(all.begin(), all.end(), first);
        return std::vector<std::string>(at, all.end());
    }

    std::shared_ptr<engine::ManualClock> clock = std::make_shared<engine::ManualClock>(kStart);
    TempDataFolder data;

private:
    std::shared_ptr<engine::Clock> previousClock_;
    std::string previousVersion_;
};

}  // namespace nf::test
