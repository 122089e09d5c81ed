/*
 * Marks the root object to outlive scene loads and passes quit and focus events to the module
 * hooks, in the order the modules finished. Game appends to the list of activated modules; the
 * code here only reads it.
 */
#include "framework/GameRoot.h"

#include <algorithm>

#include "framework/Game.h"
#include "platform/Engine.h"
#include "platform/Log.h"

namespace nf {

bool GameRoot::IsActivated(const std::string& module) const {
    return std::find(activatedModules_.begin(), activatedModules_.end(), module) != activatedModules_.end();
}

engine::GameObject* GameRoot::SpawnSceneObject(const engine::Template& tmpl, engine::GameObject* parent) {
    return engine().Instantiate(tmpl, parent);
}

void GameRoot::Awake() {
    // Comes before the redirect, which may load the splash scene: the root has to be marked as
    // surviving by then.
    engine().DontDestroyOnLoad(&gameObject());
    engine().SetTargetFrameRate(Game::kTargetFrameRate);
    Game::TryRedirectToSplash();
}

template <class Hook>
void GameRoot::ForEachActivatedModule(const char* hookName, Hook&& callHook) {
    // A copy, because a hook that ends in Game::ModuleActivated appends to the list and could
    // invalidate the loop's iterators. Modules added that way miss this round.
    const std::vector<std::string> modules = activatedModules_;
    for (const auto& name : modules) {
        const LumoraModule* module = Game::Registry().Find(name);
        // Names are recorded without a check against the registry, so one may have no module
        // there.
        if (!module) continue;
        try {
            callHook(module->Ops());
        } catch (...) {
            engine::log::Error(module->LogName() + "." + hookName +
                               " failed: " + engine::ErrorText(std::current_exception()));
        }
    }
}

void GameRoot::OnApplicationQuit() {
    ForEachActivatedModule("OnQuit", [](const ModuleOps& ops) {
        if (ops.OnQuit) ops.OnQuit();
    });
}

void GameRoot::OnApplicationFocus(bool focused) {
    ForEachActivatedModule("OnFocusChanged", [focused](const ModuleOps& ops) {
        if (ops.OnFocusChanged) ops.OnFocusChanged(focused);
    });
}

}  // namespace nf
