#pragma once
// Scene changes behind a curtain: a full-screen overlay under the root that is shown before a
// load is asked for and hidden by the engine's scene-loaded event. Without the "SceneLoader"
// template there is no curtain and the curtain operations do nothing.
#include <string>

#include "platform/GameObject.h"
#include "platform/Object.h"
#include "platform/Promise.h"

namespace nf {

class SceneLoader {
public:
    static engine::Promise<void> Initialize();

    // Loads "Scenes/" + name at the end of the frame, replacing the current scene. An unknown
    // scene throws std::invalid_argument and leaves the curtain as it was.
    static void LoadScene(const std::string& name);
    static void Loaded(const std::string& scene);
    static void SetCurtainActivity(bool active);
    static std::string CurrentScene();

    static engine::GameObject* SceneObject() { return go_.get(); }
    static engine::GameObject* Curtain() { return canvas_.get(); }

    static void ResetForTests();

private:
    static engine::Ref<engine::GameObject> go_;
    static engine::Ref<engine::GameObject> canvas_;
};

}  // namespace nf
