// The ad-network providers on a hand-stepped engine: house advertisements (load delay, load
// failures, the card with its countdown and close button), the provider that never loads and
// the instant one; then each of them behind Ads, end to end.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ServicesFixture.h"
#include "config/ConfigModule.h"
#include "framework/Log.h"
#include "framework/SceneLoader.h"
#include "platform/services/ads/HouseAdNetwork.h"
#include "platform/services/ads/OtherAdNetworks.h"
#include "platform/ui/Button.h"
#include "platform/ui/RichText.h"
#include "services/Ads.h"

namespace nf::test {
namespace {

using namespace engine::ads;

// What one advertisement object reported, in order.
struct EventTrail {
    std::vector<std::string> events;
    // Replaces the handlers of an advertisement with ones that write into this trail. They hold
    // the trail's address, so it must stay in place and outlive the advertisement; the tests
    // declare the trail first for that.
    template <class Handlers>
    void Attach(Advertisement<Handlers>& ad) {
        auto& on = ad.On();
        on.loaded = [this] { events.push_back("loaded"); };
        on.failedToLoad = [this](const AdError& e) { events.push_back("failedToLoad: " + e.message); };
        on.opening = [this] { events.push_back("opening"); };
        on.closed = [this] { events.push_back("closed"); };
        // Only rewarded advertisements get these two handlers. The check is made at compile time,
        // so the same template also serves interstitial handlers.
        if constexpr (std::is_same_v<Handlers, RewardedAdHandlers>) {
            on.userEarnedReward = [this] { events.push_back("earned"); };
            on.failedToShow = [this](const AdError& e) { events.push_back("failedToShow: " + e.message); };
        }
    }
};

using Events = std::vector<std::string>;

// Two are enough to see the turn wrap round: the third advertisement shows the first creative
// again.
const std::vector<HouseCreative> kCreatives = {{"First", "One", {1, 0, 0, 1}}, {"Second", "Two", {0, 1, 0, 1}}};

class HouseAdsTest : public ServicesTest {
protected:
    HouseAdsTest() { StartInScene("splash"); }

    // Rolls handed out in turn (uniform in [0, 1)); below the failure chance a load fails.
    HouseAdNetwork& Network(std::vector<double> rolls = {0.5}) {
        HouseAdOptions options;
        // The tests look shortly before and after these two seconds, at 1.9 and 2.1.
        options.loadDelaySeconds = 2;
        options.loadFailureChance = 0.25;
        options.rewardedSeconds = 3;
        options.interstitialSeconds = 1;
        // The lambda owns its copy of the rolls and its position, and starts over at the end. The
        // default 0.5 is above 0.25, so each load succeeds; with {0.1, 0.9} the first fails and
        // the second succeeds.
        options.roll = [rolls, i = std::size_t{0}]() mutable { return rolls[i++ % rolls.size()]; };
        network = std::make_unique<HouseAdNetwork>(kCreatives, options);
        return *network;
    }
    // Needs Network() to have been called. It waits just past the delay and leaves "loaded" in the
    // trail, which a caller interested only in the showing has to clear.
    std::unique_ptr<RewardedAd> LoadedRewarded(EventTrail& trail) {
        auto ad = network->CreateRewardedAd("unit");
        trail.Attach(*ad);
        ad->LoadAd({});
        RunFor(2.1);
        return ad;
    }

    std::unique_ptr<HouseAdNetwork> network;
};

TEST_F(HouseAdsTest, LoadsAfterItsDelayAndRecoversFromAFailureOnTheNextLoad) {
    Network({0.1, 0.9});
    EventTrail trail;
    auto ad = network->CreateRewardedAd("unit");
    trail.Attach(*ad);
    ad->LoadAd({});
    RunFor(1.9);
    EXPECT_TRUE(trail.events.empty());
    RunFor(0.2);
    EXPECT_EQ(trail.events, (Events{"failedToLoad: No house advertisement is available"}));
    EXPECT_FALSE(ad->IsLoaded());

    // The same object is asked again after its failure, and this attempt draws the second roll,
    // 0.9.
    ad->LoadAd({});
    RunFor(1.9);
    EXPECT_FALSE(ad->IsLoaded());
    RunFor(0.2);
    EXPECT_TRUE(ad->IsLoaded());
    EXPECT_EQ(trail.events.back(), "loaded");
}

TEST_F(HouseAdsTest, ADroppedAdvertisementReportsNoLoad) {
    Network();
    EventTrail trail;
    auto ad = network->CreateRewardedAd("unit");
    trail.Attach(*ad);
    ad->LoadAd({});
    // Destroyed while its load is still under way. Three seconds then pass, more than the delay,
    // without a late answer reaching the trail.
    ad.reset();
    RunFor(3);
    EXPECT_TRUE(trail.events.empty());
}

TEST_F(HouseAdsTest, LoadingAgainDropsTheEarlierAttempt) {
    Network({0.9});
    EventTrail trail;
    auto ad = network->CreateRewardedAd("unit");
    trail.Attach(*ad);
    ad->LoadAd({});
    RunFor(1);
    ad->LoadAd({});
    // Now 2.5 seconds after the first attempt, which would have answered at 2, and 1.5 after the
    // second, which is due at 3. Another 0.6 seconds bring exactly one answer.
    RunFor(1.5);
    EXPECT_TRUE(trail.events.empty()) << "the first attempt would have answered by now";
    RunFor(0.6);
    EXPECT_EQ(trail.events, (Events{"loaded"}));
}

TEST_F(HouseAdsTest, ShowingWhatIsNotLoadedFails) {
    Network();
    EventTrail trail;
    auto ad = network->CreateRewardedAd("unit");
    trail.Attach(*ad);
    // Nothing was loaded, so the failure is reported through the handler and no card appears.
    ad->Show();
    Frames(1);
    EXPECT_EQ(trail.events, (Events{"failedToShow: The advertisement is not loaded"}));
    EXPECT_EQ(network->CurrentCard(), nullptr);
}

struct CardCase {
    const char* name;
    double closeAfter;
    // What is expected from Show() on; the "loaded" before it is cleared away.
    Events events;
    // Found by GoogleTest when it prints a parameter, so messages show the case's name instead of
    // raw bytes.
    friend void PrintTo(const CardCase& c, std::ostream* os) { *os << c.name; }
};

class HouseCardTest : public HouseAdsTest, public ::testing::WithParamInterface<CardCase> {};

TEST_P(HouseCardTest, TheRewardComesOnlyWhenTheCountdownRanOut) {
    Network();
    EventTrail trail;
    auto ad = LoadedRewarded(trail);
    trail.events.clear();
    ad->Show();
    // Points into the network's card, which is gone after closing; from then on the network is
    // asked again.
    HouseAdCard* card = network->CurrentCard();
    ASSERT_NE(card, nullptr);
    EXPECT_FALSE(ad->IsLoaded()) << "an advertisement is shown once";
    EXPECT_EQ(card->gameObject().name(), HouseAdCard::kObjectName);
    EXPECT_EQ(card->CountdownText(), "Reward in 3 s");
    // A rewarded card can be closed from the start. Leaving early costs the reward, whereas an
    // interstitial refuses to close before its countdown ends.
    EXPECT_TRUE(card->CanClose());

    RunFor(GetParam().closeAfter);
    ASSERT_NE(card->CloseButton(), nullptr);
    card->CloseButton()->Click();
    // The click needs frames to take effect before the card's object is gone from the scene.
    Frames(2);
    EXPECT_EQ(network->CurrentCard(), nullptr);
    EXPECT_EQ(engine.FindIncludingInactive(HouseAdCard::kObjectName), nullptr);
    EXPECT_EQ(trail.events, GetParam().events);
}

// The countdown lasts 3 seconds, so closing at 2.5 brings no "earned", and at 3.1 it comes before
// "closed". The lambda puts the case's name in the test name.
INSTANTIATE_TEST_SUITE_P(Closes, HouseCardTest,
                         ::testing::Values(CardCase{"Early", 2.5, {"opening", "closed"}},
                                           CardCase{"Watched", 3.1, {"opening", "earned", "closed"}}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(HouseAdsTest, AnInterstitialCanBeClosedOnlyAfterItsCountdown) {
    Network();
    EventTrail trail;
    auto ad = network->CreateInterstitialAd("unit");
    trail.Attach(*ad);
    ad->LoadAd({});
    RunFor(2.1);
    ad->Show();
    HouseAdCard* card = network->CurrentCard();
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->CountdownText(), "Close in 1 s");
    Frames(1);
    // Calls Close() directly, past the disabled button, to show that the card itself refuses while
    // the countdown runs.
    card->Close();
    Frames(1);
    EXPECT_EQ(network->CurrentCard(), card) << "too early to close";
    EXPECT_FALSE(card->CloseButton()->interactable);
    RunFor(1);
    EXPECT_TRUE(card->CloseButton()->interactable);
    card->CloseButton()->Click();
    Frames(2);
    EXPECT_EQ(network->CurrentCard(), nullptr);
    EXPECT_EQ(trail.events, (Events{"loaded", "opening", "closed"}));
}

TEST_F(HouseAdsTest, CreativesAreShownInTurn) {
    Network();
    std::vector<std::string> titles;
    for (int i = 0; i < 3; ++i) {
        // Declared before the advertisement in the loop body, so it is destroyed after it and the
        // handlers never point to a dead trail.
        EventTrail trail;
        auto ad = LoadedRewarded(trail);
        ad->Show();
        ASSERT_NE(network->CurrentCard(), nullptr);
        titles.push_back(network->CurrentCard()->gameObject().FindChild("Title")->GetComponent<engine::ui::RichText>()->text);
        // No waiting is needed, as a rewarded card may be closed at once; the frame after it
        // clears the way for the next card.
        network->CurrentCard()->Close();
        Frames(1);
    }
    EXPECT_EQ(titles, (std::vector<std::string>{"First", "Second", "First"}));
}

TEST_F(HouseAdsTest, InstantAndNeverLoadingProvidersBehaveAsNamed) {
    InstantAdNetwork instant;
    EventTrail paid;
    auto fast = instant.CreateRewardedAd("unit");
    paid.Attach(*fast);
    fast->LoadAd({});
    Frames(1);
    EXPECT_TRUE(fast->IsLoaded());
    fast->Show();
    // One frame carries the whole sequence from opening to closing, with the reward in between.
    Frames(1);
    EXPECT_EQ(paid.events, (Events{"loaded", "opening", "earned", "closed"}));

    NeverLoadingAdNetwork never;
    EventTrail none;
    auto slow = never.CreateRewardedAd("unit");
    none.Attach(*slow);
    slow->LoadAd({});
    // A minute in quarter-second steps keeps the number of frames small.
    RunFor(60, 0.25);
    EXPECT_FALSE(slow->IsLoaded());
    slow->Show();
    Frames(1);
    // The load is never answered, not even with a failure; only the attempt to show reports
    // something.
    EXPECT_EQ(none.events, (Events{"failedToShow: No advertisement is loaded"}));
}

// Each provider behind Ads: what a player pressing "watch" gets.
class ProvidersBehindAdsTest : public ServicesTest {
protected:
    void StartAds(std::unique_ptr<AdNetwork> network) {
        // The network is handed over before Game::Init(), so it is in place when Ads is
        // initialized.
        Ads::UseNetwork(std::move(network));
        StartInScene(Game::kSplashScene);
        // Ads is listed first but names Config, SceneLoader and Log as what it depends on. Config
        // has no hooks in this table; it is set up by the RegisterConfigModule() call below.
        Game::UseRegistry(ModuleRegistry({
            {"Ads", false, {"Config", "SceneLoader", "Log"}, {.Initialize = &Ads::Initialize, .OnQuit = {}, .OnFocusChanged = {}}},
            {"Log", false, {}, {.Initialize = &Log::Initialize, .OnQuit = {}, .OnFocusChanged = {}}},
            {"Config", true, {}},
            {"SceneLoader", true, {}, {.Initialize = &SceneLoader::Initialize, .OnQuit = {}, .OnFocusChanged = {}}},
        }));
        RegisterConfigModule();
        Game::Init();
        ASSERT_TRUE(RunUntil([this] { return Activated("Ads"); }, 1));
    }
};

TEST_F(ProvidersBehindAdsTest, HouseAdvertisementWatchedToTheEndPays) {
    HouseAdOptions options;
    options.loadDelaySeconds = 1;
    options.loadFailureChance = 0;
    options.rewardedSeconds = 4;
    auto owned = std::make_unique<HouseAdNetwork>(kCreatives, options);
    // Kept because ownership moves to Ads on the next line, while the test still has to reach the
    // card.
    HouseAdNetwork* network = owned.get();
    StartAds(std::move(owned));
    EXPECT_FALSE(Ads::HaveRewarded());
    // The load takes 1 second, so 1.2 leaves a small margin.
    ASSERT_TRUE(RunUntil([] { return Ads::HaveRewarded(); }, 1.2));

    const int* canceled = CountMessages(MessageId::RewardAdCanceled);
    const engine::Promise<void> request = Ads::Rewarded();
    // The countdown ends at 4 seconds, yet the request is still pending at 4.4 and resolved by
    // 4.6: Ads settles it about half a second after the reward.
    RunFor(4.4);
    EXPECT_TRUE(request.IsPending());
    RunFor(0.2);
    EXPECT_TRUE(request.IsResolved());
    ASSERT_NE(network->CurrentCard(), nullptr);
    EXPECT_EQ(network->CurrentCard()->CountdownText(), "Reward earned");
    network->CurrentCard()->Close();
    RunFor(1.1);
    // The message comes once after the card closes, even though the reward was earned and the
    // request already resolved.
    EXPECT_EQ(*canceled, 1);
    EXPECT_TRUE(RunUntil([] { return Ads::HaveRewarded(); }, 1.2)) << "the next one is loaded";
}

TEST_F(ProvidersBehindAdsTest, HouseLoadFailuresAreRecoveredByThePollAtMostEveryThirtySeconds) {
    HouseAdOptions options;
    options.loadDelaySeconds = 1;
    options.loadFailureChance = 0.5;
    // The first rewarded and the interstitial fail, so does the first reload; the next loads.
    const std::vector<double> rolls = {0.0, 0.0, 0.0, 0.9};
    // Stays on the last roll instead of starting over, so after three failures at 0.0 each further
    // load succeeds with 0.9.
    options.roll = [rolls, i = std::size_t{0}]() mutable { return rolls[std::min(i++, rolls.size() - 1)]; };
    StartAds(std::make_unique<HouseAdNetwork>(kCreatives, options));
    RunFor(1.1);
    const std::string failed = "--- HandleRewardedAdFailedToLoad event received with message: No house advertisement is available";
    // Only the rewarded failure logs this text; the interstitial failed as well and does not add
    // to the count.
    EXPECT_EQ(log.Count(failed), 1);
    EXPECT_FALSE(Ads::HaveRewarded());  // the first poll reloads at once...
    RunFor(1.1);
    EXPECT_FALSE(Ads::HaveRewarded());  // ...which failed again; too soon for another
    // Now at about 29.2 seconds, some 28 after the reload asked for at 1.1, so this poll still
    // starts nothing.
    RunFor(27);
    EXPECT_FALSE(Ads::HaveRewarded());
    // About 31 seconds after that reload. The polls in between did not restart the wait, or this
    // one would come too soon. It still answers false because the load it starts takes a second.
    RunFor(3.1);
    EXPECT_FALSE(Ads::HaveRewarded());  // more than 30 s after the last demand: reloads
    EXPECT_TRUE(RunUntil([] { return Ads::HaveRewarded(); }, 1.2));
    // The first load and the first reload failed; the last load added no failure.
    EXPECT_EQ(log.Count(failed), 2);
}

TEST_F(ProvidersBehindAdsTest, InstantProviderPaysWithoutACard) {
    StartAds(MakeAdNetwork(AdsProvider::Instant));
    ASSERT_TRUE(RunUntil([] { return Ads::HaveRewarded(); }, 0.1));
    const int* canceled = CountMessages(MessageId::RewardAdCanceled);
    const engine::Promise<void> request = Ads::Rewarded();
    // The reward is immediate, but the request still settles with the same short delay, which 0.6
    // seconds covers.
    EXPECT_TRUE(RunUntil([&] { return request.IsResolved(); }, 0.6));
    EXPECT_TRUE(RunUntil([&] { return *canceled == 1; }, 1.1));
    EXPECT_EQ(engine.FindIncludingInactive(HouseAdCard::kObjectName), nullptr);
}

TEST_F(ProvidersBehindAdsTest, NeverLoadingProviderRefusesEveryRequest) {
    StartAds(MakeAdNetwork(AdsProvider::Never));
    // Longer than the 30 seconds between reloads, so waiting for another attempt does not help
    // either.
    RunFor(40, 0.25);
    EXPECT_FALSE(Ads::HaveRewarded());
    // Rejected by the time the call returns; no frame is run in between.
    EXPECT_TRUE(Ads::Rewarded().IsRejected());
}

}  // namespace
}  // namespace nf::test
