#pragma once
// The splash scene on the real host (Config and stand-ins), with input and the canvas pass on
// a null renderer, the build's packaged assets, and "Ads" held pending until a test lets it go.
#include <string>
#include <vector>

#include "../../config/ModuleHostFixture.h"
#include "config/RemoteConfig.h"
#include "framework/Anchor.h"
#include "platform/assets/Assets.h"
#include "platform/input/InputSystem.h"
#include "platform/render/NullRenderer.h"
#include "platform/render/RenderSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasPass.h"
#include "platform/ui/Panels.h"
#include "scenes/splash/Splash.h"
#include "scenes/splash/SplashScene.h"

namespace nf::test {

class SplashTest : public ModuleHostTest {
protected:
    static constexpr const char* kStoreLink = "https://store.example/v1.1.0";

    SplashTest() {
        RemoteConfig::ResetForTests();
        ConfigData::requireMajorUpdate = false;
        Anchor::ResetAnchors();
        engine::app::SetUrlLauncher([this](const std::string& url) { opened.push_back(url); return true; });
        previousAssets_ = engine::Assets::Shared().Root();
        engine::Assets::Shared().SetRoot(NF_BUILD_ASSETS_DIR);
        render.AddPass(&canvas);
        engine.AddSystem(&input);
        engine.AddSystem(&render);
        engine.RegisterScene(kSplashSceneName, BuildSplashScene);
    }
    ~SplashTest() override {
        engine.RemoveSystem(&render);
        engine.RemoveSystem(&input);
        engine::app::SetUrlLauncher(nullptr);
        engine::Assets::Shared().SetRoot(previousAssets_);
        RemoteConfig::ResetForTests();
        ConfigData::requireMajorUpdate = false;
        Anchor::ResetAnchors();
    }

    // Starts in the splash with the game scene present (or not), "Ads" pending.
    void OpenSplash(bool withGameScene = true) {
        if (withGameScene) engine.RegisterScene(Splash::kGameScene, [](engine::Engine&) {});
        RegisterConfigModule();
        ModuleOps pending;
        pending.Initialize = [this] { return ads; };
        Game::Registry().Provide("Ads", pending);
        engine.LoadSceneNow(kSplashSceneName);
    }

    Splash& TheSplash() { return *engine.Find("Splash")->GetComponent<Splash>(); }
    bool PromptShown() { return TheSplash().tapToPlay->activeSelf(); }
    bool BarShown() { return TheSplash().slider->activeSelf(); }
    engine::GameObject* OpenDialog() { return engine::ui::Panels::Instance().CurrentPopup(); }
    void Click(const char* buttonObject) { engine.Find(buttonObject)->GetComponent<engine::ui::Button>()->Click(); }
    void Tap(engine::Vec2 screen) {
        input.InjectPointerDown(0, screen);
        input.InjectPointerUp(0, screen);
        Frames(2);
    }
    engine::Vec2 ScreenCentre() const { return {270, 480}; }

    // The remote check's answer for a configuration of this version (the app is at 1.0.5).
    void RemoteAnswers(const std::string& version, const std::string& links) {
        RemoteConfig::CheckConfigMaybeNew(R"({"version": ")" + version + R"(", "updateLinks": )" + links + "}");
    }

    engine::Promise<void> ads;  // the one module left pending
    std::vector<std::string> opened;
    engine::NullRenderer renderer{540, 960};
    engine::RenderSystem render{&renderer};
    engine::ui::CanvasPass canvas;
    engine::InputSystem input;

private:
    std::filesystem::path previousAssets_;
};

}  // namespace nf::test
