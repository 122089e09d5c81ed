#pragma once
// The game scene "sapce", built in code, with the templates it loads.
#include "gameplay/TemplatePaths.h"
#include "platform/Engine.h"

namespace nf::sapce {

inline constexpr const char* kSceneName = "sapce";
inline constexpr const char* kFreeChestTemplate = templates::kFreeChest;

// Registers every template the scene loads (ships, enemies, bullets, effects, labels, buttons)
// in the shared asset catalogue. Safe to call again.
void RegisterTemplates();
// Registers the scene (and the templates) with the engine.
void RegisterScene(engine::Engine& engine);
void BuildScene(engine::Engine& engine);

}  // namespace nf::sapce
