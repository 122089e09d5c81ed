#pragma once
// What the program does before the first scene: where the outside services are, and which
// modules the framework host will start.
#include <string>

#include "app/Options.h"
#include "platform/net/ServiceSettings.h"

namespace app {

// The command line's service choices, completed from the environment (the cloud token only
// from there).
engine::net::ServiceSettings ServiceSettingsFor(const Options& options,
                                                const engine::net::EnvironmentLookup& environment =
                                                    engine::net::ProcessEnvironment);

// Stamps the application version and plugs every module into the host's registry; call once,
// before anything uses the host.
void RegisterGameModules(const Options& options, const engine::net::ServiceSettings& services);

// Points the game scene's reports (analytics, leaderboard) and ad calls at the services.
void InstallGameplayServices();

// Forgets every module's state, as a fresh process starts (tests run the program many times).
void ResetModulesForTests();

// "Modules active: 12 of 18; waiting for: Ads, ..." once the host has started; empty before.
std::string ModuleStateLine();

}  // namespace app
