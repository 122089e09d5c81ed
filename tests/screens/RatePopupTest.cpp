// The rate popup on the game screen: the request the alert queue waits on always ends.
#include <gtest/gtest.h>

#include "ScreensFixture.h"
#include "config/ConfigModule.h"
#include "screens/RatePopup.h"

namespace nf::test {
namespace {

class RatePopupTest : public ScreensTest {
protected:
    // The rate request as the alert queue runs it; the queue's next alert marks that it went on.
    void QueueRateRequest() {
        // The order of the two alerts matters: the counting one waits behind the rate request, so
        // nextAlertRan stays 0 until that request has ended. It returns a resolved promise so as
        // not to hold up the queue itself.
        G().AddAlert(AlertType::RateGame);
        G().AddCustomAlert([this] {
            ++nextAlertRan;
            return engine::Promise<void>::Resolved();
        });
        RunFor(0.25);
        ASSERT_EQ(Current(), &Screen(RatePopup::kName));
    }
    // Works on a copy of the current configuration and replaces all update links with a single one
    // for the running platform, so no other link can be picked up.
    void UseStoreLink(const std::string& link) {
        ConfigData config = Config::Data();
        config.updateLinks = {{GameUtils::GetCurrentPlatform(), link}};
        ASSERT_TRUE(Config::SetData(config));
    }
    RatePopup& Rate() { return View<RatePopup>(RatePopup::kName); }
    // Counts over the whole event log of the test, so events from earlier passes of a loop are
    // included.
    int Reported(const std::string& event) const {
        const std::vector<std::string> events = AnalyticsEvents();
        return static_cast<int>(std::count(events.begin(), events.end(), event));
    }
    int nextAlertRan = 0;
};

TEST_F(RatePopupTest, CancelOrTheBackKeyEndsTheRequestSoTheQueueGoesOn) {
    Start();
    const std::function<void()> answers[] = {[this] { Press(RatePopup::kName, "Cancel"); }, [this] { Back(); }};
    for (const auto& answer : answers) {
        nextAlertRan = 0;
        QueueRateRequest();
        EXPECT_TRUE(Rate().buttons->activeSelf());
        EXPECT_FALSE(Rate().loading->activeSelf());
        answer();
        EXPECT_EQ(Current(), nullptr);
        RunFor(0.5);
        EXPECT_EQ(nextAlertRan, 1);
    }
    // One from each answer: the back key is reported just as Cancel is, and neither opens the
    // store.
    EXPECT_EQ(Reported("dislike"), 2);
    EXPECT_TRUE(opened.empty());
}

TEST_F(RatePopupTest, RateOpensTheStoreOnceAndThenEndsTheRequest) {
    Start();
    QueueRateRequest();
    Press(RatePopup::kName, "Rate");
    // Called directly, since the first press has already hidden the buttons and a tap would no
    // longer reach them.
    Rate().Rate();  // pressed twice quickly
    Rate().Cancel();  // and a cancel while the flow runs is ignored
    EXPECT_FALSE(Rate().buttons->activeSelf());
    EXPECT_TRUE(Rate().loading->activeSelf());
    EXPECT_EQ(Reported("like"), 1);
    EXPECT_EQ(Reported("dislike"), 0);
    RunFor(0.5);
    EXPECT_EQ(opened, std::vector<std::string>{std::string(ConfigData::kStoreLink)});
    EXPECT_EQ(Current(), nullptr);
    RunFor(0.3);
    EXPECT_EQ(nextAlertRan, 1);
}

TEST_F(RatePopupTest, AReviewFlowThatFailsIsLoggedByItsCodeAndStillEndsTheRequest) {
    struct Case {
        const char* name;
        std::string link;
        bool launchSucceeds;
        const char* logged;
        std::size_t opens;
    };
    // The first two links are refused before the opener is reached, hence 0 opens. The third
    // passes the check, so its address is recorded once, and the failure comes from the opener's
    // own answer.
    const Case cases[] = {
        {"no store link", "", true, "NoStoreLink", 0},
        {"a link no browser may open", "file:///etc/passwd", true, "InvalidStoreLink", 0},
        {"the opener fails", "https://store.example/nebula", false, "LaunchFailed", 1},
    };
    Start();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UseStoreLink(c.link);
        launchSucceeds = c.launchSucceeds;
        opened.clear();
        nextAlertRan = 0;
        QueueRateRequest();
        Press(RatePopup::kName, "Rate");
        RunFor(0.5);
        // The log is not cleared between the rows, but each expects a different code, so an
        // earlier row's error cannot satisfy a later one.
        EXPECT_TRUE(log.HasErrorContaining(c.logged));
        EXPECT_EQ(opened.size(), c.opens);
        EXPECT_EQ(Current(), nullptr);
        RunFor(0.3);
        EXPECT_EQ(nextAlertRan, 1);
    }
}

TEST_F(RatePopupTest, ThePopupClosedByAnotherMidFlowStillEndsTheRequest) {
    Start();
    engine::Promise<void> request;
    // The promise goes in as the popup's model, and the test keeps its own handle on it to see
    // whether the popup resolves it.
    Open(RatePopup::kName, request);
    Press(RatePopup::kName, "Rate");
    // Takes the rate popup's place while its flow is still running, so the flow ends with its own
    // popup no longer current.
    Open("BossPopup");
    RunFor(0.5);
    EXPECT_TRUE(request.IsResolved());
    EXPECT_EQ(Current(), &Screen("BossPopup"));  // the late end of the flow closes nothing else
}

TEST_F(RatePopupTest, ThePopupDestroyedMidFlowStillEndsTheRequest) {
    Start();
    engine::Promise<void> request;
    Open(RatePopup::kName, request);
    Press(RatePopup::kName, "Rate");
    // The popup goes away with its flow unfinished and gets a single frame after that, so the
    // request cannot count on a live popup to end it.
    engine.Destroy(&Screen(RatePopup::kName));
    Frames(1);
    EXPECT_TRUE(request.IsResolved());
}

}  // namespace
}  // namespace nf::test
