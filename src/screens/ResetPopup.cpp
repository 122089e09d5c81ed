/*
 * Forwards the confirm action to the profile and the cancel action to the screens.
 */
#include "screens/ResetPopup.h"

#include "profile/ProfileModule.h"
#include "framework/Screens.h"

namespace nf {

void ResetPopup::Reset() { Profile::Reset(); }

void ResetPopup::Close() { Screens::Close(*this); }

}  // namespace nf
