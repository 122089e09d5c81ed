/*
 * Activates the social SDK, directly once it is initialised, otherwise from the callback given to
 * Init.
 */
#include "services/SocialInit.h"

#include "platform/services/social/SocialSdk.h"

namespace nf {

void SocialInit::Activate() {
    engine::social::SocialSdk& sdk = engine::social::SocialSdk::Shared();
    if (sdk.IsInitialized())
        sdk.ActivateApp();
    else
        sdk.Init([&sdk] { sdk.ActivateApp(); });
}

}  // namespace nf
