#include "app/Program.h"

#include <SDL.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <fstream>
#include <iterator>
#include <sstream>
#include <thread>
#include <vector>

#include <time.h>
#include <unistd.h>

#include <stdlib.h>
#include <sys/stat.h>

#include "app/Autoplay.h"
#include "app/DecodeAhead.h"
#include "app/PopupOpener.h"
#include "app/Scenes.h"
#include "app/ScreenLayout.h"
#include "app/Startup.h"
#include "app/WindowSettings.h"
#include "platform/Clock.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/net/ServiceSettings.h"
#include "platform/assets/Assets.h"
#include "platform/render/NullRenderer.h"
#include "platform/render/OffscreenRenderer.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/SdlRenderer.h"
#include "platform/system/App.h"
#include "platform/system/Audio.h"
#include "platform/system/SaveWriter.h"
#include "platform/system/Storage.h"
#include "app/Platform.h"
#include "scenes/splash/SplashScene.h"

namespace app {
namespace {

constexpr double kFixedFrame = 1.0 / 60.0;
constexpr int kScreenshotWidth = 540;
constexpr int kScreenshotHeight = 960;

std::atomic<bool> g_interrupted{false};

void OnSignal(int) { g_interrupted = true; }

// The folder of packaged assets: $NF_ASSETS_DIR, beside the program, or the source tree's.
std::filesystem::path FindAssets() {
    if (const char* env = std::getenv("NF_ASSETS_DIR"); env && *env) return env;
    std::error_code ec;
    auto exe = std::filesystem::read_symlink("/proc/self/exe", ec).parent_path();
    for (auto candidate : {exe / "assets", exe / "../share/nebula-fleet/assets"})
        if (std::filesystem::is_directory(candidate, ec)) return candidate;
    return NF_SOURCE_ASSETS_DIR;
}

}  // namespace

void ApplyOptions(const Options& o) {
    if (o.debug) engine::app::SetDebugBuild(true);
    engine::log::SetVerboseConsole(o.debug);
    if (o.lang) engine::app::SetLanguage(*o.lang);
    if (o.dataDir) engine::storage::SetDataFolder(*o.dataDir);
    engine::storage::UseBackgroundSaves(true);  // the browser build keeps writing in the frame
    engine::SeedCurrentRandom(o.seed ? *o.seed : static_cast<std::uint64_t>(engine::SystemClock().Now() * 1000));
    std::string logPath = engine::storage::DataPath("nebula-fleet.log");
    if (!engine::log::SetFile(logPath)) engine::log::Error("Cannot write the log file " + logPath);
    engine::Assets::Shared().SetRoot(FindAssets());
}

namespace {

// Headless and screenshot runs: fixed 60 fps of game time, as fast as possible, with the wall
// clock starting at the real time and moving with game time. It starts on a whole second: the
// game's time stamps are whole seconds, and a start at a random fraction of one would move
// every timer's first tick by a frame or so, so that one seed played differently run to run.
int RunFixedStep(const Options& o, engine::Engine& engine, engine::RenderSystem& render,
                 engine::OffscreenRenderer* offscreen) {
    auto clock = std::make_shared<engine::ManualClock>(std::floor(engine::SystemClock().Now()));
    auto previousClock = engine::SetCurrentClock(clock);
    double seconds = o.seconds.value_or(offscreen ? 1.0 : -1.0);
    long frames = seconds < 0 ? -1 : std::max(1L, std::lround(seconds / kFixedFrame));
    ScreenLayout layout(render.renderer()->ViewportWidth(), render.renderer()->ViewportHeight());
    engine.AddSystem(&layout);
    for (long i = 0; frames < 0 || i < frames; ++i) {
        bool last = frames >= 0 && i == frames - 1;
        if (offscreen && last) engine.AddSystem(&render);  // only the picture we keep is drawn
        engine.Step(kFixedFrame);
        clock->Advance(kFixedFrame);
        if (engine.QuitRequested() || g_interrupted) break;
    }
    engine.NotifyQuit();
    engine.RemoveSystem(&layout);
    int code = 0;
    if (offscreen) {
        std::string error;
        if (!offscreen->SaveFrame(*o.screenshot, &error)) {
            std::fprintf(stderr, "Cannot save the screenshot: %s\n", error.c_str());
            code = 1;
        } else {
            engine::log::Info("Screenshot saved to " + *o.screenshot);
        }
    }
    engine::SetCurrentClock(previousClock);
    return code;
}

// Milliseconds since this process started (its start time in /proc against the boot clock).
double MillisecondsSinceProcessStart() {
    std::ifstream stat("/proc/self/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    const auto close = text.rfind(')');  // the program name may hold spaces
    if (close == std::string::npos) return -1;
    std::istringstream fields(text.substr(close + 2));
    std::string field;
    for (int i = 3; i < 22 && fields >> field; ++i) {
    }
    unsigned long long startTicks = 0;
    if (!(fields >> startTicks)) return -1;
    timespec boot{};
    ::clock_gettime(CLOCK_BOOTTIME, &boot);
    const double nowMs = static_cast<double>(boot.tv_sec) * 1000.0 + static_cast<double>(boot.tv_nsec) / 1e6;
    return nowMs - static_cast<double>(startTicks) * 1000.0 / static_cast<double>(::sysconf(_SC_CLK_TCK));
}

std::string Ms(double milliseconds) { return std::to_string(std::lround(milliseconds)) + " ms"; }

// Real-time frames: drawn at the display's pace while the window can be seen; while it is
// hidden or minimised the game goes on at a low rate and nothing is drawn.
int RunWindow(const Options& o, engine::Engine& engine, engine::RenderSystem& render, engine::SdlRenderer& window,
              Platform& platform) {
    using Clock = std::chrono::steady_clock;
    auto last = Clock::now();
    double ran = 0;
    bool drawing = false;
    bool presented = false;
    while (!engine.QuitRequested() && !g_interrupted) {
        platform.PumpEvents(engine, window);
        if (engine.QuitRequested()) break;
        if (const bool visible = !window.IsHidden(); visible != drawing) {
            if (visible) engine.AddSystem(&render);
            else engine.RemoveSystem(&render);
            if (presented)
                engine::log::Debug(visible ? "Window shown: drawing again"
                                           : "Window hidden: the game goes on at " + std::to_string(kHiddenFrameRate) +
                                                 " frames per second without drawing");
            drawing = visible;
        }
        auto now = Clock::now();
        double dt = std::chrono::duration<double>(now - last).count();
        last = now;
        engine.Step(dt);
        if (drawing && !presented) {
            presented = true;
            // The sound device can take a while to open; the window shows first.
            engine::Audio::Open(false);
            engine::log::Debug("First game frame presented " + std::to_string(std::lround(MillisecondsSinceProcessStart())) +
                               " ms after start (" + window.DriverName() + (window.HasVsync() ? ", vsync" : "") +
                               "; the frame " + Ms(std::chrono::duration<double, std::milli>(Clock::now() - now).count()) +
                               ")");
        }
        window.NoteWindowedPlace();
        ran += dt;
        if (o.seconds && ran >= *o.seconds) break;
        const int fps = drawing ? WindowFrameRate(engine.TargetFrameRate(), window.RefreshRate()) : kHiddenFrameRate;
        std::this_thread::sleep_until(now + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / fps)));
    }
    engine.RemoveSystem(&render);
    engine.NotifyQuit();
    WriteWindowPlace(engine::storage::DataPath(kWindowSettingsFile), window.Place());
    // Gone from the screen as soon as the game has saved, whatever the tear-down still does.
    window.Hide();
    return 0;
}

// An X or Wayland display, or a video driver SDL was told to use (the offscreen and dummy
// drivers need no display).
bool HasDisplay() {
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"})
        if (const char* value = std::getenv(name); value && *value) return true;
    return false;
}

// How many GL libraries loaded on the worker while video started, in how long, and what failed.
std::string PreloadFigure(const engine::GlPreload::Result& r) {
    std::string text = std::to_string(r.loaded.size()) + " libraries ahead in " + Ms(r.milliseconds);
    for (const std::string& failure : r.failed) text += "; " + failure;
    return text;
}

// The renderer the options ask for: offscreen for a screenshot, none headless, else a window.
std::unique_ptr<engine::Renderer> CreateRenderer(const Options& o, std::string& error) {
    if (o.screenshot)
        return engine::OffscreenRenderer::Create({kScreenshotWidth, kScreenshotHeight, engine::OffscreenKind::Auto}, &error);
    if (o.headless) return std::make_unique<engine::NullRenderer>(kScreenshotWidth, kScreenshotHeight);
    engine::WindowOptions options;
    const auto saved = ReadWindowPlace(engine::storage::DataPath(kWindowSettingsFile));
    options.place = [saved, aspect = options.aspect](const std::vector<engine::Rect>& usable) {
        return engine::PlaceOnDisplays(saved, usable, aspect);
    };
    auto window = engine::SdlRenderer::Create(options, &error);
    if (window) {
        const engine::WindowStartup& t = window->Startup();
        engine::log::Debug("Window shown " + std::to_string(std::lround(MillisecondsSinceProcessStart())) +
                           " ms after start (video " + Ms(t.videoMs) + ", window " + Ms(t.windowMs) + ", renderer " +
                           Ms(t.rendererMs) + ", first present " + Ms(t.firstPresentMs) + "; GL driver " +
                           PreloadFigure(t.glDriver) + ")");
    }
    return window;
}

// Runs the loaded scene on the renderer the options ask for, with the bot or the screen
// opener when asked. The renderer goes into `renderer`, which outlives the engine, since
// scene objects keep their textures to the end.
int RunScene(const Options& o, engine::Engine& engine, std::unique_ptr<engine::Renderer>& renderer) {
    std::string error;
    renderer = CreateRenderer(o, error);
    if (!renderer) {
        std::fprintf(stderr, "Cannot start the renderer: %s\n", error.c_str());
        return 1;
    }
    auto* offscreen = o.screenshot ? static_cast<engine::OffscreenRenderer*>(renderer.get()) : nullptr;
    auto* window = !o.screenshot && !o.headless ? static_cast<engine::SdlRenderer*>(renderer.get()) : nullptr;
    engine::RenderSystem render(renderer.get());
    Platform platform(engine, render, window);
    std::unique_ptr<Autoplay> bot;
    if (o.autoplay) {
        bot = std::make_unique<Autoplay>(platform.Input());
        engine.AddSystem(bot.get());
    }
    std::unique_ptr<PopupOpener> opener;
    if (o.open) {
        opener = std::make_unique<PopupOpener>(platform.Input(), *o.open);
        engine.AddSystem(opener.get());
    }
    const auto started = std::chrono::steady_clock::now();
    const int code = window ? RunWindow(o, engine, render, *window, platform) : RunFixedStep(o, engine, render, offscreen);
    if (bot) {
        const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        std::printf("%s\n", AutoplaySummary(engine, bot->Tally(), wall).c_str());
        std::fflush(stdout);
        engine.RemoveSystem(bot.get());
    }
    if (opener) engine.RemoveSystem(opener.get());
    if (std::string state = ModuleStateLine(); !state.empty()) engine::log::Info(state);
    engine.RemoveSystem(&render);
    return code;
}

}  // namespace

int RunProgram(const Options& o) {
    if (o.help) { std::fputs(HelpText().c_str(), stdout); return 0; }
    if (o.version) { std::printf("nebula-fleet %s\n", engine::app::Version().c_str()); return 0; }
    bool fixedStep = o.headless || o.screenshot;
    if (!fixedStep && !HasDisplay()) {
        std::fprintf(stderr,
                     "No display found. Run without a window instead:\n"
                     "  nebula-fleet --headless --seconds 30\n"
                     "  nebula-fleet --screenshot out.png --seconds 1\n");
        return 2;
    }
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
    // Everything the game writes (saves, logs, analytics) is the user's alone.
    ::umask(077);
    // Past a file-size limit a write fails with EFBIG, which the writers report, instead of
    // the signal ending the program mid-save.
    std::signal(SIGXFSZ, SIG_IGN);
    ApplyOptions(o);
    RegisterGameModules(o, ServiceSettingsFor(o));
    // The token is read; programs started from here (the URL opener, notifications) never see it.
    ::unsetenv(engine::net::kCloudTokenVariable);
    if (fixedStep) engine::Audio::Open(true);  // window runs open it after their first frame
    int code = 0;
    std::unique_ptr<engine::Renderer> renderer;
    {
        engine::Engine engine;
        RegisterScenes(engine);
        const std::string scene = o.scene.value_or(nf::kSplashSceneName);
        if (!engine.HasScene(scene)) {
            std::fprintf(stderr, "nebula-fleet: no scene named '%s' (try splash or sample)\n", scene.c_str());
            code = 2;
        } else {
            engine.LoadSceneNow(scene);
            // Making a window's renderer takes a while; the first frame's pictures decode meanwhile.
            // Runs without a window draw at most their last frame, and decode only what it shows.
            if (!fixedStep) DecodeShownPicturesAhead(engine, engine::Assets::Shared());
            code = RunScene(o, engine, renderer);
        }
    }
    engine::Audio::Close();
    return code;
}

}  // namespace app
