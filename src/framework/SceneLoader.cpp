/*
 * Raises the curtain, asks the engine for the scene, and leaves it to the scene-loaded listener
 * registered in Initialize to lower the curtain again. Initialize has to run first: without it
 * LoadScene still asks for the scene, but there is no curtain to raise and no listener to lower
 * one.
 */
#include "framework/SceneLoader.h"

#include "framework/Game.h"
#include "framework/GameRoot.h"
#include "framework/LumoraModule.h"
#include "platform/Engine.h"

namespace nf {

engine::Ref<engine::GameObject> SceneLoader::go_;
engine::Ref<engine::GameObject> SceneLoader::canvas_;

engine::Promise<void> SceneLoader::Initialize() {
    engine::GameObject* go = LumoraModule::CreateSceneObject();
    go_ = go;
    if (engine::Template curtain = Game::LoadTemplate("SceneLoader")) {
        canvas_ = Game::Root()->SpawnSceneObject(curtain, go);
        SetCurtainActivity(false);
    }
    go->engine().AddSceneLoadedListener([](const std::string& scene) { Loaded(scene); });
    return engine::Promise<void>::Resolved();
}

void SceneLoader::LoadScene(const std::string& name) {
    // A curtain already up, say from an earlier load that has not finished, must stay up if this
    // request fails, so the previous state is put back instead of plain false.
    const bool wasShown = canvas_ && canvas_->activeSelf();
    SetCurtainActivity(true);
    try {
        engine::Engine::Current().LoadScene("Scenes/" + name);
    } catch (...) {
        // No load will follow to take the curtain down again.
        SetCurtainActivity(wasShown);
        throw;
    }
}

void SceneLoader::Loaded(const std::string& /*scene*/) { SetCurtainActivity(false); }

void SceneLoader::SetCurtainActivity(bool active) {
    if (engine::GameObject* curtain = canvas_.get()) curtain->SetActive(active);
}

std::string SceneLoader::CurrentScene() { return engine::Engine::Current().ActiveSceneName(); }

void SceneLoader::ResetForTests() {
    go_.reset();
    canvas_.reset();
}

}  // namespace nf
