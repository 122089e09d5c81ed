#pragma once
// A module: a static service started once per run, after the modules it depends on.
// The host keeps one LumoraModule entry per module in its registry; a module's own code
// supplies the operations (ModuleOps) for its entry.
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "platform/GameObject.h"
#include "platform/Promise.h"

namespace nf {

struct ModuleOps {
    // Absent: the module is ready as soon as its dependencies are. A resolved promise means
    // ready at once; a pending one is resolved by the module when its service answers.
    std::function<engine::Promise<void>()> Initialize;
    std::function<void()> OnQuit;
    std::function<void(bool focused)> OnFocusChanged;
};

class LumoraModule {
public:
    LumoraModule(std::string name, bool framework, std::vector<std::string> dependencies, ModuleOps ops = {});

    // The short name: start-up lists and the name of the module's own scene object.
    const std::string& Name() const { return name_; }
    // Activation logs: "Lumora." + name for framework modules.
    std::string LogName() const;
    bool IsFramework() const { return framework_; }
    const std::vector<std::string>& GetDependencies() const { return dependencies_; }
    const ModuleOps& Ops() const { return ops_; }
    void SetOps(ModuleOps ops) { ops_ = std::move(ops); }

    // The activation check of `module`, offered because `activatedModule` (or "Game") finished.
    static void ModuleActivated(const std::string& activatedModule, const LumoraModule& module);

    static engine::GameObject* CreateSceneObject(engine::GameObject* parent, const std::string& name);
    // A child of the root named after the module being started; call it from Initialize.
    static engine::GameObject* CreateSceneObject();

    static bool IsInitializationStarted(const std::string& name);
    // The module whose activation check ran last.
    static const std::string& TypeLink() { return typeLink_; }

    static void ResetForTests();

private:
    static void StartInitialize(const LumoraModule& module);

    std::string name_;
    bool framework_;
    std::vector<std::string> dependencies_;
    ModuleOps ops_;

    static std::set<std::string> initializationStarted_;
    static std::string typeLink_;
    // Bumped by ResetForTests so that answers meant for an earlier run are ignored.
    static unsigned run_;
};

}  // namespace nf
