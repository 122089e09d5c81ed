#pragma once
// What the snapshot tools share: a scratch data folder, the packaged assets, a software
// offscreen renderer, and the real host started on the game scene.
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "config/ConfigModule.h"
#include "framework/Game.h"
#include "platform/Engine.h"
#include "platform/Random.h"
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

namespace nf::snapshot {

// A fresh data folder named `name` under the temporary folder, the assets at `assets`, and a
// 540x960 software renderer; null (with the reason on stderr) when none can be made.
inline std::unique_ptr<engine::OffscreenRenderer> Prepare(const std::string& name, const std::string& assets) {
    const auto data = std::filesystem::temp_directory_path() / name;
    std::filesystem::remove_all(data);
    std::filesystem::create_directories(data);
    engine::storage::SetDataFolder(data.string());
    SetPersistentDataPath(data.string());
    engine::Assets::Shared().SetRoot(assets);
    engine::SeedCurrentRandom(1);  // the same pictures from run to run
    std::string error;
    auto renderer = engine::OffscreenRenderer::Create({540, 960, engine::OffscreenKind::Software}, &error);
    if (!renderer) std::fprintf(stderr, "no renderer: %s\n", error.c_str());
    return renderer;
}

// Starts the host (after `beforeInit` has provided what the host should use), lets `prepare`
// edit the profile of a player past the intro, loads the game scene and hands it to `shoot`.
template <class BeforeInit, class Prepare, class Shoot>
void OnGameScene(engine::Renderer& renderer, BeforeInit beforeInit, Prepare prepare, Shoot shoot) {
    engine::Engine engine;
    engine::RenderSystem render(&renderer);
    engine::WorldPass world;
    engine::ui::CanvasPass canvas;
    render.AddPass(&world);
    render.AddPass(&canvas);
    engine.AddSystem(&render);
    engine.RegisterScene(Game::kSplashScene, [](engine::Engine&) {});
    engine.LoadSceneNow(Game::kSplashScene);
    RegisterConfigModule();
    RegisterProfileModules();
    beforeInit();
    Game::Init();
    Profile::Data().introPassed = true;
    prepare(Profile::Data());
    sapce::RegisterScene(engine);
    engine.LoadSceneNow(sapce::kSceneName);
    shoot(engine);
    engine.RemoveSystem(&render);
}

}  // namespace nf::snapshot
