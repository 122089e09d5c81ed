#pragma once
// "ResetPopup": confirms the reset of the whole game. Confirmed, the profile starts again
// from a blank record and the game screen is loaded anew.
#include "framework/Common.h"
#include "gameplay/ScreenNames.h"

namespace nf {

class ResetPopup : public Common {
public:
    static constexpr const char* kName = screen::kReset;
    static constexpr const char* kConfirmButton = "Confirm";
    static constexpr const char* kCancelButton = "Cancel";

    void Reset();
    void Close();
};

}  // namespace nf
