/*
 * Taps the splash prompt during input processing until the gameplay is initialised, then tries
 * once to open the named popup and does nothing more.
 */
#include "app/PopupOpener.h"

#include "app/ScreenSamples.h"
#include "gameplay/Gameplay.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/ui/Canvas.h"

namespace app {

void PopupOpener::ProcessInput(engine::Engine& engine) {
    if (opened_) return;
    // The prompt may show before the splash listens; tap again now and then until it is gone.
    const engine::GameObject* prompt = engine.Find("TapToPlay");
    // Engine time spaces the taps: after one at 1.0 the next comes no earlier than 1.5.
    const double now = engine.Time().time;
    if (prompt && prompt->activeInHierarchy() && now >= nextTap_) {
        const engine::Vec2 at = engine::ui::ScreenCenterOf(*prompt);
        input_.InjectPointerDown(0, at);
        input_.InjectPointerUp(0, at);
        nextTap_ = now + kTapEvery;
    }
    nf::Gameplay* gameplay = nf::Gameplay::Instance();
    if (!gameplay || !gameplay->Initialized()) return;
    // Set before the attempt, so a popup that throws is logged once and not tried again every
    // frame.
    opened_ = true;
    try {
        OpenSample(*gameplay, popup_);
        engine::log::Info("--open: " + popup_ + " is showing");
    } catch (const std::exception& e) {
        engine::log::Error("--open: cannot open " + popup_ + ": " + e.what());
    }
}

}  // namespace app
