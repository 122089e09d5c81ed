/*
 * Answers a call from the page with a JSON snapshot of the running game. The exported function has
 * Describe gather the scene, profile, popup and fleet, and hands back the text. Positions go
 * through Page, which needs the window from SetProbeWindow and gives null without one. For nodes,
 * ships and the chest, null can also mean that a press there would not reach them.
 */
#include "app/PageProbe.h"

#include <emscripten.h>

#include <nlohmann/json.hpp>
#include <string>

#include "app/Autoplay.h"
#include "framework/Screens.h"
#include "gameplay/Gameplay.h"
#include "gameplay/Ship.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/input/BackActions.h"
#include "platform/input/Colliders.h"
#include "platform/render/Camera.h"
#include "platform/render/SdlRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Raycast.h"
#include "profile/ProfileModule.h"

namespace app {
namespace {

using nlohmann::json;

// Not owned. The window must outlive its use here, or be replaced through SetProbeWindow before it
// is destroyed.
const engine::SdlRenderer* g_window = nullptr;

// A screen position (viewport pixels, y up: what the input system works in) back to the
// page's CSS pixels; the inverse of ViewportMapping::WindowToScreen.
json Page(engine::Vec2 screen) {
    if (!g_window) return nullptr;
    const engine::Rect vp = g_window->ViewportInOutput();
    const float width = static_cast<float>(g_window->ViewportWidth());
    const float height = static_cast<float>(g_window->ViewportHeight());
    // A viewport without a size would lead to a division by zero below.
    if (width <= 0 || height <= 0) return nullptr;
    // Scales to output pixels, adds the viewport's offset and flips y. With a 540 x 960 viewport
    // shown as 1080 x 1920 at (100, 0) and a pixel scale of 2, (270, 240) becomes (640, 1440) in
    // the output and (320, 720) on the page.
    const float outputX = screen.x * vp.width / width + vp.x;
    const float outputY = (height - screen.y) * vp.height / height + vp.y;
    const float scale = g_window->PixelScale();
    return {{"x", outputX / scale}, {"y", outputY / scale}};
}

// The centre of a node, when a press there would reach it.
json Touchable(const engine::Engine& engine, const engine::GameObject* node) {
    if (!node || !node->activeInHierarchy()) return nullptr;
    const engine::Vec2 at = engine::ui::ScreenCenterOf(*node);
    return PressReaches(engine, at, *node) ? Page(at) : json(nullptr);
}

// A ship's centre, when nothing covers it there.
json ShipPoint(const engine::Engine& engine, const nf::Ship& ship) {
    const engine::Camera* camera = engine::Camera::Main();
    if (!camera) return nullptr;
    const engine::Vec3 centre = ship.transform().position();
    const engine::Vec2 screen = camera->WorldToScreenPoint(centre).xy();
    // The UI is tested in screen pixels, the colliders below in world coordinates; both tests must
    // let the press through.
    if (engine::ui::RaycastUi(engine, screen)) return nullptr;
    const engine::Collider2D* picked = engine::PickCollider(engine, centre.xy());
    // The pick must be this very ship's object, so a ship whose centre lies under another picked
    // collider gets null.
    if (!picked || &picked->gameObject() != &ship.gameObject()) return nullptr;
    return Page(screen);
}

// The flying free chest, when it is out and a press would reach it.
json FlyingChest(const engine::Engine& engine, const nf::Gameplay& gameplay) {
    const engine::Camera* camera = engine::Camera::Main();
    const engine::GameObject* chest = gameplay.FreeChest();
    if (!camera || !chest || !chest->activeInHierarchy()) return nullptr;
    const engine::Vec3 at = chest->transform().position();
    const engine::Vec2 screen = camera->WorldToScreenPoint(at).xy();
    const engine::Collider2D* picked = engine::PickCollider(engine, at.xy());
    if (!picked || &picked->gameObject() != chest || engine::ui::RaycastUi(engine, screen)) return nullptr;
    return Page(screen);
}

// A ship that is merging or being dragged is still listed if GetShips returns it, with `idle`
// false. `at` is null when its centre cannot be pressed.
json Fleet(const engine::Engine& engine, const nf::Gameplay& gameplay) {
    json ships = json::array();
    for (const nf::Ship* ship : gameplay.GetShips()) {
        ships.push_back({{"level", ship->level},
                         {"idle", !ship->Merging() && !ship->Dragging()},
                         {"at", ShipPoint(engine, *ship)}});
    }
    return ships;
}

// Answers in three stages: a null scene without an engine, the scene and `tapToPlay` until the
// gameplay is initialised, then everything. A reader must therefore take absent keys as "not ready
// yet".
json Describe() {
    const engine::Engine* engine = engine::Engine::CurrentOrNull();
    if (!engine) return {{"scene", nullptr}};
    json state = {{"scene", engine->ActiveSceneName()}, {"tapToPlay", Touchable(*engine, engine->Find("TapToPlay"))}};
    const nf::Gameplay* gameplay = nf::Gameplay::Instance();
    if (!gameplay || !gameplay->Initialized()) return state;
    const engine::GameObject* popup = nf::Screens::Current();
    const engine::GameObject* menu = nf::Screens::CurrentSideMenu();
    const engine::Camera* camera = engine::Camera::Main();
    // Unlike the other positions, the field's middle is only projected and not tested for reach,
    // so it is given even while a popup covers it.
    const engine::Vec3 middle{gameplay->Field().Player().Centre().x, gameplay->Field().Player().Centre().y, 0};
    const nf::ProfileData& profile = nf::Profile::Data();
    state.update({{"paused", gameplay->Paused()},
                  {"tutorial", gameplay->Tutorial().Running()},
                  {"moving", gameplay->Tutorial().MovingOn()},
                  {"firing", gameplay->Tutorial().FiringOn()},
                  {"introPassed", profile.introPassed},
                  {"world", profile.world},
                  {"popup", popup ? json(popup->name()) : json(nullptr)},
                  {"popupAt", Touchable(*engine, popup)},
                  {"backActions", engine::BackActions::Count()},
                  {"sideMenu", menu ? json(menu->name()) : json(nullptr)},
                  {"fieldMiddle", camera ? Page(camera->WorldToScreenPoint(middle).xy()) : json(nullptr)},
                  {"flyingChest", FlyingChest(*engine, *gameplay)},
                  {"ships", Fleet(*engine, *gameplay)}});
    return state;
}

// Static, so that the characters outlive the call that returns them. The next probe overwrites the
// text, so a caller has to copy it first.
std::string& Answer() {
    static std::string text;
    return text;
}

}  // namespace

void SetProbeWindow(const engine::SdlRenderer* window) { g_window = window; }

}  // namespace app

extern "C" {

// No C++ code calls this, so KEEPALIVE stops the linker from dropping it, and C linkage keeps the
// name unmangled for the page's script.
EMSCRIPTEN_KEEPALIVE const char* nf_page_probe() {
    app::Answer() = app::Describe().dump();
    return app::Answer().c_str();
}

}  // extern "C"
