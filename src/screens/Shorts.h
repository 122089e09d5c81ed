#pragma once
// The shortcut buttons of the game screen; the gear opens the settings.
#include "framework/Common.h"

namespace nf {

class Shorts : public Common {
public:
    static constexpr const char* kName = "Shorts";
    static constexpr const char* kSettingsButton = "Settings";

    void OpenSettings();
};

}  // namespace nf
