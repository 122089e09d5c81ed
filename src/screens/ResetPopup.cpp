#include "screens/ResetPopup.h"

#include "profile/ProfileModule.h"
#include "screens/ScreenTools.h"

namespace nf {

void ResetPopup::Reset() { Profile::Reset(); }

void ResetPopup::Close() { screens::CloseScreen(*this); }

}  // namespace nf
