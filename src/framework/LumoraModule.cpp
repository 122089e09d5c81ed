/*
 * Starts a module once its dependencies are ready and reports it to Game as activated.
 * ModuleActivated is the gate: it skips modules already started, records the name, then either
 * reports at once or hands over to StartInitialize, whose callbacks report when the promise
 * resolves. The set of started names and the run counter are shared by all modules.
 */
#include "framework/LumoraModule.h"

#include <stdexcept>

#include "framework/Game.h"
#include "framework/GameRoot.h"
#include "framework/Log.h"
#include "platform/Engine.h"

namespace nf {

std::set<std::string> LumoraModule::initializationStarted_;
std::string LumoraModule::typeLink_;
unsigned LumoraModule::run_ = 0;

LumoraModule::LumoraModule(std::string name, bool framework, std::vector<std::string> dependencies, ModuleOps ops)
    : name_(std::move(name)), framework_(framework), dependencies_(std::move(dependencies)), ops_(std::move(ops)) {}

std::string LumoraModule::LogName() const { return framework_ ? "Lumora." + name_ : name_; }

void LumoraModule::ModuleActivated(const std::string& /*activatedModule*/, const LumoraModule& module) {
    if (IsInitializationStarted(module.Name())) return;
    // Written before the dependency check, so it also names a module that turns out not to be
    // ready. Initialize runs synchronously below, which is why CreateSceneObject() can read the
    // name there; after an asynchronous wait it may already name another module.
    typeLink_ = module.Name();
    if (!Game::HaveDependencies(module.GetDependencies())) return;
    // Recorded before Initialize runs, so a check that arrives while the promise is pending does
    // not start the module again. A module whose Initialize fails stays recorded too and is not
    // retried in this run.
    initializationStarted_.insert(module.Name());
    if (!module.Ops().Initialize) {
        Log::Message("=== Activated " + module.LogName() + " without method");
        Game::ModuleActivated(module.Name());
        return;
    }
    StartInitialize(module);
}

void LumoraModule::StartInitialize(const LumoraModule& module) {
    engine::Promise<void> started;
    try {
        started = module.Ops().Initialize();
    } catch (...) {
        // A throwing Initialize counts as a rejection, so the rest of the scan still runs.
        started = engine::Promise<void>::Rejected(std::current_exception());
    }
    // The callbacks may run later, so they hold copies instead of the module reference. If run is
    // 0 here and ResetForTests raises run_ to 1 before the answer comes, 0 != 1 and the answer is
    // dropped.
    const unsigned run = run_;
    const std::string name = module.Name();
    const std::string logName = module.LogName();
    started
        .Then([run, name, logName] {
            if (run != run_) return;
            Log::Message("=== Activated " + logName + " with Initialize method");
            Game::ModuleActivated(name);
        })
        .Catch([run](const engine::Error& error) {
            if (run == run_) Log::Error(error);
        });
}

engine::GameObject* LumoraModule::CreateSceneObject(engine::GameObject* parent, const std::string& name) {
    return engine::Engine::Current().CreateObject(name, parent);
}

engine::GameObject* LumoraModule::CreateSceneObject() {
    GameRoot* root = Game::Root();
    if (!root) throw std::logic_error("Module '" + typeLink_ + "' needs the game root for its scene object");
    return CreateSceneObject(&root->gameObject(), typeLink_);
}

bool LumoraModule::IsInitializationStarted(const std::string& name) { return initializationStarted_.count(name) > 0; }

void LumoraModule::ResetForTests() {
    initializationStarted_.clear();
    typeLink_.clear();
    ++run_;
}

}  // namespace nf
