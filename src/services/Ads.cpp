/*
 * Static front for advertisements: it owns the network and forwards requests to the Monetization
 * component made in Initialize. The network is built on first use, so a replacement has to be
 * given through UseNetwork before Initialize passes its address on. Until the component exists,
 * requests log an error and answer with false, a rejected promise or nothing.
 */
#include "services/Ads.h"

#include "config/ConfigModule.h"
#include "framework/LumoraModule.h"
#include "framework/Log.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/services/ads/HouseAdNetwork.h"
#include "platform/services/ads/OtherAdNetworks.h"
#include "services/HouseCreatives.h"
#include "services/Monetization.h"

namespace nf {

engine::Ref<Monetization> Ads::monetization_;
float Ads::lastTime_ = 0;
std::unique_ptr<engine::ads::AdNetwork> Ads::network_;

namespace {

constexpr const char* kNoMonetization = "NO MONETIZATION";

}  // namespace

std::unique_ptr<engine::ads::AdNetwork> MakeAdNetwork(AdsProvider provider) {
    switch (provider) {
        case AdsProvider::Never: return std::make_unique<engine::ads::NeverLoadingAdNetwork>();
        case AdsProvider::Instant: return std::make_unique<engine::ads::InstantAdNetwork>();
        case AdsProvider::House: break;
    }
    // House leaves the switch by break, so a value outside the enumerators ends here too and the
    // function returns a network in every case.
    return std::make_unique<engine::ads::HouseAdNetwork>(HouseCreatives());
}

engine::Promise<void> Ads::Initialize() {
    engine::GameObject* object = LumoraModule::CreateSceneObject();
    monetization_ = object->AddComponent<Monetization>();
    engine::log::Info("============ Activating ads");
    // The component gets a plain pointer while network_ keeps ownership, and it needs that pointer
    // before its own Initialize runs.
    monetization_->SetNetwork(&Network());
    return monetization_->Initialize();
}

bool Ads::HaveRewarded() {
    Monetization* monetization = monetization_.get();
    if (!monetization) {
        Log::Error(kNoMonetization);
        return false;
    }
    return monetization->IsRewardedAdLoaded();
}

engine::Promise<void> Ads::Rewarded() {
    Log::Message("------------------------- STARTED SHOW REWARDED ");
    Monetization* monetization = monetization_.get();
    if (!monetization) {
        // Asked before the module started: the same answer as an advertisement not ready.
        Log::Error(kNoMonetization);
        return engine::Promise<void>::Rejected();
    }
    return monetization->ShowRewardedAds();
}

void Ads::Interstitial() {
    Monetization* monetization = monetization_.get();
    if (!monetization) {
        Log::Error(kNoMonetization);
        return;
    }
    const auto now = static_cast<float>(engine::Engine::Current().Time().time);
    // Zero means no request yet, so the first call only starts the interval. With an interval of
    // 60, a first call at 100 shows nothing, one at 160 is still too early (60 is not above 60),
    // and one at 161 passes and restarts the interval from 161.
    if (lastTime_ == 0) lastTime_ = now;
    if (now - lastTime_ > Config::Data().adsTimeInterval) {
        monetization->ShowOrdinaryAds();
        lastTime_ = now;
    }
}

void Ads::UseNetwork(std::unique_ptr<engine::ads::AdNetwork> network) { network_ = std::move(network); }

engine::ads::AdNetwork& Ads::Network() {
    if (!network_) network_ = MakeAdNetwork(GetServicesSettings().ads);
    return *network_;
}

void Ads::ResetForTests() {
    monetization_ = nullptr;
    lastTime_ = 0;
    network_.reset();
}

}  // namespace nf
