#pragma once
// The real game scene on the real host (Config and Profile modules, a temporary data folder),
// stepped by hand, with pointer events injected through the engine's input system.
#include <string>

#include "../SwallowedFailures.h"
#include "../profile/ProfileHostFixture.h"
#include "framework/GameAssets.h"
#include "framework/MenusModule.h"
#include "gameplay/Enemy.h"
#include "gameplay/Gameplay.h"
#include "gameplay/Ship.h"
#include "platform/input/InputSystem.h"
#include "platform/render/Camera.h"
#include "platform/render/NullRenderer.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/WorldPass.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasPass.h"
#include "platform/ui/Panels.h"
#include "scenes/sapce/SapceScene.h"

namespace nf::test {

class SceneTest : public ProfileHostTest {
protected:
    engine::NullRenderer renderer{540, 960};
    engine::RenderSystem render{&renderer};
    engine::WorldPass world;
    engine::ui::CanvasPass canvasPass;
    engine::InputSystem input;

    ~SceneTest() override { Gameplay::InstallServices({}); }

    // The engine and the bus log a failing callback and go on; in a scene test that is a fault.
    // A test that provokes one on purpose sets `swallowedErrorsExpected`.
    void TearDown() override {
        if (swallowedErrorsExpected) return;
        for (const auto& line : log.lines)
            if (line.level == engine::log::Level::Error && IsSwallowedFailure(line.text))
                ADD_FAILURE() << "the engine swallowed: " << line.text;
    }
    bool swallowedErrorsExpected = false;

    // Starts the host, then the scene; the profile is edited by `prepare` before the scene
    // starts (a finished intro unless the test wants the first run).
    template <class Prepare>
    void StartScene(Prepare prepare) {
        StartHost();
        render.AddPass(&world);
        render.AddPass(&canvasPass);
        engine.AddSystem(&input);
        engine.AddSystem(&render);
        prepare(Profile::Data());
        sapce::RegisterScene(engine);
        engine.LoadSceneNow(sapce::kSceneName);
        Frames(3);
        ASSERT_NE(Gameplay::Instance(), nullptr);
        ASSERT_TRUE(Gameplay::Instance()->Initialized());
    }
    void StartPlaying() {
        StartScene([](ProfileData& p) { p.introPassed = true; });
    }

    Gameplay& G() { return *Gameplay::Instance(); }
    static engine::Vec2 ScreenOf(engine::Vec3 at) { return engine::Camera::Main()->WorldToScreenPoint(at).xy(); }

    // Drags `ship` by a finger to `to` (world), through move events of a few pixels each.
    void DragTo(Ship& ship, engine::Vec3 to, bool release = true) {
        const engine::Vec2 from = ScreenOf(ship.transform().position());
        const engine::Vec2 target = ScreenOf(to);
        input.InjectPointerDown(0, from);
        Frames(1);
        for (int i = 1; i <= 10; ++i) {
            input.InjectPointerMove(0, from + (target - from) * (static_cast<float>(i) / 10));
            Frames(1);
        }
        if (release) {
            input.InjectPointerUp(0, target);
            Frames(1);
        }
    }
    void Tap(Ship& ship) {
        const engine::Vec2 at = ScreenOf(ship.transform().position());
        input.InjectPointerDown(0, at);
        input.InjectPointerUp(0, at);
    }
    // An empty popup registered under `name`, enough to hold the game still while open.
    engine::GameObject* AddPopup(const std::string& name) {
        engine::GameObject* popup = engine.CreateUIObject(name, &G().Field().canvas->gameObject());
        popup->SetActive(false);  // registered hidden, so it is not taken for an open popup
        engine::ui::Panels::Instance().RegisterPopup(popup);
        return popup;
    }
    // Steps frames until `done` holds or `seconds` of game time have passed; answers `done`.
    template <class Done>
    bool RunUntil(Done done, double seconds) {
        for (double t = 0; t < seconds && !done(); t += kFrame) Frames(1);
        return done();
    }
    // Ends the boss fight by its countdown on the next frame.
    void RunOutTheBossClock() {
        G().GetWave().SetBossTime(0.001f);
        Frames(1);
    }
    // Ships hold still where put (the drift is a per-frame step of the ship).
    Ship* PlaceShip(int level, engine::Vec3 at) { return G().RestoreShip(level, at); }
};

}  // namespace nf::test
