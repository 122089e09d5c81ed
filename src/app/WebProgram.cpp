// The program in a browser page: one window (the page's canvas), the data folder on the
// browser's persistent storage, frames driven by the display. Everything the loop uses lives
// on the heap for the life of the page, since main returns before the first frame.
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "app/PageProbe.h"
#include "app/Platform.h"
#include "app/Program.h"
#include "app/Scenes.h"
#include "app/Startup.h"
#include "platform/Clock.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/assets/Assets.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/SdlRenderer.h"
#include "platform/system/App.h"
#include "platform/system/Audio.h"
#include "platform/system/Storage.h"
#include "platform/web/Browser.h"
#include "scenes/splash/SplashScene.h"

namespace app {
namespace {

struct Page {
    std::unique_ptr<engine::SdlRenderer> window;
    std::unique_ptr<engine::Engine> engine;
    std::unique_ptr<engine::RenderSystem> render;
    std::unique_ptr<Platform> platform;
};

// The console tells errors from the rest by its own levels, so the lines go there by level.
void LogToConsole(engine::log::Level level, const std::string& text) {
    std::FILE* stream = level == engine::log::Level::Error ? stderr : stdout;
    std::fprintf(stream, "%s%s\n", level == engine::log::Level::Error ? "[error] " : "", text.c_str());
}

}  // namespace

void ApplyOptions(const Options& o) {
    engine::log::SetSink(LogToConsole);
    if (o.debug) engine::app::SetDebugBuild(true);
    if (o.lang) engine::app::SetLanguage(*o.lang);
    engine::storage::SetDataFolder(engine::web::kDataFolder);
    engine::storage::SetChangeListener(engine::web::PersistData);
    engine::SeedCurrentRandom(o.seed ? *o.seed : static_cast<std::uint64_t>(engine::SystemClock().Now() * 1000));
    engine::Assets::Shared().SetRoot(engine::web::kAssetFolder);
}

int RunProgram(const Options& o) {
    ApplyOptions(o);
    std::string error;
    auto* page = new Page;  // for the life of the page
    page->window = engine::SdlRenderer::Create({}, &error);
    if (!page->window) {
        engine::log::Error("Cannot start the renderer: " + error);
        return 1;
    }
    RegisterGameModules(o, ServiceSettingsFor(o));
    // The page's own audio: named, since no sound device shows up in its file system.
    setenv("SDL_AUDIODRIVER", "emscripten", 0);
    engine::Audio::Open(false);
    SetProbeWindow(page->window.get());
    page->engine = std::make_unique<engine::Engine>();
    page->render = std::make_unique<engine::RenderSystem>(page->window.get());
    page->platform = std::make_unique<Platform>(*page->engine, *page->render, page->window.get());
    RegisterScenes(*page->engine);
    page->engine->LoadSceneNow(o.scene.value_or(nf::kSplashSceneName));
    page->engine->AddSystem(page->render.get());

    engine::web::RouteBackGestureToBackKey();
    engine::web::OnVisibilityChange([page](bool visible) { page->engine->NotifyFocus(visible); });
    engine::web::StartFrameLoop([page](double seconds) {
        page->platform->PumpEvents(*page->engine, *page->window);
        page->engine->Step(seconds);
    });
    return 0;
}

}  // namespace app
