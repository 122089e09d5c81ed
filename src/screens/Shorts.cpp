/*
 * Opens the settings screen by name from the game screen.
 */
#include "screens/Shorts.h"

#include "framework/Screens.h"
#include "screens/SettingsPopup.h"

namespace nf {

void Shorts::OpenSettings() { Screens::Open(SettingsPopup::kName); }

}  // namespace nf
