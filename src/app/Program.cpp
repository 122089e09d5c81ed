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
#include <thread>

#include <stdlib.h>
#include <sys/stat.h>

#include "app/Autoplay.h"
#include "app/PopupOpener.h"
#include "app/Scenes.h"
#include "app/ScreenLayout.h"
#include "app/Startup.h"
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
    if (o.lang) engine::app::SetLanguage(*o.lang);
    if (o.dataDir) engine::storage::SetDataFolder(*o.dataDir);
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

int RunWindow(const Options& o, engine::Engine& engine, engine::RenderSystem& render, engine::SdlRenderer& window,
              Platform& platform) {
    engine.AddSystem(&render);
    using Clock = std::chrono::steady_clock;
    auto last = Clock::now();
    double ran = 0;
    while (!engine.QuitRequested() && !g_interrupted) {
        platform.PumpEvents(engine, window);
        auto now = Clock::now();
        double dt = std::chrono::duration<double>(now - last).count();
        last = now;
        engine.Step(dt);
        ran += dt;
        if (o.seconds && ran >= *o.seconds) break;
        int fps = engine.TargetFrameRate();
        if (fps > 0) {
            auto frameEnd = now + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / fps));
            std::this_thread::sleep_until(frameEnd);
        }
    }
    engine.NotifyQuit();
    return 0;
}

bool HasDisplay() {
    const char* x = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x && *x) || (wayland && *wayland);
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

    std::unique_ptr<engine::Renderer> renderer;
    engine::OffscreenRenderer* offscreen = nullptr;
    engine::SdlRenderer* window = nullptr;
    std::string error;
    if (o.screenshot) {
        auto r = engine::OffscreenRenderer::Create({kScreenshotWidth, kScreenshotHeight, engine::OffscreenKind::Auto}, &error);
        offscreen = r.get();
        renderer = std::move(r);
    } else if (o.headless) {
        renderer = std::make_unique<engine::NullRenderer>(kScreenshotWidth, kScreenshotHeight);
    } else {
        auto r = engine::SdlRenderer::Create({}, &error);
        window = r.get();
        renderer = std::move(r);
    }
    if (!renderer) {
        std::fprintf(stderr, "Cannot start the renderer: %s\n", error.c_str());
        return 1;
    }
    RegisterGameModules(o, ServiceSettingsFor(o));
    // The token is read; programs started from here (the URL opener, notifications) never see it.
    ::unsetenv(engine::net::kCloudTokenVariable);
    engine::Audio::Open(fixedStep);
    int code = 0;
    {
        engine::Engine engine;
        engine::RenderSystem render(renderer.get());
        Platform platform(engine, render, window);
        RegisterScenes(engine);
        const std::string scene = o.scene.value_or(nf::kSplashSceneName);
        if (!engine.HasScene(scene)) {
            std::fprintf(stderr, "nebula-fleet: no scene named '%s' (try splash or sample)\n", scene.c_str());
            code = 2;
        } else {
            engine.LoadSceneNow(scene);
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
            code = window ? RunWindow(o, engine, render, *window, platform) : RunFixedStep(o, engine, render, offscreen);
            if (bot) {
                const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
                std::printf("%s\n", AutoplaySummary(engine, bot->Tally(), wall).c_str());
                std::fflush(stdout);
                engine.RemoveSystem(bot.get());
            }
            if (opener) engine.RemoveSystem(opener.get());
            if (std::string state = ModuleStateLine(); !state.empty()) engine::log::Info(state);
        }
        engine.RemoveSystem(&render);
    }
    engine::Audio::Close();
    return code;
}

}  // namespace app
