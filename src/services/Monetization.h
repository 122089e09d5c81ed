#pragma once
// Talks to the ad network: keeps one rewarded and one interstitial advertisement loaded and
// turns the network's events into promises. Reached only through Ads.
#include <memory>
#include <optional>

#include "framework/Common.h"
#include "platform/Promise.h"
#include "platform/services/ads/AdNetwork.h"

namespace nf {

class Monetization : public Common {
public:
    static constexpr double kRewardedReloadGap = 30;  // Unix seconds between forced reloads
    static constexpr float kRewardedResolveDelay = 0.5f;
    static constexpr float kRewardedCloseDelay = 1.0f;
    static constexpr float kInterstitialCloseDelay = 0.5f;

    // The network the next Initialize starts; it must outlive this component.
    void SetNetwork(engine::ads::AdNetwork* network) { network_ = network; }

    engine::Promise<void> Initialize();
    void CreateAndLoadRewardedAd();
    void RequestInterstitial();
    // Reloads a missing advertisement at most once per kRewardedReloadGap.
    bool IsRewardedAdLoaded();
    // Resolved when the reward was earned; rejected (no error object) otherwise.
    engine::Promise<void> ShowRewardedAds();
    // Always resolved at once: callers never wait for an interstitial.
    engine::Promise<void> ShowOrdinaryAds();

    void HandleRewardedAdLoaded();
    void HandleRewardedAdFailedToLoad(const engine::ads::AdError& error);
    void HandleRewardedAdOpening();
    void HandleUserEarnedReward();
    void HandleRewardedAdFailedToShow(const engine::ads::AdError& error);
    void HandleRewardedAdClosed();
    void HandleAdLoaded();
    void HandleFailedToReceiveAd(const engine::ads::AdError& error);
    void HandleAdOpened();
    void HandleAdClosed();

    engine::ads::RewardedAd* CurrentRewardedAd() const { return rewardedAd_.get(); }
    engine::ads::InterstitialAd* CurrentInterstitial() const { return interstitial_.get(); }
    double LastRewardedDemand() const { return lastRewardedDemand_; }

    std::string TypeName() const override { return "Monetization"; }

private:
    engine::ads::AdNetwork& Network() const;
    void RejectPendingRewarded();
    void HideCurtainIfShownForRewarded();

    engine::ads::AdNetwork* network_ = nullptr;
    std::unique_ptr<engine::ads::RewardedAd> rewardedAd_;
    std::unique_ptr<engine::ads::InterstitialAd> interstitial_;
    double lastRewardedDemand_ = 0;
    std::optional<engine::Promise<void>> rewardedPromise_;
    std::optional<engine::Promise<void>> ordinaryPromise_;
    bool curtainShownForRewarded_ = false;
};

}  // namespace nf
