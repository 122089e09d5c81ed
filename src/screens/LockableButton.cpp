/*
 * Chooses between the feature's own action and the explanation popup by asking the profile about
 * the entity. The lock is asked for again at each press, so the outcome doesn't depend on how
 * recently the icons were refreshed.
 */
#include "screens/LockableButton.h"

#include "config/ConfigModule.h"
#include "framework/Screens.h"
#include "framework/Sound.h"
#include "profile/ProfileModule.h"
#include "screens/LockedPopup.h"

namespace nf {

void LockableButton::Awake() {
    Subscribe(MessageId::AttentionUpdate, [this](const std::any&) { Populate(); });
}

void LockableButton::Populate() {
    const bool locked = Profile::Data().IsEntityLocked(lockedEntity);
    if (lockedIcon) lockedIcon->SetActive(locked);
    if (originalIcon) originalIcon->SetActive(!locked);
}

void LockableButton::Click() {
    if (!Profile::Data().IsEntityLocked(lockedEntity)) {
        onAvailable.Invoke();
        return;
    }
    Sound::Play("error");
    // An entity without a configured level falls back to 0.
    const std::int32_t level = Config::Data().entityUnlockLevel.Get(lockedEntity, 0);
    Screens::Open(LockedPopup::kName, level);
}

}  // namespace nf
