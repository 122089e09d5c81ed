#pragma once
// What a person sees on the page, as JSON, for whoever drives it from outside (the browser
// test): the scene, the tutorial's gates, the fleet and where to touch things, in the page's
// CSS pixels. Read-only; it never changes the game.
namespace engine {
class SdlRenderer;
}

namespace app {

// The window whose viewport the positions are mapped out of; set once the page has one.
void SetProbeWindow(const engine::SdlRenderer* window);

}  // namespace app
