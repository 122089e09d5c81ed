#pragma once
// The one entry point for advertisements. Rewarded requests are promises: resolved when the
// player earned the reward, rejected (no error object) when the advertisement was not ready,
// failed or was closed early. Interstitials show by themselves, at most once per
// ConfigData::adsTimeInterval. Static, main thread only.
#include <memory>

#include "platform/Object.h"
#include "platform/Promise.h"
#include "platform/services/ads/AdNetwork.h"
#include "services/ServicesSettings.h"

namespace nf {

class Monetization;

class Ads {
public:
    // Module entry: the module's own scene object with its Monetization, ready when the
    // network is.
    static engine::Promise<void> Initialize();
    static bool HaveRewarded();
    static engine::Promise<void> Rewarded();
    static void Interstitial();

    static Monetization* GetMonetization() { return monetization_.get(); }
    // Engine time of the last interstitial, or of the first request; 0 before any.
    static float LastTime() { return lastTime_; }

    // The network Initialize starts; made from the services settings unless set before.
    static void UseNetwork(std::unique_ptr<engine::ads::AdNetwork> network);
    static engine::ads::AdNetwork& Network();

    static void ResetForTests();

private:
    static engine::Ref<Monetization> monetization_;
    static float lastTime_;
    static std::unique_ptr<engine::ads::AdNetwork> network_;
};

std::unique_ptr<engine::ads::AdNetwork> MakeAdNetwork(AdsProvider provider);

}  // namespace nf
