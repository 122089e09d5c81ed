#pragma once
// The starter scene "splash", built in code: backdrop, logo, progress bar, version and meta
// lines, the tap prompt and the "UpdatePopup" dialog, driven by one Splash component.
namespace engine {
class Engine;
}

namespace nf {

inline constexpr const char* kSplashSceneName = "splash";
void BuildSplashScene(engine::Engine& engine);

}  // namespace nf
