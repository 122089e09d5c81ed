/*
 * Lists the current star port offer and renews it on demand. Populate rebuilds every row from the
 * profile and puts the refresh button, timer and notice back to their resting state, so each
 * renewal ends there. An offer announced through SpaceportUpdated only swaps the timer for the
 * refresh button, and the rows wait until the player presses it.
 */
#include "screens/ShipShopPopup.h"

#include "config/ConfigModule.h"
#include "framework/Screens.h"
#include "framework/Localization.h"
#include "framework/SceneObjects.h"
#include "platform/GameObject.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RichText.h"
#include "profile/ProfileModule.h"
#include "screens/PriceButton.h"
#include "screens/ShipPosition.h"
#include "services/Ads.h"

namespace nf {

void ShipShopPopup::Start() {
    // A new offer is not listed at once: the player takes it in with the refresh button.
    Subscribe(MessageId::SpaceportUpdated, [this](const std::any&) {
        if (refreshButton) refreshButton->SetActive(true);
        if (timerSection) timerSection->SetActive(false);
    });
}

void ShipShopPopup::Update() {
    if (timer) timer->text = FormatTime(Profile::Data().SpaceportTimer());
    // Zero or less means no notice is showing, so the hiding below runs once, in the frame where
    // the countdown runs out.
    if (noticeLeft_ <= 0) return;
    noticeLeft_ -= engine().Time().deltaTime;
    if (noticeLeft_ <= 0 && notice) notice->gameObject().SetActive(false);
}

void ShipShopPopup::Populate() {
    ProfileData& profile = Profile::Data();
    if (refreshButton) refreshButton->SetActive(false);
    if (timerSection) timerSection->SetActive(true);
    if (hurryUp) hurryUp->Populate(Config::Data().hurryUpPrice);
    if (list) {
        // Old rows go first, otherwise every refresh would append the offer to the previous one.
        GameUtils::RemoveChildren(*list);
        for (const PortSlotModel& product : profile.starPortProducts) {
            engine::GameObject* row = itemTemplate ? engine().Instantiate(itemTemplate, list.get()) : nullptr;
            auto* position = row ? row->GetComponent<ShipPosition>() : nullptr;
            if (!position) continue;
            row->SetName(ShipPosition::NameFor(product));
            // The row needs its shop to show a refusal notice and to close the screen after a ship
            // is bought.
            position->shop = this;
            position->Populate(product);
        }
        // The rows were just replaced, so the layout is computed now instead of showing them
        // unplaced.
        if (auto* layout = list->GetComponent<engine::ui::LayoutGroup>()) layout->ForceRebuild();
    }
    profile.watchedSpaceport = true;
    if (hurryUpAds) hurryUpAds->SetActive(Ads::HaveRewarded());
    noticeLeft_ = 0;
    if (notice) notice->gameObject().SetActive(false);
}

void ShipShopPopup::HurryUp() {
    // The offer must be renewed before Populate reads it; Populate also hides the refresh button,
    // which the renewal may have brought up.
    Profile::Data().ActualizeSpaceport();
    Populate();
}

void ShipShopPopup::HurryUpAds() {
    if (!Ads::HaveRewarded()) return;
    engine::Ref<ShipShopPopup> self(this);
    Ads::Rewarded().Then(
        [self] {
            Profile::Data().ActualizeSpaceport();  // earned even if the screen has gone meanwhile
            if (self) self->Populate();
        },
        [](engine::Error) {});  // not watched: the offer stays
}

void ShipShopPopup::Close() { Screens::Close(*this); }

void ShipShopPopup::ShowNotice(const std::string& key) {
    if (!notice) return;
    notice->text = Localization::Translate(key);
    notice->gameObject().SetActive(true);
    // A second notice replaces the text and starts the full 2.5 seconds again.
    noticeLeft_ = kNoticeSeconds;
}

}  // namespace nf
