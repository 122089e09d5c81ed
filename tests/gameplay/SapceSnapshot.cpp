// Plays the scene headless for a few seconds on a fresh profile and saves the last frame.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "config/ConfigModule.h"
#include "framework/Game.h"
#include "platform/Engine.h"
#include "platform/assets/Assets.h"
#include "platform/render/OffscreenRenderer.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/WorldPass.h"
#include "platform/system/Storage.h"
#include "platform/ui/CanvasPass.h"
#include "profile/ProfileModule.h"
#include "profile/ProfileModules.h"
#include "scenes/sapce/SapceScene.h"
#include "values/TextFile.h"

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: sapce-snapshot <out.png> [seconds] [assets folder]\n");
        return 2;
    }
    const double seconds = argc > 2 ? std::atof(argv[2]) : 6;
    const std::string assets = argc > 3 ? argv[3] : "assets";
    const auto data = std::filesystem::temp_directory_path() / "sapce-snapshot";
    std::filesystem::remove_all(data);
    std::filesystem::create_directories(data);
    engine::storage::SetDataFolder(data.string());
    nf::SetPersistentDataPath(data.string());
    engine::Assets::Shared().SetRoot(assets);
    std::string error;
    auto renderer = engine::OffscreenRenderer::Create({540, 960, engine::OffscreenKind::Software}, &error);
    if (!renderer) {
        std::fprintf(stderr, "no renderer: %s\n", error.c_str());
        return 1;
    }
    int code = 0;
    {
        engine::Engine engine;
        engine::RenderSystem render(renderer.get());
        engine::WorldPass world;
        engine::ui::CanvasPass canvas;
        render.AddPass(&world);
        render.AddPass(&canvas);
        engine.AddSystem(&render);
        engine.RegisterScene(nf::Game::kSplashScene, [](engine::Engine&) {});
        engine.LoadSceneNow(nf::Game::kSplashScene);
        nf::RegisterConfigModule();
        nf::RegisterProfileModules();
        nf::Game::Init();
        nf::Profile::Data().introPassed = true;
        nf::Profile::Data().ships = {{1, {-2, -4, 0}}, {2, {1, -5, 0}}, {3, {2.5f, -3, 0}}, {1, {-0.5f, -2.5f, 0}}};
        nf::sapce::RegisterScene(engine);
        engine.LoadSceneNow(nf::sapce::kSceneName);
        for (double t = 0; t < seconds; t += 1.0 / 60) engine.Step(1.0 / 60);
        if (!renderer->SaveFrame(argv[1], &error)) {
            std::fprintf(stderr, "cannot save: %s\n", error.c_str());
            code = 1;
        }
    }
    return code;
}
