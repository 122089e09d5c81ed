#pragma once
// The one component on the root object "== GAME ROOT ==", which survives scene loads. It
// owns the list of activated modules and fans quit and focus changes out to their hooks.
#include <string>
#include <vector>

#include "framework/Common.h"
#include "platform/Engine.h"

namespace nf {

class GameRoot : public Common {
public:
    // Modules that finished activation, in the order they finished.
    const std::vector<std::string>& ActivatedModules() const { return activatedModules_; }
    bool IsActivated(const std::string& module) const;

    engine::GameObject* SpawnSceneObject(const engine::Template& tmpl, engine::GameObject* parent);

    void Awake() override;
    void OnApplicationQuit() override;
    void OnApplicationFocus(bool focused) override;

private:
    friend class Game;
    // Each hook runs on its own: one failing module must not keep the others from saving.
    template <class Hook>
    void ForEachActivatedModule(const char* hookName, Hook&& callHook);

    std::vector<std::string> activatedModules_;
};

}  // namespace nf
