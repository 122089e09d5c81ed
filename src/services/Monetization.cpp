/*
 * Drives the ad network and settles the promises of those who asked for an advertisement.
 * Initialize configures the network and, once it reports ready, loads one rewarded and one
 * interstitial advertisement. ShowRewardedAds stores its promise and raises the curtain; the
 * reward, failure and close handlers later settle that promise and lower the curtain. The delays
 * let a reward win over the close event of the same advertisement.
 */
#include "services/Monetization.h"

#include <stdexcept>

#include "config/ConfigModule.h"
#include "framework/Log.h"
#include "framework/SceneLoader.h"
#include "services/ServicesSettings.h"
#include "values/GameUtils.h"

namespace nf {
namespace {

using engine::ads::AdError;

// A network event for a component that may be gone by the time the event arrives.
template <class... Args>
auto Bound(Monetization* monetization, void (Monetization::*handler)(Args...)) {
    // Holds a Ref instead of a bare pointer and looks it up when the event arrives, so an event
    // for a destroyed component does nothing.
    return [self = engine::Ref<Monetization>(monetization), handler](Args... args) {
        if (Monetization* m = self.get()) (m->*handler)(args...);
    };
}

// The fixed lines of the network's events, made at start-up so that an event builds no text.
const std::string kRewardedLoaded = "--- HandleRewardedAdLoaded event received";
const std::string kRewardedOpening = "--- HandleRewardedAdOpening event received";
const std::string kInterstitialLoaded = "--- HandleAdLoaded event received";
const std::string kInterstitialOpened = "--- HandleAdOpened event received";

const std::string& AdId(AdType type) { return Config::Data().GetAdId(type, Log::IsDebug()); }

}  // namespace

engine::ads::AdNetwork& Monetization::Network() const {
    // SetNetwork has to come before Initialize; otherwise this throws.
    if (!network_) throw std::logic_error("Monetization has no ad network");
    return *network_;
}

engine::Promise<void> Monetization::Initialize() {
    engine::Promise<void> ready;
    engine::ads::AdNetwork& network = Network();
    network.SetPauseAppOnBackground(true);
    network.SetRequestConfiguration(
        {.tagForChildDirectedTreatment = engine::ads::ChildDirectedTreatment::Unspecified});
    // Both loads wait for this callback, so no advertisement is requested from a network that has
    // not reported its status. If the component is gone by then, the promise stays pending.
    network.Initialize([self = engine::Ref<Monetization>(this), ready](const engine::ads::InitializationStatus& status) {
        Monetization* monetization = self.get();
        if (!monetization) return;
        Log::Message("=========== ADS STATUS: " + status.ToString());
        monetization->CreateAndLoadRewardedAd();
        monetization->RequestInterstitial();
        ready.Resolve();
    });
    return ready;
}

// Replaces the held advertisement, so the handlers have to be attached again each time. They are
// in place before LoadAd, so a load that answers at once still reaches them.
void Monetization::CreateAndLoadRewardedAd() {
    rewardedAd_ = Network().CreateRewardedAd(AdId(AdType::Rewarded));
    engine::ads::RewardedAdHandlers& on = rewardedAd_->On();
    on.loaded = Bound(this, &Monetization::HandleRewardedAdLoaded);
    on.failedToLoad = Bound(this, &Monetization::HandleRewardedAdFailedToLoad);
    on.opening = Bound(this, &Monetization::HandleRewardedAdOpening);
    on.userEarnedReward = Bound(this, &Monetization::HandleUserEarnedReward);
    on.failedToShow = Bound(this, &Monetization::HandleRewardedAdFailedToShow);
    on.closed = Bound(this, &Monetization::HandleRewardedAdClosed);
    rewardedAd_->LoadAd({});
}

// Runs after the network's start and again whenever ShowOrdinaryAds finds nothing loaded.
void Monetization::RequestInterstitial() {
    interstitial_ = Network().CreateInterstitialAd(AdId(AdType::Interstitial));
    interstitial_->LoadAd({});
    engine::ads::InterstitialAdHandlers& on = interstitial_->On();
    on.loaded = Bound(this, &Monetization::HandleAdLoaded);
    on.failedToLoad = Bound(this, &Monetization::HandleFailedToReceiveAd);
    on.opening = Bound(this, &Monetization::HandleAdOpened);
    on.closed = Bound(this, &Monetization::HandleAdClosed);
}

bool Monetization::IsRewardedAdLoaded() {
    // Before the network is ready there is nothing to reload.
    if (!rewardedAd_) return false;
    const auto now = static_cast<double>(GameUtils::GetCurrentTimestamp());
    // The last demand starts at 0, so the first poll that finds nothing loaded may reload. After a
    // reload at 1000, a poll at 1030 does not reload (30 is not above 30) and one at 1031 does.
    if (!rewardedAd_->IsLoaded() && now - lastRewardedDemand_ > kRewardedReloadGap) {
        lastRewardedDemand_ = now;
        // The advertisement that failed to load loads again, with the handlers it has.
        rewardedAd_->LoadAd({});
    }
    // Asked again after the reload, so a network that loads immediately counts as ready in this
    // same call.
    return rewardedAd_->IsLoaded();
}

engine::Promise<void> Monetization::ShowRewardedAds() {
    engine::Promise<void> request;
    // Stored before anything is shown, because the event handlers settle the request through this
    // member. Copies of a promise share one state, so the caller sees the result.
    rewardedPromise_ = request;
    // Development builds grant the reward at once, without an advertisement or the curtain.
    if (IsDevelopmentBuild()) {
        request.Resolve();
        return request;
    }
    if (!rewardedAd_ || !rewardedAd_->IsLoaded()) return engine::Promise<void>::Rejected();
    SceneLoader::SetCurtainActivity(true);
    // Set before Show, so a failure reported from inside Show already finds the flag and takes the
    // curtain down.
    curtainShownForRewarded_ = true;
    rewardedAd_->Show();
    return request;
}

// The returned promise is not ordinaryPromise_: the caller gets an already resolved one, while the
// member stays pending for HandleAdClosed. When nothing is loaded, this call only starts a load,
// and a later call can show the result.
engine::Promise<void> Monetization::ShowOrdinaryAds() {
    ordinaryPromise_ = engine::Promise<void>();
    if (IsDevelopmentBuild()) ordinaryPromise_->Resolve();
    if (interstitial_ && interstitial_->IsLoaded())
        interstitial_->Show();
    else
        RequestInterstitial();
    return engine::Promise<void>::Resolved();
}

void Monetization::RejectPendingRewarded() {
    // A load can also fail in the background after the last request was settled; then there is
    // nothing to reject and the curtain is left alone.
    if (!rewardedPromise_ || !rewardedPromise_->IsPending()) return;
    // A failure while the advertisement covers the game must not leave the curtain up.
    HideCurtainIfShownForRewarded();
    rewardedPromise_->Reject();
}

void Monetization::HideCurtainIfShownForRewarded() {
    // Only a curtain raised by ShowRewardedAds is lowered here; one raised for another reason
    // stays.
    if (!curtainShownForRewarded_) return;
    curtainShownForRewarded_ = false;
    SceneLoader::SetCurtainActivity(false);
}

void Monetization::HandleRewardedAdLoaded() { Log::Message(kRewardedLoaded); }

void Monetization::HandleRewardedAdFailedToLoad(const AdError& error) {
    RejectPendingRewarded();
    Log::Message("--- HandleRewardedAdFailedToLoad event received with message: " + error.ToString());
}

void Monetization::HandleRewardedAdOpening() { Log::Message(kRewardedOpening); }

void Monetization::HandleRewardedAdFailedToShow(const AdError& error) {
    RejectPendingRewarded();
    Log::Message("--- HandleRewardedAdFailedToShow event received with message: " + error.ToString());
}

void Monetization::HandleUserEarnedReward() {
    Log::Message("---- Earned");
    if (rewardedPromise_ && rewardedPromise_->IsPending()) {
        // The promise is copied into the callback, so a request made during the delay is not
        // settled by this reward. It stays pending for the 0.5 delay, and the curtain stays up
        // with it.
        Delay(kRewardedResolveDelay).Then([self = engine::Ref<Monetization>(this), request = *rewardedPromise_] {
            if (Monetization* m = self.get()) m->curtainShownForRewarded_ = false;
            SceneLoader::SetCurtainActivity(false);
            request.Resolve();
        });
    }
    CreateAndLoadRewardedAd();
}

void Monetization::HandleRewardedAdClosed() {
    Log::Message("RewardedAdClosed");
    std::optional<engine::Promise<void>> request = rewardedPromise_;
    // This wait is longer than the reward's, so an earned request is already resolved when the
    // check runs. Closed at 10.0 with the reward at 10.2, the promise resolves at 10.7 and the
    // check at 11.0 rejects nothing; without a reward it is still pending at 11.0 and is rejected.
    Delay(kRewardedCloseDelay).Then([self = engine::Ref<Monetization>(this), request] {
        if (request && request->IsPending()) {
            if (Monetization* m = self.get()) m->curtainShownForRewarded_ = false;
            SceneLoader::SetCurtainActivity(false);
            request->Reject();
        }
        Rx::Publish(MessageId::RewardAdCanceled);
    });
    CreateAndLoadRewardedAd();
}

void Monetization::HandleAdLoaded() { Log::Message(kInterstitialLoaded); }

void Monetization::HandleFailedToReceiveAd(const AdError& error) {
    Log::Message("---HandleFailedToReceiveAd event received with message: " + error.ToString());
}

void Monetization::HandleAdOpened() { Log::Message(kInterstitialOpened); }

void Monetization::HandleAdClosed() {
    if (ordinaryPromise_ && ordinaryPromise_->IsPending()) {
        // Captures just the promise, not the component, so the curtain comes down and the promise
        // resolves even if the component is destroyed during the delay.
        Delay(kInterstitialCloseDelay).Then([shown = *ordinaryPromise_] {
            SceneLoader::SetCurtainActivity(false);
            shown.Resolve();
        });
    }
    Log::Message("--- HandleAdClosed event received");
}

}  // namespace nf
