// Renders every screen of the screens library on the game scene, filled with a model, into
// PNGs to look at: screens-snapshot <out folder> [assets folder]
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>

#include "config/ConfigModule.h"
#include "framework/Game.h"
#include "framework/LumoraOldVersionMigrationExtensions.h"
#include "gameplay/Gameplay.h"
#include "platform/Engine.h"
#include "platform/assets/Assets.h"
#include "platform/render/OffscreenRenderer.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/WorldPass.h"
#include "platform/system/App.h"
#include "platform/system/Storage.h"
#include "platform/ui/CanvasPass.h"
#include "platform/ui/Panels.h"
#include "profile/ProfileModule.h"
#include "profile/ProfileModules.h"
#include "scenes/sapce/SapceScene.h"
#include "screens/RatePopup.h"
#include "services/Ads.h"
#include "values/TextFile.h"

namespace {

struct Shot {
    engine::Engine& engine;
    engine::OffscreenRenderer& renderer;
    std::string folder;
    int failures = 0;

    void Run(double seconds) {
        for (double t = 0; t < seconds; t += 1.0 / 60) engine.Step(1.0 / 60);
    }
    void Save(const std::string& name) {
        std::string error;
        const std::string path = folder + "/" + name + ".png";
        if (!renderer.SaveFrame(path, &error)) {
            std::fprintf(stderr, "cannot save %s: %s\n", path.c_str(), error.c_str());
            ++failures;
        }
    }
    void Open(const std::string& popup, nf::ModelObject model = {}) {
        nf::LumoraOldVersionMigrationExtensions::OpenPopup(*nf::Gameplay::Instance(), popup, std::move(model));
    }
    void Close() {
        engine::ui::Panels::Instance().ClosePopup();
        Run(0.5);
    }
};

void ShootAll(Shot& s) {
    nf::ProfileData& p = nf::Profile::Data();
    s.Open("BossPopup");
    s.Run(1);
    s.Save("BossPopup");
    s.Close();
    s.Open("PrestigePopup");
    s.Run(1);
    s.Save("PrestigePopup-not-available");
    s.Close();
    p.world = 160;
    s.Open("PrestigePopup");
    s.Run(1);
    s.Save("PrestigePopup-available");
    s.Close();
    p.world = 7;
    s.Open("RatePopup", engine::Promise<void>());
    s.Run(1);
    s.Save("RatePopup");
    s.engine.FindIncludingInactive("RatePopup")->GetComponent<nf::RatePopup>()->Rate();
    s.Run(1.0 / 60);
    s.Save("RatePopup-loading");
    s.Run(1);
    s.Open("LockedPopup", std::int32_t{5});
    s.Run(1);
    s.Save("LockedPopup");
    s.Close();
    p.chestNumber = 0;
    s.Open("FreeChestPopup");
    s.Run(1);
    s.Save("FreeChestPopup-free");
    s.Close();
    p.chestNumber = 3;
    s.Open("FreeChestPopup");
    s.Run(1);
    s.Save("FreeChestPopup-for-ad");
    s.Close();
    nf::Chest chest{nf::ChestType::Epic, {{nf::EntityId::Gold, 12500}, {nf::EntityId::Gem, 5},
                                          {nf::EntityId::SkillPoint, 3}, {nf::EntityId::Part, 0}}};
    s.Open("ChestOpenPopup", chest);
    s.Run(0.6);
    s.Save("ChestOpenPopup-1-opening");
    s.Run(1.6);
    s.Save("ChestOpenPopup-2-flying");
    s.Run(5);
    s.Save("ChestOpenPopup-3-done");
    s.Close();
    nf::Gameplay::Instance()->Reward(nf::RewardOffer{{{nf::EntityId::Gold, 5000}, {nf::EntityId::Gem, 3},
                                                     {nf::EntityId::Exp, 0}}, "ui.reward", true});
    s.Run(0.4);
    s.Save("RewardPopover-1-popping");
    s.Run(1.5);
    s.Save("RewardPopover-2-shown");
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: screens-snapshot <out folder> [assets folder]\n");
        return 2;
    }
    const std::string out = argv[1];
    std::filesystem::create_directories(out);
    const auto data = std::filesystem::temp_directory_path() / "screens-snapshot";
    std::filesystem::remove_all(data);
    std::filesystem::create_directories(data);
    engine::storage::SetDataFolder(data.string());
    nf::SetPersistentDataPath(data.string());
    engine::Assets::Shared().SetRoot(argc > 2 ? argv[2] : "assets");
    engine::app::SetUrlLauncher([](const std::string&) { return true; });  // never a browser from here
    std::string error;
    auto renderer = engine::OffscreenRenderer::Create({540, 960, engine::OffscreenKind::Software}, &error);
    if (!renderer) {
        std::fprintf(stderr, "no renderer: %s\n", error.c_str());
        return 1;
    }
    int failures = 0;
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
        nf::Ads::UseNetwork(nf::MakeAdNetwork(nf::AdsProvider::Instant));
        nf::Game::Registry().Provide("Ads", {.Initialize = &nf::Ads::Initialize, .OnQuit = {}, .OnFocusChanged = {}});
        nf::Game::Init();
        nf::Profile::Data().introPassed = true;
        nf::Profile::Data().world = 7;
        nf::sapce::RegisterScene(engine);
        engine.LoadSceneNow(nf::sapce::kSceneName);
        Shot shot{engine, *renderer, out};
        shot.Run(3);
        ShootAll(shot);
        failures = shot.failures;
    }
    return failures == 0 ? 0 : 1;
}
