// The offline income popup, opened through the alert queue by an OfflineIncome message.
#include <gtest/gtest.h>

#include "ScreensFixture.h"
#include "gameplay/IncomeModels.h"
#include "screens/IncomePopup.h"

namespace nf::test {
namespace {

// Publishes an offline income as a message and follows it through the alert queue into the popup
// and out again. The model holds a promise that stays pending while the popup waits for an answer;
// the queue goes on once the income is paid. A claim or the back key pays the total once, a
// watched ad pays it twice, and an ad closed early pays nothing and leaves the popup waiting.
// After any payment, further answers must change nothing.
class IncomePopupTest : public ScreensTest {
protected:
    IncomePopup& Income() { return View<IncomePopup>(IncomePopup::kName); }
    bool IsOpen() { return Current() == &Screen(IncomePopup::kName); }

    // Publishes the income and lets the queue open it; a custom alert queued behind it says
    // when the queue goes on.
    IncomePopupModelPtr Arrive(Resources income, std::vector<IncomeSourceModel> detailed = {}) {
        auto model = std::make_shared<IncomePopupModel>();
        model->income = std::move(income);
        model->detailed = std::move(detailed);
        // The fraction is dropped for display: 3725 s are 1 hour, 2 minutes and 5 seconds, shown
        // as 01:02:05.
        model->offlineTime = 3725.9;
        Rx::Publish(MessageId::OfflineIncome, model);
        // This alert resolves at once, so it never holds up the queue itself, and its counter
        // stays 0 for as long as the popup ahead of it is unanswered.
        G().AddCustomAlert([this] {
            ++nextAlertRuns;
            return engine::Promise<void>::Resolved();
        });
        RunFor(0.3);
        return model;
    }
    // Reads just the active children that carry an IncomeLine, so hidden or other objects in the
    // list do not count as lines.
    std::vector<std::string> LineTexts() {
        std::vector<std::string> texts;
        for (const auto& child : Income().list->children())
            if (const auto* line = child->activeSelf() ? child->GetComponent<IncomeLine>() : nullptr)
                texts.push_back(line->source->text + " | " + line->price->text);
        return texts;
    }

    int nextAlertRuns = 0;
};

TEST_F(IncomePopupTest, TheQueueOpensItWithTheTotalTimeAndLinesAndWaitsForTheClaim) {
    Start();
    const auto model = Arrive({{EntityId::Gold, 500}, {EntityId::Gem, 2}},
                              {{"MainMoneyIdle", {{EntityId::Gold, 400}}}, {"BoostedMoneyIdle", {{EntityId::Gold, 100}}}});
    ASSERT_TRUE(IsOpen());
    EXPECT_EQ(Income().incomeText->text, "<sprite name=Gold>500 <sprite name=Gem>2");
    EXPECT_EQ(Income().offlineTime->text, "01:02:05");
    // The first source appears under a translated name, the second under its plain key. The lines
    // need not cover the whole total: the 2 gems have no line.
    EXPECT_EQ(LineTexts(), (std::vector<std::string>{"Fleet | <sprite name=Gold>400",
                                                     "idle.BoostedMoneyIdle | <sprite name=Gold>100"}));
    RunFor(1);
    EXPECT_EQ(nextAlertRuns, 0) << "the queue waits for the claim";
    EXPECT_TRUE(model->promise.IsPending());

    Press(IncomePopup::kName, IncomePopup::kClaimButton);
    Income().Claim();  // a second answer pays nothing more
    EXPECT_EQ(Held(EntityId::Gold), 500);
    EXPECT_EQ(Held(EntityId::Gem), 2);
    EXPECT_TRUE(model->promise.IsResolved());
    RunFor(0.6);
    EXPECT_FALSE(IsOpen());
    EXPECT_EQ(nextAlertRuns, 1);
}

TEST_F(IncomePopupTest, AnEmptyBreakdownShowsTheTotalAlone) {
    Start();
    Arrive({{EntityId::Gold, 50}});
    ASSERT_TRUE(IsOpen());
    EXPECT_EQ(Income().incomeText->text, "<sprite name=Gold>50");
    EXPECT_TRUE(LineTexts().empty());
}

TEST_F(IncomePopupTest, AWatchedAdvertisementPaysTheTotalTwiceInOneStep) {
    Start();
    SetAdReady(true);
    // Counting starts before the income arrives. Two resources are credited, so paying them one by
    // one, or paying the total in two rounds, would give more than one update.
    const int* updates = CountMessages(MessageId::EntityUpdate);
    const auto model = Arrive({{EntityId::Gold, 500}, {EntityId::Gem, 1}});
    Press(IncomePopup::kName, IncomePopup::kDoubleClaimButton);
    Income().DoubleClaim();  // a quick second press starts no second advertisement
    ASSERT_EQ(AdsShown(), 1);
    WatchAd();
    EXPECT_EQ(Held(EntityId::Gold), 1000);
    EXPECT_EQ(Held(EntityId::Gem), 2);
    EXPECT_EQ(*updates, 1) << "credited in one step";
    EXPECT_TRUE(model->promise.IsResolved());
    Income().Claim();
    EXPECT_EQ(Held(EntityId::Gold), 1000) << "paid already";
    RunFor(0.6);
    EXPECT_FALSE(IsOpen());
}

TEST_F(IncomePopupTest, ACancelledAdvertisementLeavesThePopupOpenAndCreditsNothing) {
    Start();
    SetAdReady(true);
    const auto model = Arrive({{EntityId::Gold, 500}});
    Press(IncomePopup::kName, IncomePopup::kDoubleClaimButton);
    CloseAdEarly();
    EXPECT_EQ(Held(EntityId::Gold), 0);
    EXPECT_TRUE(IsOpen());
    EXPECT_TRUE(model->promise.IsPending());
    // The promise was still pending, so the normal claim remains possible and pays the plain 500,
    // not the doubled amount.
    Press(IncomePopup::kName, IncomePopup::kClaimButton);
    EXPECT_EQ(Held(EntityId::Gold), 500) << "the claim still pays once";
    EXPECT_TRUE(model->promise.IsResolved());
}

TEST_F(IncomePopupTest, TheBackKeyClaimsOnceSoTheQueueGoesOn) {
    Start();
    const auto model = Arrive({{EntityId::Gem, 3}});
    Back();
    // The second press falls on an income already paid: the gems must stay at 3 and not become 6.
    Back();
    EXPECT_EQ(Held(EntityId::Gem), 3);
    EXPECT_TRUE(model->promise.IsResolved());
    RunFor(0.6);
    EXPECT_EQ(nextAlertRuns, 1);
}

}  // namespace
}  // namespace nf::test
