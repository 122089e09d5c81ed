/*
 * Two providers that draw nothing and keep no state beyond a loaded flag: one whose loads never
 * produce an event, one whose loads succeed immediately. Both ignore the unit id and announce
 * readiness through ReportReady. Their events go through RaiseLater, so handlers run in a later
 * frame just as with a provider that shows something.
 */
#include "platform/services/ads/OtherAdNetworks.h"

#include <type_traits>

namespace engine::ads {
namespace {

// Tested with `if constexpr`, because the interstitial handlers have no failedToShow or
// userEarnedReward member and a plain `if` would not compile.
template <class Handlers>
constexpr bool kRewarded = std::is_same_v<Handlers, RewardedAdHandlers>;

void ReportReady(std::function<void(const InitializationStatus&)> done, std::string description) {
    PostToMainThread([done = std::move(done), status = InitializationStatus{std::move(description)}] {
        if (done) done(status);
    });
}

template <class Handlers>
class NeverLoadingAd final : public Advertisement<Handlers> {
public:
    // Raises neither loaded nor failedToLoad, so a caller that waits for either goes on waiting.
    void LoadAd(const AdRequest&) override {}
    bool IsLoaded() const override { return false; }
    void Show() override {
        if constexpr (kRewarded<Handlers>)
            RaiseLater(this->SharedHandlers(), &Handlers::failedToShow, AdError{"No advertisement is loaded"});
    }
};

template <class Handlers>
class InstantAd final : public Advertisement<Handlers> {
public:
    void LoadAd(const AdRequest&) override {
        // IsLoaded is true as soon as LoadAd returns, before the loaded handler has run.
        loaded_ = true;
        RaiseLater(this->SharedHandlers(), &Handlers::loaded);
    }
    bool IsLoaded() const override { return loaded_; }
    void Show() override {
        const auto& handlers = this->SharedHandlers();
        if (!loaded_) {
            if constexpr (kRewarded<Handlers>)
                RaiseLater(handlers, &Handlers::failedToShow, AdError{"The advertisement is not loaded"});
            return;
        }
        // Cleared before the events are posted, so a second Show without a new load takes the
        // branch above.
        loaded_ = false;
        // Posted in the order a real showing has: opening, then the reward for rewarded ones, then
        // closed. Each task holds the handlers itself, so the advertisement may be dropped
        // meanwhile.
        RaiseLater(handlers, &Handlers::opening);
        if constexpr (kRewarded<Handlers>) RaiseLater(handlers, &Handlers::userEarnedReward);
        RaiseLater(handlers, &Handlers::closed);
    }

private:
    bool loaded_ = false;
};

}  // namespace

void NeverLoadingAdNetwork::Initialize(std::function<void(const InitializationStatus&)> done) {
    ReportReady(std::move(done), "no advertisements will load");
}

std::unique_ptr<RewardedAd> NeverLoadingAdNetwork::CreateRewardedAd(const std::string&) {
    return std::make_unique<NeverLoadingAd<RewardedAdHandlers>>();
}

std::unique_ptr<InterstitialAd> NeverLoadingAdNetwork::CreateInterstitialAd(const std::string&) {
    return std::make_unique<NeverLoadingAd<InterstitialAdHandlers>>();
}

void InstantAdNetwork::Initialize(std::function<void(const InitializationStatus&)> done) {
    ReportReady(std::move(done), "instant rewards, nothing is shown");
}

std::unique_ptr<RewardedAd> InstantAdNetwork::CreateRewardedAd(const std::string&) {
    return std::make_unique<InstantAd<RewardedAdHandlers>>();
}

std::unique_ptr<InterstitialAd> InstantAdNetwork::CreateInterstitialAd(const std::string&) {
    return std::make_unique<InstantAd<InterstitialAdHandlers>>();
}

}  // namespace engine::ads
