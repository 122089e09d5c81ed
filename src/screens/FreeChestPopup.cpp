/*
 * Offers the chest either free or for an advertisement, and settles it in the profile as taken or
 * cancelled. Each of the three buttons ends in that settlement followed by Leave, which publishes
 * the removal message before closing.
 */
#include "screens/FreeChestPopup.h"

#include "platform/GameObject.h"
#include "profile/ProfileModule.h"
#include "framework/Screens.h"
#include "services/Ads.h"
#include "services/Analytics.h"

namespace nf {

void FreeChestPopup::Populate() {
    const bool forAd = Profile::Data().chestNumber != 0 && Ads::HaveRewarded();
    if (free) free->SetActive(!forAd);
    if (forads) forads->SetActive(forAd);
}

void FreeChestPopup::GetInstant() {
    Profile::Data().GetFreeChest();
    Leave();
}

// The advertisement may answer after the popup is gone, so the profile is settled in either case,
// and only the closing depends on self.
void FreeChestPopup::ClickAd() {
    engine::Ref<FreeChestPopup> self(this);
    Ads::Rewarded().Then(
        [self] {
            Profile::Data().GetFreeChest();
            Analytics::Report(ToString(GameEvent::AdChestOpened));
            if (self) self->Leave();
        },
        [self](engine::Error) {
            // Not watched counts as declined: the chest waits for its next period.
            Profile::Data().CancelFreeChest();
            if (self) self->Leave();
        });
}

void FreeChestPopup::CancelChest() {
    Profile::Data().CancelFreeChest();
    Leave();
}

void FreeChestPopup::Leave() {
    Publish(MessageId::RemoveFreeChest);
    Screens::Close(*this);
}

}  // namespace nf
