#pragma once
// Start-up wiring of the profile's modules into the framework host.
#include "framework/Game.h"

namespace nf {

// Gives the profile record the Config module's balance, the bus, the translation language and
// the device language. Hooks of gameplay (reward popover, ship release) stay as installed.
void InstallProfileHooks();

// Plugs Profile and AutoSave into the host's registry (UUID needs no operations); call before
// Game::Init, together with RegisterConfigModule.
void RegisterProfileModules(ModuleRegistry& registry = Game::Registry());

}  // namespace nf
