#pragma once
// The default provider: advertisements of our own, drawn by the game itself as full-screen
// cards. A load takes a while and now and then fails, as a real network's would, so the game's
// retry paths get exercised. Main thread only; needs a running engine.
#include <functional>
#include <memory>
#include <vector>

#include "platform/services/ads/AdNetwork.h"
#include "platform/services/ads/HouseAdCard.h"

namespace engine::ads {

struct HouseAdOptions {
    double loadDelaySeconds = 2.0;    // game seconds from LoadAd to loaded (or failed)
    double loadFailureChance = 0.1;   // share of loads that fail
    double rewardedSeconds = 15;      // countdown before the reward
    double interstitialSeconds = 5;   // countdown before the card can be closed
    int sortingOrder = 30000;         // above every game canvas and the curtain
    std::function<double()> roll;     // uniform in [0, 1); empty: the engine's random source
};

class HouseAdNetwork : public AdNetwork {
public:
    // Creatives are shown in turn; without any, every load fails.
    explicit HouseAdNetwork(std::vector<HouseCreative> creatives, HouseAdOptions options = {});
    ~HouseAdNetwork() override;

    void Initialize(std::function<void(const InitializationStatus&)> done) override;
    std::unique_ptr<RewardedAd> CreateRewardedAd(const std::string& unitId) override;
    std::unique_ptr<InterstitialAd> CreateInterstitialAd(const std::string& unitId) override;

    // The card on screen, or null.
    HouseAdCard* CurrentCard() const;

    struct Shared;

private:
    std::shared_ptr<Shared> shared_;
};

}  // namespace engine::ads
