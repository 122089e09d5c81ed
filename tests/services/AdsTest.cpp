// Ads and Monetization on the real host with a network the test drives: start-up, the rewarded
// request's promise and curtain on every path, the reload poll and the interstitial interval.
#include <optional>
#include <string>
#include <vector>

#include "ScriptedAdNetwork.h"
#include "ServicesFixture.h"
#include "config/ConfigModule.h"
#include "framework/Log.h"
#include "framework/SceneLoader.h"
#include "services/Ads.h"
#include "services/Monetization.h"

namespace nf::test {
namespace {

using engine::ads::AdError;
using engine::ads::InterstitialAdHandlers;
using engine::ads::RewardedAdHandlers;

// Runs the Ads module on a host whose advertisement network answers only when a test tells it to.
// StartHost installs the scripted network and initializes the modules, FinishInitialize lets
// start-up complete, and StartReady does both and marks the rewarded advertisement as loaded. From
// there a test calls Ads or Monetization, raises handlers on an advertisement and moves time with
// RunFor or the clock. Results are read from the promise, the curtain, the log and the counters in
// each advertisement's record.
class AdsTest : public ServicesTest {
protected:
    // The host with the modules Ads needs and Ads itself; the network is not ready yet.
    void StartHost() {
        auto owned = std::make_unique<ScriptedAdNetwork>();
        // The raw pointer has to be taken before the move: Ads owns the network afterwards and the
        // fixture only looks at it.
        network = owned.get();
        Ads::UseNetwork(std::move(owned));
        StartInScene(Game::kSplashScene);
        // Only the scene loader's path gets a template, one that builds a bare "Curtain" object;
        // each other path gets an empty template.
        Game::SetTemplateLookup([](const std::string& path) {
            if (path != "Lumora\\SceneLoader") return engine::Template{};
            return engine::Template([](engine::Engine& e, engine::GameObject* parent) { return e.CreateUIObject("Curtain", parent); });
        });
        // Ads stands before the modules it names, so its start rests on the dependency list and
        // not on the order of the rows.
        Game::UseRegistry(ModuleRegistry({
            {"Ads", false, {"Config", "SceneLoader", "Log"}, {.Initialize = &Ads::Initialize, .OnQuit = {}, .OnFocusChanged = {}}},
            {"Log", false, {}, {.Initialize = &Log::Initialize, .OnQuit = {}, .OnFocusChanged = {}}},
            {"Config", true, {}},
            {"SceneLoader", true, {}, {.Initialize = &SceneLoader::Initialize, .OnQuit = {}, .OnFocusChanged = {}}},
        }));
        RegisterConfigModule();
        Game::Init();
    }
    // Started, the network ready, and a rewarded advertisement loaded.
    void StartReady() {
        StartHost();
        network->FinishInitialize();
        // A failed ASSERT leaves only this helper, not the test that called it.
        ASSERT_TRUE(Activated("Ads"));
        // Sets the flag alone, without raising the loaded handler, so no "loaded" line reaches the
        // log. The interstitial stays unloaded.
        network->LastRewarded().record->loaded = true;
    }
    bool CurtainUp() const { return SceneLoader::Curtain()->activeSelf(); }
    // The newest rewarded advertisement, which is not always the one on screen: a reward or a
    // close makes a new one. A test that still needs the earlier one must copy it first.
    const ScriptedAd<RewardedAdHandlers>& Shown() const { return network->LastRewarded(); }

    // Not owned, and null until StartHost has run.
    ScriptedAdNetwork* network = nullptr;
};

// Checks both sides of the network's answer: Monetization and the configuration exist before it,
// while activation and the first advertisements come only after it.
TEST_F(AdsTest, StartsWhenTheNetworkIsReadyWithOneOfEachAdvertisementLoading) {
    StartHost();
    EXPECT_EQ(log.Count("============ Activating ads"), 1);
    ASSERT_NE(Ads::GetMonetization(), nullptr);
    EXPECT_EQ(Ads::GetMonetization()->gameObject().parent(), &Game::Root()->gameObject());
    EXPECT_EQ(Ads::GetMonetization()->gameObject().name(), "Ads");
    EXPECT_TRUE(network->PauseAppOnBackground());
    EXPECT_EQ(network->GetRequestConfiguration().tagForChildDirectedTreatment,
              engine::ads::ChildDirectedTreatment::Unspecified);
    EXPECT_FALSE(Activated("Ads"));
    EXPECT_TRUE(network->rewarded.empty());

    network->FinishInitialize("all good");
    EXPECT_TRUE(Activated("Ads"));
    EXPECT_EQ(log.Count("=========== ADS STATUS: all good"), 1);
    ASSERT_EQ(network->rewarded.size(), 1u);
    ASSERT_EQ(network->interstitials.size(), 1u);
    EXPECT_EQ(network->LastRewarded().record->loads, 1);
    EXPECT_EQ(network->LastInterstitial().record->loads, 1);
}

struct UnitIdCase {
    bool debug;
    std::string rewarded;
    std::string interstitial;
    int statusLines;  // the debug log is silent in release builds; the activation line is not
    // GoogleTest finds this by argument lookup and names the build in its output instead of
    // dumping the bytes of the struct.
    friend void PrintTo(const UnitIdCase& c, std::ostream* os) { *os << (c.debug ? "debug" : "release"); }
};

class AdsUnitIdTest : public AdsTest, public ::testing::WithParamInterface<UnitIdCase> {};

TEST_P(AdsUnitIdTest, UnitIdsFollowTheDebugLog) {
    // The build kind is set before the host starts, so start-up already sees it when it picks the
    // unit ids.
    engine::app::SetDebugBuild(GetParam().debug);
    StartHost();
    network->FinishInitialize("ready");
    EXPECT_EQ(network->LastRewarded().record->unitId, GetParam().rewarded);
    EXPECT_EQ(network->LastInterstitial().record->unitId, GetParam().interstitial);
    EXPECT_EQ(log.Count("============ Activating ads"), 1);
    EXPECT_EQ(log.Count("=========== ADS STATUS: ready"), GetParam().statusLines);
}

INSTANTIATE_TEST_SUITE_P(Builds, AdsUnitIdTest,
                         ::testing::Values(UnitIdCase{true, "nf-ads/test/rewarded", "nf-ads/test/interstitial", 1},
                                           UnitIdCase{false, "nf-ads/unit/rewarded/93b4d6f0",
                                                      "nf-ads/unit/interstitial/5e1c07a2", 0}));

TEST_F(AdsTest, DevelopmentBuildPaysAtOnceWithoutShowing) {
    SetServicesSettings({.ads = AdsProvider::House, .developmentBuild = true});
    StartReady();
    const engine::Promise<void> request = Ads::Rewarded();
    // StartReady left an advertisement loaded, so zero shows below come from the development build
    // and not from a missing advertisement.
    EXPECT_TRUE(request.IsResolved());
    EXPECT_EQ(Shown().record->shows, 0);
    EXPECT_FALSE(CurtainUp());
    EXPECT_EQ(log.Count("------------------------- STARTED SHOW REWARDED "), 1);
}

TEST_F(AdsTest, NotLoadedRejectsAtOnceWithoutAnErrorObject) {
    StartReady();
    // Undoes the flag StartReady set. No time passes after the request, so the rejection must come
    // from within the call, and the curtain must not stay up.
    network->LastRewarded().record->loaded = false;
    const engine::Promise<void> request = Ads::Rewarded();
    ASSERT_TRUE(request.IsRejected());
    EXPECT_EQ(request.GetError(), nullptr);
    EXPECT_EQ(Shown().record->shows, 0);
    EXPECT_FALSE(CurtainUp());
}

// The timings are checked just before and just after each limit. After the reward the request is
// pending at 0.45 s and resolved at 0.52 s; after the close the message is absent at 0.9 s and
// sent at 1.05 s.
TEST_F(AdsTest, WatchedAdvertisementResolvesHalfASecondAfterTheRewardAndCancelsOneSecondAfterClosing) {
    StartReady();
    // Points at a live counter, so it is read again after each stretch of time.
    const int* canceled = CountMessages(MessageId::RewardAdCanceled);
    // Empty until the callback runs, which keeps "never paid" apart from "paid with the curtain
    // down".
    std::optional<bool> curtainWhenPaid;
    const engine::Promise<void> request = Ads::Rewarded();
    request.Then([&] { curtainWhenPaid = CurtainUp(); });
    EXPECT_EQ(Shown().record->shows, 1);
    EXPECT_TRUE(CurtainUp());
    // A copy, because the reward below makes a new advertisement and Shown() would then return
    // that one; the close must be raised on the advertisement that was watched.
    const auto watched = Shown();

    RunFor(3);
    watched.Raise(&RewardedAdHandlers::userEarnedReward);
    EXPECT_EQ(network->rewarded.size(), 2u) << "a new advertisement loads at once after the reward";
    RunFor(0.45);
    EXPECT_TRUE(request.IsPending());
    EXPECT_TRUE(CurtainUp());
    RunFor(0.07);
    EXPECT_TRUE(request.IsResolved());
    EXPECT_EQ(curtainWhenPaid, std::optional<bool>(false));

    watched.Raise(&RewardedAdHandlers::closed);
    EXPECT_EQ(network->rewarded.size(), 3u);
    RunFor(0.9);
    EXPECT_EQ(*canceled, 0);
    RunFor(0.15);
    EXPECT_EQ(*canceled, 1) << "every close is followed by RewardAdCanceled, a paid one too";
    // The request was settled by the reward, so the late cancel must not change its result.
    EXPECT_TRUE(request.IsResolved());
}

TEST_F(AdsTest, ClosedBeforeTheRewardRejectsOneSecondLaterBehindTheCurtain) {
    StartReady();
    const int* canceled = CountMessages(MessageId::RewardAdCanceled);
    const engine::Promise<void> request = Ads::Rewarded();
    bool rejected = false;
    // The curtain is read inside the callback: it must already be down when the caller hears of
    // the rejection, since the caller may go on to show something.
    request.Catch([&](const engine::Error& error) {
        rejected = true;
        EXPECT_EQ(error, nullptr);
        EXPECT_FALSE(CurtainUp());
    });
    Shown().Raise(&RewardedAdHandlers::closed);
    RunFor(0.95);
    EXPECT_FALSE(rejected);
    EXPECT_TRUE(CurtainUp());
    EXPECT_EQ(*canceled, 0);
    RunFor(0.1);
    EXPECT_TRUE(rejected);
    EXPECT_EQ(*canceled, 1);
}


// Unlike a close, a failure has no delay: the request is rejected and the curtain lowered inside
// the handler, with no frame run in between.
TEST_F(AdsTest, FailuresRejectThePendingRequestAndTakeTheCurtainDown) {
    struct Case {
        const char* name;
        std::function<void(const ScriptedAd<RewardedAdHandlers>&)> fail;
        std::string line;
    };
    const std::vector<Case> cases = {
        {"show", [](const auto& ad) { ad.Raise(&RewardedAdHandlers::failedToShow, AdError{"screen busy"}); },
         "--- HandleRewardedAdFailedToShow event received with message: screen busy"},
        {"load", [](const auto& ad) { ad.Raise(&RewardedAdHandlers::failedToLoad, AdError{"no fill"}); },
         "--- HandleRewardedAdFailedToLoad event received with message: no fill"},
    };
    StartReady();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The newest advertisement is fetched on each pass, so the loop holds whether or not the
        // failure before it brought a new one.
        network->LastRewarded().record->loaded = true;
        const engine::Promise<void> request = Ads::Rewarded();
        ASSERT_TRUE(CurtainUp());
        c.fail(Shown());
        EXPECT_TRUE(request.IsRejected());
        EXPECT_EQ(request.GetError(), nullptr);
        EXPECT_FALSE(CurtainUp());
        EXPECT_EQ(log.Count(c.line), 1);
    }
}

TEST_F(AdsTest, ALoadFailureWithoutAShowLeavesTheCurtainAlone) {
    StartReady();
    network->LastRewarded().record->loaded = false;
    ASSERT_TRUE(Ads::Rewarded().IsRejected());  // its request stays pending behind the answer
    SceneLoader::SetCurtainActivity(true);      // a scene load in progress
    // No show put this curtain up, so the handler has to leave it; lowering it would uncover a
    // scene that is still loading.
    network->LastRewarded().Raise(&RewardedAdHandlers::failedToLoad, AdError{"no fill"});
    EXPECT_TRUE(CurtainUp());
}

TEST_F(AdsTest, EveryNetworkEventIsLogged) {
    struct Case {
        std::function<void(ScriptedAdNetwork&)> raise;
        std::string line;
    };
    // No request is made in this test, so the reward and close handlers also run here with no
    // caller waiting.
    const std::vector<Case> cases = {
        {[](auto& n) { n.LastRewarded().Raise(&RewardedAdHandlers::loaded); }, "--- HandleRewardedAdLoaded event received"},
        {[](auto& n) { n.LastRewarded().Raise(&RewardedAdHandlers::opening); }, "--- HandleRewardedAdOpening event received"},
        {[](auto& n) { n.LastRewarded().Raise(&RewardedAdHandlers::userEarnedReward); }, "---- Earned"},
        {[](auto& n) { n.LastRewarded().Raise(&RewardedAdHandlers::closed); }, "RewardedAdClosed"},
        {[](auto& n) { n.LastInterstitial().Raise(&InterstitialAdHandlers::loaded); }, "--- HandleAdLoaded event received"},
        {[](auto& n) { n.LastInterstitial().Raise(&InterstitialAdHandlers::failedToLoad, AdError{"none"}); },
         "---HandleFailedToReceiveAd event received with message: none"},
        {[](auto& n) { n.LastInterstitial().Raise(&InterstitialAdHandlers::opening); }, "--- HandleAdOpened event received"},
        {[](auto& n) { n.LastInterstitial().Raise(&InterstitialAdHandlers::closed); }, "--- HandleAdClosed event received"},
    };
    StartReady();
    for (const Case& c : cases) {
        // Each entry picks the newest advertisement at the moment it is raised, since the reward
        // and the close before it may have replaced the last one.
        c.raise(*network);
        EXPECT_EQ(log.Count(c.line), 1) << c.line;
    }
}

TEST_F(AdsTest, PollsReloadAMissingAdvertisementAtMostEveryThirtySeconds) {
    StartHost();
    network->FinishInitialize();
    struct Poll {
        double after;  // wall-clock seconds since the previous poll
        int loads;
    };
    // Start-up made load 1, and the first poll reloads at once (2). Polls 10 and 20 s later are
    // too early, the one at 31 s reloads (3). Exactly 30 s after that is still too early, and one
    // second more gives load 4, so the limit itself does not count as passed.
    const std::vector<Poll> polls = {{0, 2}, {10, 2}, {10, 2}, {11, 3}, {30, 3}, {1, 4}};
    for (const Poll& poll : polls) {
        // Only the wall clock moves and no frame runs, so the limit cannot depend on frame time.
        clock->Advance(poll.after);
        EXPECT_FALSE(Ads::HaveRewarded());
        EXPECT_EQ(network->LastRewarded().record->loads, poll.loads) << "after " << poll.after;
    }
    EXPECT_EQ(network->rewarded.size(), 1u) << "a reload asks the same advertisement again";
    network->LastRewarded().record->loaded = true;
    // Well past the thirty seconds, so only the loaded flag can hold the reload back.
    clock->Advance(60);
    EXPECT_TRUE(Ads::HaveRewarded());
    EXPECT_EQ(network->LastRewarded().record->loads, 4) << "a loaded advertisement is not loaded again";
}

TEST_F(AdsTest, InterstitialsKeepTheConfiguredInterval) {
    StartHost();
    network->FinishInitialize();
    RunFor(70, 0.25);  // later than one interval: the first request must still only start it
    // Each pair is the wait before a request and the total shows after it. The first request
    // starts the interval and 10 s is too soon; 61.5 s after the start the first show comes. 59 s
    // after that show is refused, 61 s brings the second, and 30 s later is refused again.
    const std::vector<std::pair<double, int>> requests = {{0, 0}, {10, 0}, {51.5, 1}, {59, 1}, {2, 2}, {30, 2}};
    for (const auto& [wait, shows] : requests) {
        RunFor(wait, 0.25);
        // Marked as loaded before each request, so only the interval can refuse a show.
        network->LastInterstitial().record->loaded = true;
        Ads::Interstitial();
        EXPECT_EQ(network->InterstitialShows(), shows) << "at " << engine.Time().time;
    }
}

TEST_F(AdsTest, AnInterstitialNotLoadedIsRequestedInsteadAndCallersNeverWait) {
    StartReady();
    Monetization& monetization = *Ads::GetMonetization();
    // The caller is answered at once though nothing was shown; the missing interstitial is
    // requested in its place, which makes the second entry in the list.
    EXPECT_TRUE(monetization.ShowOrdinaryAds().IsResolved());
    EXPECT_EQ(network->InterstitialShows(), 0);
    ASSERT_EQ(network->interstitials.size(), 2u);
    network->LastInterstitial().record->loaded = true;
    // No time has passed since the first call, so this path does not apply the wait that
    // Ads::Interstitial keeps.
    EXPECT_TRUE(monetization.ShowOrdinaryAds().IsResolved());
    EXPECT_EQ(network->InterstitialShows(), 1);
}

TEST_F(AdsTest, AClosedInterstitialTakesTheCurtainDownHalfASecondLater) {
    StartReady();
    network->LastInterstitial().record->loaded = true;
    Ads::GetMonetization()->ShowOrdinaryAds();
    // The test raises the curtain itself, so what follows shows that the close handler lowers it
    // whoever put it up. It is still up at 0.45 s and down at 0.52 s.
    SceneLoader::SetCurtainActivity(true);
    network->LastInterstitial().Raise(&InterstitialAdHandlers::closed);
    RunFor(0.45);
    EXPECT_TRUE(CurtainUp());
    RunFor(0.07);
    EXPECT_FALSE(CurtainUp());
}

TEST_F(AdsTest, WithoutMonetizationNothingIsReadyAndRequestsAreRefused) {
    InitBareHost();
    // The bare host is started without the Ads registry, so the log is initialized by hand; the
    // checks below read from it.
    Log::Initialize();
    EXPECT_FALSE(Ads::HaveRewarded());
    EXPECT_TRUE(Ads::Rewarded().IsRejected());
    Ads::Interstitial();
    // One line for each of the three calls: HaveRewarded, Rewarded and Interstitial.
    EXPECT_EQ(log.Count("NO MONETIZATION"), 3);
}

}  // namespace
}  // namespace nf::test
