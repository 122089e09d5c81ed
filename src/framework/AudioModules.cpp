/*
 * Hands the registry the startup functions of sound and music, leaving their quit and focus hooks
 * empty.
 */
#include "framework/AudioModules.h"

#include "framework/Music.h"
#include "framework/Sound.h"

namespace nf {

void RegisterSoundModules(ModuleRegistry& registry) {
    registry.Provide("Sound", {.Initialize = &Sound::Initialize, .OnQuit = {}, .OnFocusChanged = {}});
    registry.Provide("Music", {.Initialize = &Music::Initialize, .OnQuit = {}, .OnFocusChanged = {}});
}

}  // namespace nf
