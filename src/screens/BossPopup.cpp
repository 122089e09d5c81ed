/*
 * Offers an immediate boss retry for gems or for a rewarded advertisement. Populate works out the
 * gem price from the profile's world and shows the ad offer only while an ad is available. ForGems
 * charges that stored price, so Populate has to run first, and both ways end in a retry followed
 * by closing the popup.
 */
#include "screens/BossPopup.h"

#include "config/ConfigModule.h"
#include "framework/Screens.h"
#include "framework/Sound.h"
#include "gameplay/Gameplay.h"
#include "platform/GameObject.h"
#include "platform/ui/RichText.h"
#include "profile/ProfileModule.h"
#include "services/Ads.h"

namespace nf {
namespace {

void RetryBoss() {
    if (Gameplay* gameplay = Gameplay::Instance()) gameplay->RetryBoss();
}

}  // namespace

void BossPopup::Populate() {
    Sound::Play("boss");
    const auto gems = Config::Data().bossCallGems.CalculateRound(Profile::Data().world);
    price = Resources{{EntityId::Gem, static_cast<double>(gems)}};
    if (gemPrice) gemPrice->text = GameUtils::FormatEntities(price);
    const bool ad = Ads::HaveRewarded();
    if (adButton) adButton->SetActive(ad);
    if (or_) or_->SetActive(ad);
}

void BossPopup::ForGems() {
    ProfileData& profile = Profile::Data();
    if (!profile.IsEnough(price)) {
        Sound::Play("error");
        return;
    }
    profile.SpendResources(price);
    RetryBoss();
    Screens::Close(*this);
}

void BossPopup::ForAds() {
    // The ad ends later, when the popup may be gone: the retry runs regardless, and only the
    // closing needs a live popup.
    engine::Ref<BossPopup> self(this);
    Ads::Rewarded().Then(
        [self] {
            RetryBoss();
            if (self) Screens::Close(*self);
        },
        [](engine::Error) {});  // not watched: the popup stays as it was
}

void BossPopup::Close() { Screens::Close(*this); }

}  // namespace nf
