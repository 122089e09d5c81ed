// The program in a window (SDL's display-less driver): closing the window ends the run
// normally whatever shows, the quit hooks save the profile, and the window's place is
// remembered for the next run.
#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/Options.h"
#include "app/Program.h"
#include "app/Startup.h"
#include "app/WindowSettings.h"
#include "framework/MenusModule.h"
#include "framework/SceneLoader.h"
#include "gameplay/Gameplay.h"
#include "gameplay/ScreenNames.h"
#include "platform/Log.h"
#include "platform/ui/Image.h"
#include "values/GameUtils.h"

namespace {

namespace fs = std::filesystem;

// A file that cannot be opened reads as an empty string, and the JSON parser throws on that.
std::string ReadAll(const fs::path& path) {
    std::ifstream in(path);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Game seconds a run may last: a close that is ignored runs into this.
constexpr const char* kLongRun = "60";
// Half of kLongRun, so a run that ignores the close and plays its full time at normal speed goes
// over it.
constexpr double kEndsWithin = 30;  // wall seconds

// What shows when the window closes: a popup, a popup under the scene-change curtain, or the
// prestige sequence with its curtain down (the close comes 3.5 s after it starts).
enum class Shows { Popup, PopupUnderCurtain, PrestigeCurtain };
// SDL reports a close either for the whole application or for one window. A case pushes just one
// of the two, so each must end the run without the other.
enum class Close { Quit, WindowClose };

struct CloseCase {
    const char* name;
    std::string popup;       // opened the way --open opens it
    Shows shows;
    bool returning = false;  // the profile was last played two hours ago: the offline offer is up
    Close close = Close::Quit;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// CloseCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const CloseCase& c, std::ostream* out) { *out << c.name; }

// Runs the whole program inside the test process, with a data folder of its own and the log
// captured in `lines`. The log is also how a test learns what the running program is doing,
// because Run returns only when the program has ended.
class WindowRunTest : public ::testing::TestWithParam<CloseCase> {
protected:
    WindowRunTest() {
        app::ResetModulesForTests();
        // The process id keeps test processes running side by side out of each other's folder;
        // removing the folder first clears what an earlier process with the same id may have left.
        dataDir_ = fs::temp_directory_path() / ("nf-window-" + std::to_string(::getpid()));
        fs::remove_all(dataDir_);
        ::setenv("NF_ASSETS_DIR", NF_BUILD_ASSETS_DIR, 1);
        ::setenv("SDL_VIDEODRIVER", "dummy", 0);
        // Variables inherited from the shell could fill options the cases leave open and change
        // what a run does.
        for (const char* name : {"NEBULA_REMOTE_CONFIG", "NEBULA_CLOUD", "NEBULA_CLOUD_TOKEN", "NEBULA_ADS", "NEBULA_DEV"})
            ::unsetenv(name);
    }
    ~WindowRunTest() override {
        // The installed sink captures this fixture, so it has to be replaced before `lines` is
        // destroyed.
        engine::log::SetSink(previous_);
        app::ResetModulesForTests();
        fs::remove_all(dataDir_);
    }

    int Run(std::vector<std::string> args) {
        args.insert(args.end(), {"--data-dir", dataDir_.string()});
        app::ParseResult parsed = app::ParseOptions(args);
        EXPECT_EQ(parsed.error, "");
        // A test may run the program several times in one process, so the modules are reset before
        // each run as well as around the test.
        app::ResetModulesForTests();
        return app::RunProgram(parsed.options);
    }

    // Logs into `lines`; `onLine` may act on the line just written (the frame is still running).
    void Listen(std::function<void(const std::string&)> onLine) {
        previous_ = engine::log::SetSink([this, onLine](engine::log::Level, const std::string& text) {
            // The line is stored before the callback runs, so inside the callback the current line
            // is the last element.
            lines.push_back(text);
            if (onLine) onLine(text);
        });
    }

    // A profile that has played, then left two hours ago.
    void MakeReturningProfile() {
        Listen(nullptr);
        ASSERT_EQ(Run({"--headless", "--autoplay", "--seconds", "90", "--seed", "3"}), 0);
        // The test calls Listen again, and that call stores the current sink in previous_. Without
        // this step the destructor would put back the first lambda, which points to a fixture
        // about to disappear.
        engine::log::SetSink(previous_);
        const fs::path file = dataDir_ / "profile.json";
        nlohmann::json profile = nlohmann::json::parse(ReadAll(file));
        profile["lastTimeUpdate"] = nf::GameUtils::GetCurrentTimestampFull() - 7200;
        std::ofstream(file) << profile.dump();
        // Dropping the preparation run's log keeps its lines out of the indexes and searches of
        // the window run.
        lines.clear();
    }

    // Compares whole lines, not fragments. Starting at `from` lets a caller ignore earlier
    // matches, such as an autosave before the close.
    std::size_t Find(const std::string& text, std::size_t from = 0) const {
        for (std::size_t i = from; i < lines.size(); ++i)
            if (lines[i] == text) return i;
        return std::string::npos;
    }

    fs::path dataDir_;
    std::vector<std::string> lines;
    engine::log::Sink previous_;
};

SDL_Event CloseEvent(Close close) {
    SDL_Event e{};
    if (close == Close::Quit) {
        e.type = SDL_QUIT;
    } else {
        e.type = SDL_WINDOWEVENT;
        e.window.event = SDL_WINDOWEVENT_CLOSE;
    }
    return e;
}

// What holds the game when the quit hooks run: a popup (the game pauses) or the curtain down.
bool Held(const nf::Gameplay& gameplay) {
    // A curtain still fading does not count: at alpha 0.5 it is not down, and only above 0.99 does
    // it hold the game.
    const bool curtainDown = gameplay.World().curtain && gameplay.World().curtain->gameObject().activeInHierarchy() &&
                             gameplay.World().curtain->color.a > 0.99f;
    return gameplay.Paused() || curtainDown;
}

// SDL's timer thread pushes the event later, as a window manager would while frames run.
Uint32 PushLater(Uint32, void* event) {
    SDL_PushEvent(static_cast<SDL_Event*>(event));
    // Zero tells SDL not to repeat the timer, so the event is pushed once.
    return 0;
}

// Must fall while the prestige curtain is fully down. If that sequence's timing changes, the
// heldAtQuit check shows that this value no longer fits.
constexpr Uint32 kPrestigeCurtainDownMs = 3500;

// The log drives the test. The line saying that the popup shows makes the callback set up the case
// and send the close, now or by timer. A later "Autosave" line makes it record whether the game
// was held, and the checks follow once the run has returned.
TEST_P(WindowRunTest, ClosingTheWindowEndsTheRunAndSavesTheProfile) {
    const CloseCase& c = GetParam();
    if (c.returning) MakeReturningProfile();
    const std::string shown = "--open: " + c.popup + " is showing";
    double closedAt = 0;
    std::size_t closeLine = std::string::npos;
    SDL_Event event = CloseEvent(c.close);
    SDL_TimerID timer = 0;
    bool heldAtQuit = false;
    Listen([&](const std::string& text) {
        nf::Gameplay* gameplay = nf::Gameplay::Instance();
        // Each autosave after closeLine is set overwrites the result, so a periodic one during the
        // prestige delay does not decide it; the last one, from the quit, does.
        if (text == "Autosave" && closeLine != std::string::npos && gameplay) heldAtQuit = Held(*gameplay);
        if (text != shown) return;
        // A failed ASSERT leaves only this callback, not the test. closeLine then keeps npos, and
        // the check after the run stops the test.
        ASSERT_NE(gameplay, nullptr);
        // Taken before the calls below, which could add log lines of their own and move the end of
        // the list.
        closeLine = lines.size() - 1;
        Uint32 after = 0;
        if (c.shows == Shows::PrestigeCurtain) {
            nf::MenusModule::ClosePopup();
            gameplay->DoPrestige();
            after = kPrestigeCurtainDownMs;
        }
        if (c.shows == Shows::PopupUnderCurtain) nf::SceneLoader::SetCurtainActivity(true);
        closedAt = nf::GameUtils::GetCurrentTimestampFull() + after / 1000.0;
        if (after > 0) {
            timer = SDL_AddTimer(after, PushLater, &event);
            ASSERT_NE(timer, 0) << SDL_GetError();
        } else {
            ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
        }
    });
    // SDL_AddTimer needs this subsystem, and the test starts it itself instead of relying on the
    // program.
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_TIMER), 0) << SDL_GetError();
    const auto started = std::chrono::steady_clock::now();
    EXPECT_EQ(Run({"--debug", "--open", c.popup, "--seconds", kLongRun}), 0);
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    if (timer != 0) SDL_RemoveTimer(timer);  // a run that ended early must not get the event later

    ASSERT_NE(closeLine, std::string::npos) << c.popup << " never showed";
    EXPECT_TRUE(heldAtQuit) << "nothing held the game when it quit: the case shows nothing";
    EXPECT_LT(wall, kEndsWithin) << "the close was ignored";
    EXPECT_NE(Find("Autosave", closeLine), std::string::npos) << "the quit hooks did not run";
    EXPECT_NE(Find("[[UTILS]] Saving file: " + (dataDir_ / "profile.json").string(), closeLine), std::string::npos);
    const nlohmann::json saved = nlohmann::json::parse(ReadAll(dataDir_ / "profile.json"));
    // One second of slack covers small differences between the clock readings. In the prestige
    // case, with the popup line at time t, closedAt is t + 3.5 and the profile must be stamped t +
    // 2.5 or later, so a save made at t + 1 is not enough.
    EXPECT_GE(saved.at("lastTimeUpdate").get<double>(), closedAt - 1) << "the saved profile is older than the close";
}

INSTANTIATE_TEST_SUITE_P(
    WhateverShows, WindowRunTest,
    ::testing::Values(CloseCase{"OfflineOfferAtStart", nf::screen::kRewardPopover, Shows::Popup, true},
                      CloseCase{"OfflineOfferAndSettings", nf::screen::kSettings, Shows::Popup, true, Close::WindowClose},
                      CloseCase{"Boss", nf::screen::kBoss, Shows::Popup, false, Close::WindowClose},
                      CloseCase{"ChestOpening", nf::screen::kChestOpen, Shows::Popup},
                      CloseCase{"NewLevelSplash", nf::screen::kNewLevel, Shows::Popup, false, Close::WindowClose},
                      CloseCase{"PopupUnderTheSceneCurtain", nf::screen::kSettings, Shows::PopupUnderCurtain},
                      CloseCase{"PrestigeCurtainDown", nf::screen::kSettings, Shows::PrestigeCurtain, false, Close::WindowClose}),
    [](const ::testing::TestParamInfo<CloseCase>& param) { return std::string(param.param.name); });

// Gives tests without a parameter the same fixture in a suite of their own. GetParam must not be
// called in them, because TEST_F supplies no value.
class WindowPlaceRunTest : public WindowRunTest {};

TEST_F(WindowPlaceRunTest, ThePlaceIsRememberedAndABadFileOpensAtTheFirstPlace) {
    const fs::path file = dataDir_ / app::kWindowSettingsFile;
    Listen(nullptr);
    ASSERT_EQ(Run({"--seconds", "0.5"}), 0);
    const auto first = app::ReadWindowPlace(file.string());
    ASSERT_TRUE(first.has_value()) << ReadAll(file);
    EXPECT_GT(first->width, 0);
    EXPECT_NEAR(static_cast<double>(first->width) / first->height, 9.0 / 16.0, 0.01);

    // All four numbers differ from the first place, so a run that ignored the file and saved the
    // first place again would fail the comparison.
    const engine::WindowPlace moved{first->x + 10, first->y + 20, first->width - 40, first->height - 70, false};
    app::WriteWindowPlace(file.string(), moved);
    ASSERT_EQ(Run({"--seconds", "0.5"}), 0);
    EXPECT_EQ(app::ReadWindowPlace(file.string()), moved) << ReadAll(file);

    // One field has the wrong type, one is far beyond the range of int, and y and height are
    // absent.
    std::ofstream(file) << R"({"x": "left", "width": 1e30})";
    lines.clear();
    ASSERT_EQ(Run({"--seconds", "0.5"}), 0);
    EXPECT_EQ(app::ReadWindowPlace(file.string()), first) << "a bad file opens at the first place and is replaced";
}

TEST(WindowFrameRateTest, HeldToTheDisplayRate) {
    struct Case {
        int target, refresh, expected;
    };
    // The result is the lower of target and refresh: 300 at 144 Hz gives 144, and 30 at 144 Hz
    // gives 30. A refresh of 0 counts as 60, and a target of 0 or below sets no limit of its own,
    // so 0 at 75 Hz gives 75 and -1 at 0 gives 60.
    for (const Case& c : std::vector<Case>{{300, 60, 60}, {300, 144, 144}, {30, 144, 30}, {300, 0, 60}, {0, 75, 75}, {-1, 0, 60}})
        EXPECT_EQ(app::WindowFrameRate(c.target, c.refresh), c.expected) << c.target << " at " << c.refresh << " Hz";
}

}  // namespace
