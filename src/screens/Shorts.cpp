#include "screens/Shorts.h"

#include "framework/LumoraOldVersionMigrationExtensions.h"
#include "screens/SettingsPopup.h"

namespace nf {

void Shorts::OpenSettings() { LumoraOldVersionMigrationExtensions::OpenPopup(*this, SettingsPopup::kName); }

}  // namespace nf
