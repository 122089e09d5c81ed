/*
 * Pairs each advertisement the game creates with an entry the test can reach. Both sides share the
 * same AdRecord and handler table: the game's calls are counted in the record, and the test
 * answers by setting `loaded` and by calling Raise. Since the entry co-owns both, it stays usable
 * after the game has destroyed its advertisement. Initialization is only stored, and completes
 * when the test calls FinishInitialize.
 */
#pragma once
// An ad network the test drives by hand: it records what the game asks of it, and the test
// raises the network's events (on the main thread, as a provider would) whenever it likes,
// also on advertisements the game has dropped already.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/services/ads/AdNetwork.h"

namespace nf::test {

struct AdRecord {
    std::string unitId;
    bool loaded = false;
    int loads = 0;
    int shows = 0;
};

template <class Handlers>
struct ScriptedAd {
    std::shared_ptr<AdRecord> record;
    std::shared_ptr<Handlers> handlers;

    template <class Handler, class... Args>
    void Raise(Handler Handlers::*member, Args... args) const {
        // Looked up at the moment of raising, and an event the game has not subscribed to is
        // dropped.
        if (const auto& handler = (*handlers).*member) handler(args...);
    }
};

class ScriptedAdNetwork : public engine::ads::AdNetwork {
public:
    std::vector<ScriptedAd<engine::ads::RewardedAdHandlers>> rewarded;
    std::vector<ScriptedAd<engine::ads::InterstitialAdHandlers>> interstitials;

    void Initialize(std::function<void(const engine::ads::InitializationStatus&)> done) override {
        pendingInit_ = std::move(done);
    }
    void FinishInitialize(const std::string& status = "scripted network ready") {
        // Moved out before it runs, so a callback that initializes again does not overwrite the
        // one running. Without an earlier Initialize the call throws std::bad_function_call.
        auto done = std::move(pendingInit_);
        done({status});
    }
    bool InitializeAsked() const { return static_cast<bool>(pendingInit_); }

    std::unique_ptr<engine::ads::RewardedAd> CreateRewardedAd(const std::string& unitId) override {
        return Make(rewarded, unitId);
    }
    std::unique_ptr<engine::ads::InterstitialAd> CreateInterstitialAd(const std::string& unitId) override {
        return Make(interstitials, unitId);
    }

    // Needs at least one advertisement of the kind. The reference lasts only until the next one is
    // created, as the vector may move its entries.
    const ScriptedAd<engine::ads::RewardedAdHandlers>& LastRewarded() const { return rewarded.back(); }
    const ScriptedAd<engine::ads::InterstitialAdHandlers>& LastInterstitial() const { return interstitials.back(); }
    int InterstitialShows() const {
        int shows = 0;
        for (const auto& ad : interstitials) shows += ad.record->shows;
        return shows;
    }

private:
    template <class Handlers>
    class Ad final : public engine::ads::Advertisement<Handlers> {
    public:
        explicit Ad(std::shared_ptr<AdRecord> record) : record_(std::move(record)) {}
        void LoadAd(const engine::ads::AdRequest&) override { ++record_->loads; }
        bool IsLoaded() const override { return record_->loaded; }
        void Show() override {
            ++record_->shows;
            // Showing uses the advertisement up; the test sets `loaded` again for another.
            record_->loaded = false;
        }

    private:
        std::shared_ptr<AdRecord> record_;
    };

    template <class Handlers>
    std::unique_ptr<engine::ads::Advertisement<Handlers>> Make(std::vector<ScriptedAd<Handlers>>& list,
                                                               const std::string& unitId) {
        auto record = std::make_shared<AdRecord>();
        record->unitId = unitId;
        auto ad = std::make_unique<Ad<Handlers>>(record);
        list.push_back({record, ad->SharedHandlers()});
        return ad;
    }

    std::function<void(const engine::ads::InitializationStatus&)> pendingInit_;
};

}  // namespace nf::test
