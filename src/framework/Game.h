#pragma once
// The host: creates the persistent root and starts the modules of the registry in
// dependency order. Static, main thread only.
//
// Init runs once per process. As with a static class, the first use of Root, Meta,
// InitializingProgress, ModuleActivated, HaveDependencies, TryRedirectToSplash or
// LoadTemplate runs it too, provided an engine is running. Registry, UseRegistry and
// SetTemplateLookup do not: they configure the host before it starts.
#include <functional>
#include <string>
#include <vector>

#include "framework/ModuleRegistry.h"
#include "platform/Engine.h"

namespace nf {

class GameRoot;

class Game {
public:
    // The pseudo-module whose "activation" starts the cascade; never in the activated list.
    static constexpr const char* kGameModule = "Game";
    static constexpr const char* kRootName = "== GAME ROOT ==";
    static constexpr const char* kSplashScene = "splash";
    static constexpr int kTargetFrameRate = 300;

    // Throws std::logic_error when no engine is running (and stays not started).
    static void Init();
    static bool Inited() { return inited_; }
    static GameRoot* Root();

    // Records that `activatedModule` finished and offers activation to every other module.
    static void ModuleActivated(const std::string& activatedModule);
    // True when every named module has finished activation (an empty list is true).
    static bool HaveDependencies(const std::vector<std::string>& modules);
    // Share of the registry that has finished activation; 0 without a root.
    static float InitializingProgress();
    static int ModulesCount() { return modulesCount_; }

    // Loads "splash" unless the run already is there or was redirected before.
    static void TryRedirectToSplash();

    // The template "Lumora\" + name from the asset catalogue, or an empty template.
    static engine::Template LoadTemplate(const std::string& name);
    // Replaces the catalogue as the source of LoadTemplate (tests); empty restores it.
    using TemplateLookup = std::function<engine::Template(const std::string& path)>;
    static void SetTemplateLookup(TemplateLookup lookup);

    // A text the splash screen shows (the remote configuration's version).
    static const std::string& Meta();
    static void SetMeta(std::string meta) { meta_ = std::move(meta); }

    // The registry Init will start; modules provide their operations here before Init.
    static ModuleRegistry& Registry();
    static void UseRegistry(ModuleRegistry registry);

    // Forgets every static of the framework (host, modules, bus, translations) and restores the
    // standard registry, so each test can start the host anew on a fresh engine.
    static void ResetForTests();

private:
    static void EnsureInit();
    static std::vector<std::string> ModulesNotActivated();

    static bool inited_;
    static int modulesCount_;
    static bool splashRedirected_;
    static std::string meta_;
    static engine::Ref<GameRoot> root_;
};

}  // namespace nf
