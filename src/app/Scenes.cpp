#include "app/Scenes.h"

#include "app/SampleScene.h"
#include "platform/Engine.h"

namespace app {

const char* RegisterScenes(engine::Engine& engine) {
    engine.RegisterScene(kSampleScene, BuildSampleScene);
    return kSampleScene;
}

}  // namespace app
