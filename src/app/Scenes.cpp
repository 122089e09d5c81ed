/*
 * Ties scene names to the functions that build them, so the engine can load a scene by its name.
 */
#include "app/Scenes.h"

#include "app/SampleScene.h"
#include "platform/Engine.h"
#include "scenes/sapce/SapceScene.h"
#include "scenes/splash/SplashScene.h"

namespace app {

void RegisterScenes(engine::Engine& engine) {
    engine.RegisterScene(kSampleScene, BuildSampleScene);
    engine.RegisterScene(nf::kSplashSceneName, nf::BuildSplashScene);
    nf::sapce::RegisterScene(engine);
}

}  // namespace app
