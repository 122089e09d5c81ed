#pragma once
// The ad-network layer: rewarded and interstitial advertisement objects and the network that
// makes them. A provider raises every event on the main thread at the start of a later frame,
// never inside the call that caused it, so a handler may drop or replace the object at will.
// Handlers live as long as the provider needs them: an advertisement on screen still reports
// its reward and its close after the game dropped its handle.
#include <functional>
#include <memory>
#include <string>

#include "platform/MainThread.h"

namespace engine::ads {

struct AdError {
    std::string message;
    const std::string& ToString() const { return message; }
};

struct InitializationStatus {
    std::string description;
    const std::string& ToString() const { return description; }
};

enum class ChildDirectedTreatment { Unspecified, ChildDirected, NotChildDirected };

struct RequestConfiguration {
    ChildDirectedTreatment tagForChildDirectedTreatment = ChildDirectedTreatment::Unspecified;
};

// One load attempt; providers that target nothing take it as it is.
struct AdRequest {};

struct RewardedAdHandlers {
    std::function<void()> loaded;
    std::function<void(const AdError&)> failedToLoad;
    std::function<void()> opening;
    std::function<void()> userEarnedReward;
    std::function<void(const AdError&)> failedToShow;
    std::function<void()> closed;
};

struct InterstitialAdHandlers {
    std::function<void()> loaded;
    std::function<void(const AdError&)> failedToLoad;
    std::function<void()> opening;
    std::function<void()> closed;
};

template <class Handlers>
class Advertisement {
public:
    Advertisement() : handlers_(std::make_shared<Handlers>()) {}
    virtual ~Advertisement() = default;
    Advertisement(const Advertisement&) = delete;
    Advertisement& operator=(const Advertisement&) = delete;

    Handlers& On() { return *handlers_; }
    const std::shared_ptr<Handlers>& SharedHandlers() const { return handlers_; }

    virtual void LoadAd(const AdRequest& request) = 0;
    virtual bool IsLoaded() const = 0;
    // Showing an advertisement that is not loaded raises failed-to-show (rewarded) or nothing.
    virtual void Show() = 0;

private:
    std::shared_ptr<Handlers> handlers_;
};

using RewardedAd = Advertisement<RewardedAdHandlers>;
using InterstitialAd = Advertisement<InterstitialAdHandlers>;

class AdNetwork {
public:
    virtual ~AdNetwork() = default;

    // Whether the whole application pauses while an advertisement covers it (mobile only).
    virtual void SetPauseAppOnBackground(bool pause) { pauseAppOnBackground_ = pause; }
    bool PauseAppOnBackground() const { return pauseAppOnBackground_; }
    virtual void SetRequestConfiguration(const RequestConfiguration& configuration) { configuration_ = configuration; }
    const RequestConfiguration& GetRequestConfiguration() const { return configuration_; }

    // `done` runs on the main thread once the network is ready.
    virtual void Initialize(std::function<void(const InitializationStatus&)> done) = 0;
    virtual std::unique_ptr<RewardedAd> CreateRewardedAd(const std::string& unitId) = 0;
    virtual std::unique_ptr<InterstitialAd> CreateInterstitialAd(const std::string& unitId) = 0;

private:
    bool pauseAppOnBackground_ = false;
    RequestConfiguration configuration_;
};

// Calls the handler picked by `member` at the start of the next frame, on the main thread.
template <class Handlers, class Handler, class... Args>
void RaiseLater(const std::shared_ptr<Handlers>& handlers, Handler Handlers::*member, Args... args) {
    PostToMainThread([handlers, member, args...] {
        if (const auto& handler = (*handlers).*member) handler(args...);
    });
}

}  // namespace engine::ads
