#pragma once
// Providers for runs without house advertisements.
//   NeverLoadingAdNetwork: starts, but no advertisement ever loads (a network that has no fill).
//   InstantAdNetwork: advertisements load at once and, when shown, open, grant the reward and
//   close one after another without drawing anything.
#include "platform/services/ads/AdNetwork.h"

namespace engine::ads {

class NeverLoadingAdNetwork : public AdNetwork {
public:
    void Initialize(std::function<void(const InitializationStatus&)> done) override;
    std::unique_ptr<RewardedAd> CreateRewardedAd(const std::string& unitId) override;
    std::unique_ptr<InterstitialAd> CreateInterstitialAd(const std::string& unitId) override;
};

class InstantAdNetwork : public AdNetwork {
public:
    void Initialize(std::function<void(const InitializationStatus&)> done) override;
    std::unique_ptr<RewardedAd> CreateRewardedAd(const std::string& unitId) override;
    std::unique_ptr<InterstitialAd> CreateInterstitialAd(const std::string& unitId) override;
};

}  // namespace engine::ads
