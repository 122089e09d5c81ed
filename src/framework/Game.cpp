/*
 * Starts the framework's modules as a cascade. Init creates the root object and reports the
 * pseudo-module as activated; each later ModuleActivated call records one finished module on the
 * GameRoot and offers activation to those not finished yet. The registry and the template lookup
 * live in function-local statics and can be set before the start, while Init takes the module
 * count once, so the registry has to be complete by then. Most public calls go through EnsureInit
 * first and must cope with a null root when no engine runs.
 */
#include "framework/Game.h"

#include <algorithm>
#include <stdexcept>

#include "framework/Anchor.h"
#include "framework/GameAssets.h"
#include "framework/GameRoot.h"
#include "framework/Localization.h"
#include "framework/LocalizedText.h"
#include "framework/Log.h"
#include "framework/MenusModule.h"
#include "framework/Music.h"
#include "framework/Parallax.h"
#include "framework/Rx.h"
#include "framework/SceneLoader.h"
#include "framework/Sound.h"
#include "platform/Log.h"
#include "platform/assets/Assets.h"

namespace nf {

bool Game::inited_ = false;
int Game::modulesCount_ = 0;
bool Game::splashRedirected_ = false;
std::string Game::meta_;
engine::Ref<GameRoot> Game::root_;

namespace {

// Built on first use, so Registry and UseRegistry work whatever the order in which static objects
// are initialised.
ModuleRegistry& RegistryStorage() {
    static ModuleRegistry registry = ModuleRegistry::Standard();
    return registry;
}

Game::TemplateLookup& TemplateLookupStorage() {
    static Game::TemplateLookup lookup;
    return lookup;
}

std::string Join(const std::vector<std::string>& names) {
    std::string out;
    for (const auto& name : names) out += (out.empty() ? "" : ", ") + name;
    return out;
}

}  // namespace

// Without an engine this does nothing instead of throwing as Init does, so callers then find a
// null root and have to check for it.
void Game::EnsureInit() {
    if (!inited_ && engine::Engine::CurrentOrNull()) Init();
}

void Game::Init() {
    if (inited_) return;
    engine::Engine* engine = engine::Engine::CurrentOrNull();
    if (!engine) throw std::logic_error("Game.Init needs a running engine");
    // Set before the root exists: GameRoot::Awake calls TryRedirectToSplash, which comes back
    // through EnsureInit. If Awake runs inside AddComponent, the flag keeps it from starting a
    // second Init.
    inited_ = true;
    engine::log::Info("-- Game Init");
    root_ = engine->CreateObject(kRootName)->AddComponent<GameRoot>();
    const ModuleRegistry& registry = Registry();
    // Fixed from here on: InitializingProgress divides by this number, so modules added to the
    // registry later do not change it.
    modulesCount_ = static_cast<int>(registry.Size());
    std::vector<std::string> names;
    for (const auto& module : registry.Modules()) names.push_back(module.Name());
    engine::log::Info("Game root created. Modules found: " + Join(names));
    ModuleActivated(kGameModule);
}

GameRoot* Game::Root() {
    EnsureInit();
    return root_.get();
}

void Game::ModuleActivated(const std::string& activatedModule) {
    EnsureInit();
    GameRoot* root = root_.get();
    if (!root || root->IsActivated(activatedModule)) return;
    // Recorded before the offers below, so a module that asks HaveDependencies during its offer
    // already sees this one as finished. A second report of the same module stops at the check
    // above and adds no duplicate.
    if (activatedModule != kGameModule) root->activatedModules_.push_back(activatedModule);
    const auto& modules = Registry().Modules();
    for (std::size_t i = 0; i < modules.size(); ++i) {
        // Earlier offers may have activated more modules meanwhile; ask again each time.
        if (!root->IsActivated(modules[i].Name())) LumoraModule::ModuleActivated(activatedModule, modules[i]);
    }
    Log::Message("[::::::] Modules left: " + Join(ModulesNotActivated()));
}

std::vector<std::string> Game::ModulesNotActivated() {
    std::vector<std::string> left;
    const GameRoot* root = root_.get();
    // With no root nothing can have finished, so the whole registry counts as left.
    for (const auto& module : Registry().Modules())
        if (!root || !root->IsActivated(module.Name())) left.push_back(module.Name());
    return left;
}

bool Game::HaveDependencies(const std::vector<std::string>& modules) {
    EnsureInit();
    const GameRoot* root = root_.get();
    // Without a root a non-empty list gives false, while all_of over an empty list stays true.
    return std::all_of(modules.begin(), modules.end(),
                       [root](const std::string& name) { return root && root->IsActivated(name); });
}

float Game::InitializingProgress() {
    EnsureInit();
    const GameRoot* root = root_.get();
    if (!root) return 0.0f;
    // An empty registry has nothing left to start.
    if (modulesCount_ == 0) return 1.0f;
    // The casts keep the fraction: 3 finished of 12 gives 0.25, where integer division would give
    // 0. The pseudo-module is not in the list, so it adds nothing to the share.
    return static_cast<float>(root->ActivatedModules().size()) / static_cast<float>(modulesCount_);
}

void Game::TryRedirectToSplash() {
    EnsureInit();
    try {
        engine::Engine& engine = engine::Engine::Current();
        if (engine.ActiveSceneName() != kSplashScene && !splashRedirected_) {
            engine::log::Info("REDIRECT TO SPLASH");
            engine.LoadScene(kSplashScene);
        }
        // Also set when the splash scene was already active, so leaving it later causes no
        // redirect. If LoadScene throws, the flag stays false and the next call tries again.
        splashRedirected_ = true;
    } catch (...) {
        Log::Message(engine::ErrorText(std::current_exception()));
    }
}

engine::Template Game::LoadTemplate(const std::string& name) {
    EnsureInit();
    const std::string path = "Lumora\\" + name;
    // An installed lookup is the sole source: when it returns an empty template, the catalogue is
    // not asked.
    if (const TemplateLookup& lookup = TemplateLookupStorage()) return lookup(path);
    const engine::Template* found = engine::Assets::Shared().FindTemplate(path);
    return found ? *found : engine::Template{};
}

void Game::SetTemplateLookup(TemplateLookup lookup) { TemplateLookupStorage() = std::move(lookup); }

const std::string& Game::Meta() {
    EnsureInit();
    return meta_;
}

ModuleRegistry& Game::Registry() { return RegistryStorage(); }

void Game::UseRegistry(ModuleRegistry registry) { RegistryStorage() = std::move(registry); }

// A registry or template lookup chosen by a test is dropped here too, so it must be set again
// after this call and before the next Init.
void Game::ResetForTests() {
    inited_ = false;
    modulesCount_ = 0;
    splashRedirected_ = false;
    meta_.clear();
    root_.reset();
    RegistryStorage() = ModuleRegistry::Standard();
    TemplateLookupStorage() = {};
    LumoraModule::ResetForTests();
    Log::ResetForTests();
    SceneLoader::ResetForTests();
    Localization::ResetForTests();
    LocalizedText::SetTextViewWriter({});
    Rx::ResetForTests();
    GameAssets::ResetForTests();
    Sound::ResetForTests();
    Music::ResetForTests();
    MenusModule::ResetForTests();
    Anchor::ResetAnchors();
    Parallax::ResetForTests();
}

}  // namespace nf
