/*
 * Serves advertisements from a fixed list of creatives, with a delayed load that can fail and a
 * card drawn in the game. The network and the advertisements it makes share one Shared block,
 * which holds the creatives, the options, the turn counter, the host object and the current card.
 * LoadAd starts a routine on the host; when its delay is over, FinishLoad either reports a failure
 * or reserves a creative. Show spends that load on a HouseAdCard, whose callbacks are passed on to
 * the handlers through RaiseLater.
 */
#include "platform/services/ads/HouseAdNetwork.h"

#include <type_traits>

#include "platform/Engine.h"
#include "platform/Random.h"
#include "platform/Routine.h"

namespace engine::ads {

// Owns the load routines, so they stop with the engine.
class HouseAdHost : public Component {
public:
    std::string TypeName() const override { return "HouseAdHost"; }
};

// Held by shared pointer from the network and from each advertisement, so an advertisement keeps
// working after the network object is gone.
struct HouseAdNetwork::Shared {
    std::vector<HouseCreative> creatives;
    HouseAdOptions options;
    std::size_t nextCreative = 0;
    Ref<HouseAdHost> host;
    Ref<HouseAdCard> card;

    HouseAdHost& Host() {
        // Made on first use, and made again if the earlier host has been destroyed.
        if (HouseAdHost* existing = host.get()) return *existing;
        Engine& engine = Engine::Current();
        GameObject* object = engine.CreateObject("House Ads");
        engine.DontDestroyOnLoad(object);
        host = object->AddComponent<HouseAdHost>();
        return *host.get();
    }
    bool LoadFails() const {
        // The roll is drawn even when there are no creatives. With a chance of 0.1 a roll of 0.05
        // fails and 0.1 passes; a chance of 0 fails no roll.
        const double roll = options.roll ? options.roll() : CurrentRandom().NextDouble();
        return creatives.empty() || roll < options.loadFailureChance;
    }
    // Hands out indices in turn: three creatives give 0, 1, 2, 0. The 0 for an empty list is not
    // used as an index, since LoadFails has already ended such a load.
    std::size_t TakeCreative() { return creatives.empty() ? 0 : nextCreative++ % creatives.size(); }
};

namespace {

// The action lives in the routine's own frame: no second allocation for it.
template <class Action>
Routine AfterSeconds(double seconds, Action action) {
    co_await WaitForSeconds{seconds};
    action();
}

// One advertisement object. Its load result is dropped when the object is dropped or loads
// again first; once on screen, the card carries its handlers to the end.
template <class Handlers>
class HouseAd final : public Advertisement<Handlers> {
    static constexpr bool kRewarded = std::is_same_v<Handlers, RewardedAdHandlers>;

public:
    explicit HouseAd(std::shared_ptr<HouseAdNetwork::Shared> shared) : shared_(std::move(shared)) {}

    void LoadAd(const AdRequest&) override {
        loaded_ = false;
        // Numbers this attempt so that an outdated routine can tell. After two quick calls the
        // counter is 2, so the first routine, holding 1, does nothing.
        const auto attempt = ++*attempt_;
        std::weak_ptr<std::uint64_t> alive = attempt_;
        auto finish = [this, alive, attempt] {
            // The lock fails once the advertisement is destroyed, so `this` is not touched before
            // it has succeeded.
            auto current = alive.lock();
            if (current && *current == attempt) FinishLoad();
        };
        shared_->Host().StartRoutine(AfterSeconds(shared_->options.loadDelaySeconds, finish));
    }
    bool IsLoaded() const override { return loaded_; }
    void Show() override {
        if (!loaded_) {
            if constexpr (kRewarded)
                RaiseLater(this->SharedHandlers(), &Handlers::failedToShow, AdError{"The advertisement is not loaded"});
            return;
        }
        // One load pays for one showing; the next Show needs another LoadAd.
        loaded_ = false;
        HouseCardSetup setup;
        setup.creative = shared_->creatives[creative_];
        setup.rewarded = kRewarded;
        setup.seconds = kRewarded ? shared_->options.rewardedSeconds : shared_->options.interstitialSeconds;
        setup.sortingOrder = shared_->options.sortingOrder;
        // The card's callbacks capture the handlers and not `this`, because the advertisement may
        // be dropped while its card is still up.
        auto handlers = this->SharedHandlers();
        if constexpr (kRewarded) setup.onWatched = [handlers] { RaiseLater(handlers, &Handlers::userEarnedReward); };
        setup.onClosed = [handlers] { RaiseLater(handlers, &Handlers::closed); };
        shared_->card = HouseAdCard::Show(shared_->Host().engine(), std::move(setup));
        RaiseLater(handlers, &Handlers::opening);
    }

private:
    void FinishLoad() {
        // A failed load takes no creative, so the turn does not move on.
        if (shared_->LoadFails()) {
            RaiseLater(this->SharedHandlers(), &Handlers::failedToLoad, AdError{"No house advertisement is available"});
            return;
        }
        creative_ = shared_->TakeCreative();
        loaded_ = true;
        RaiseLater(this->SharedHandlers(), &Handlers::loaded);
    }

    std::shared_ptr<HouseAdNetwork::Shared> shared_;
    // Owned by this object alone; it is a shared pointer so that routines can watch its lifetime
    // through a weak one.
    std::shared_ptr<std::uint64_t> attempt_ = std::make_shared<std::uint64_t>(0);
    std::size_t creative_ = 0;
    bool loaded_ = false;
};

}  // namespace

HouseAdNetwork::HouseAdNetwork(std::vector<HouseCreative> creatives, HouseAdOptions options)
    : shared_(std::make_shared<Shared>()) {
    shared_->creatives = std::move(creatives);
    shared_->options = std::move(options);
}

HouseAdNetwork::~HouseAdNetwork() = default;

void HouseAdNetwork::Initialize(std::function<void(const InitializationStatus&)> done) {
    // Built now and copied into the task, which therefore does not need the network to be alive
    // when it runs.
    const InitializationStatus status{"house advertisements ready, " + std::to_string(shared_->creatives.size()) +
                                      " creatives"};
    PostToMainThread([done = std::move(done), status] {
        if (done) done(status);
    });
}

std::unique_ptr<RewardedAd> HouseAdNetwork::CreateRewardedAd(const std::string&) {
    return std::make_unique<HouseAd<RewardedAdHandlers>>(shared_);
}

std::unique_ptr<InterstitialAd> HouseAdNetwork::CreateInterstitialAd(const std::string&) {
    return std::make_unique<HouseAd<InterstitialAdHandlers>>(shared_);
}

HouseAdCard* HouseAdNetwork::CurrentCard() const { return shared_->card.get(); }

}  // namespace engine::ads
