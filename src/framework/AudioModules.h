#pragma once
// Plugs the real Sound and Music modules into the host's registry. Call before Game::Init.
// GameAssets needs nothing: it is ready without a startup operation.
#include "framework/Game.h"
#include "framework/ModuleRegistry.h"

namespace nf {

void RegisterSoundModules(ModuleRegistry& registry = Game::Registry());

}  // namespace nf
