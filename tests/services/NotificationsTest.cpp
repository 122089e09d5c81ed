// Notifications and PlanNotifications on the whole standard host: the four reminders with
// their keys and delays, planned on the minute tick, on leaving and on quitting, and the two
// scheduling operations. The desktop is a recording scheduler.
#include <map>
#include <memory>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "RecordingScheduler.h"
#include "ServicesFixture.h"
#include "config/ConfigModule.h"
#include "services/Notifications.h"
#include "services/ServicesSettings.h"
#include "services/PlanNotifications.h"

namespace nf::test {
namespace {

using engine::notify::PlannedNotification;
using Phrase = PlanNotifications::Phrase;
using Calls = std::vector<std::string>;

// One hour, one day, two days and seven days, in seconds. Entry i belongs to phrase i and to the
// i-th reminder of a plan, so the order matters.
const std::vector<double> kDelays = {3600, 86400, 172800, 604800};

// Builds an expected call list: `head` followed by that many "schedule" entries.
// Repeat({"cancel"}, 4) gives the five calls of one full plan.
Calls Repeat(std::initializer_list<std::string> head, int schedules) {
    Calls calls(head);
    calls.insert(calls.end(), static_cast<std::size_t>(schedules), "schedule");
    return calls;
}

// Hands the recorder to Notifications in the constructor, before StartGame brings up any module,
// so even the cancel of start-up is recorded. Tests compare either the whole record through
// calls() or only what came after start-up through Since().
class NotificationsTest : public ServicesTest {
protected:
    NotificationsTest() { Notifications::UseScheduler(scheduler); }

    // Every module of the game, the services' real ones among them.
    void StartGame() {
        SetServicesSettings({.ads = AdsProvider::Never, .developmentBuild = false});
        StartInScene(Game::kSplashScene);
        RegisterConfigModule();
        RegisterServiceModules();
        Game::Init();
        // An ASSERT in a helper leaves only the helper: after a failure here the test body still
        // runs on, with planStart_ empty and startTime_ at 0.
        ASSERT_TRUE(RunUntil([this] { return Activated("PlanNotifications"); }, 1));
        // The baseline is taken after a flush, so the start-up cancel lands in planStart_ and does
        // not show up later in Since().
        ASSERT_TRUE(Notifications::Flush());
        planStart_ = calls();
        startTime_ = engine.Time().time;
    }
    // Steps frame by frame until reminders are planned; the wall clock and the game time since
    // start-up at that moment.
    std::pair<double, double> StepToNextPlan(double limit = 2) {
        const int plans = log.Count("Phrases planned");
        const double end = engine.Time().time + limit;
        while (engine.Time().time < end) {
            // Read before the step, because the clock moves only after it: a plan made inside Step
            // sees this value, and ExpectMatchesPhrases needs the same one. The engine time
            // returned with it is read after the step, hence the tolerance of one frame in the
            // callers.
            const double now = clock->Now();
            engine.Step(kFrame);
            clock->Advance(kFrame);
            if (log.Count("Phrases planned") > plans) return {now, engine.Time().time - startTime_};
        }
        // The pair of zeros lets the test go on, so its later comparisons are likely to fail as
        // well; this message is the one to read first.
        ADD_FAILURE() << "nothing was planned";
        return {0, 0};
    }
    // The scheduler's calls since the game finished starting.
    Calls Since() const {
        // Cuts off as many entries as there were at the end of StartGame. This works because the
        // recorder only appends and never clears its list.
        Calls all = calls();
        return Calls(all.begin() + static_cast<std::ptrdiff_t>(planStart_.size()), all.end());
    }
    // Flushes first, since the scheduler is called from a worker and a plain read could miss calls
    // still on their way.
    Calls calls() const {
        EXPECT_TRUE(Notifications::Flush());
        return scheduler->Calls();
    }
    // The recorder keeps the reminders of earlier plans too, so after two plans there are eight
    // and these are entries 4 to 7. It does not flush: call calls() or Since() before it, unless
    // something else has already waited for the worker.
    std::vector<PlannedNotification> LastFour() const {
        auto all = scheduler->Scheduled();
        if (all.size() < 4) {
            ADD_FAILURE() << "only " << all.size() << " reminders were scheduled";
            return all;
        }
        return std::vector<PlannedNotification>(all.end() - 4, all.end());
    }
    // `now` is the wall clock at the moment of planning. The moments get a small tolerance because
    // the test clock is a running sum of frame steps, while the delays are compared as they are.
    static void ExpectMatchesPhrases(const std::vector<PlannedNotification>& planned, double now) {
        const auto& phrases = PlanNotifications::Phrases();
        ASSERT_EQ(planned.size(), phrases.size());
        for (std::size_t i = 0; i < planned.size(); ++i) {
            EXPECT_EQ(planned[i].title, phrases[i].title);
            EXPECT_EQ(planned[i].text, phrases[i].desc);
            EXPECT_DOUBLE_EQ(planned[i].delaySeconds, kDelays[i]);
            EXPECT_NEAR(planned[i].fireAt, now + kDelays[i], 1e-6);
        }
    }

    // Shared, so the test can still read the record after giving the scheduler to Notifications.
    // As a member it is built before the constructor body uses it.
    std::shared_ptr<RecordingScheduler> scheduler = std::make_shared<RecordingScheduler>();

private:
    Calls planStart_;
    double startTime_ = 0;
};

// Uses the whole record and not Since(): the single "cancel" belongs to start-up itself, and any
// "schedule" beside it would mean that the game planned too early.
TEST_F(NotificationsTest, StartUpDiscardsOldRemindersAndDrawsFourPhrasesWithoutPlanning) {
    StartGame();
    EXPECT_EQ(calls(), (Calls{"cancel"}));
    EXPECT_TRUE(Notifications::Package().Plan().empty());
    const auto& phrases = PlanNotifications::Phrases();
    ASSERT_EQ(phrases.size(), 4u);
    const std::regex title("notifications\\.title[1-8]");
    for (std::size_t i = 0; i < phrases.size(); ++i) {
        EXPECT_DOUBLE_EQ(phrases[i].time, kDelays[i]);
        EXPECT_TRUE(std::regex_match(phrases[i].title, title)) << phrases[i].title;
        // Only the one-hour reminder takes its text from the reward family; the three later ones
        // take theirs from the back family.
        const std::regex text(i == 0 ? "notifications\\.reward[1-6]" : "notifications\\.back[1-6]");
        EXPECT_TRUE(std::regex_match(phrases[i].desc, text)) << phrases[i].desc;
    }
    ASSERT_NE(engine.FindIncludingInactive("PlanNotifications"), nullptr);
    EXPECT_NE(engine.FindIncludingInactive("PlanNotifications")->GetComponent<PlanNotifications::PlanNotificationsContainer>(),
              nullptr);
}

TEST_F(NotificationsTest, EveryMinuteAllRemindersArePlannedAgainFromThatMoment) {
    StartGame();
    RunFor(59);
    EXPECT_TRUE(Since().empty());
    // The search covers 2 seconds from second 59, so the plan is found at about 60. The empty
    // Since() above rules out an earlier one.
    const auto [firstPlan, firstTick] = StepToNextPlan();
    EXPECT_NEAR(firstTick, 60, kFrame);
    EXPECT_EQ(Since(), Repeat({"cancel"}, 4));
    ExpectMatchesPhrases(LastFour(), firstPlan);
    EXPECT_EQ(log.Count("Phrases planned"), 1);
    const Phrase& first = PlanNotifications::Phrases()[0];
    // The log line is title, text and delay joined by " > ", with the delay written as a whole
    // number of seconds.
    EXPECT_EQ(log.Count(first.title + " > " + first.desc + " > 3600"), 1);
    EXPECT_EQ(log.Count(PlanNotifications::Phrases()[3].title + " > " + PlanNotifications::Phrases()[3].desc + " > 604800"), 1);

    // The first plan came at about 60, so this runs to about 119 and the next search meets the
    // tick at 120, still measured from startTime_.
    RunFor(59);
    const auto [secondPlan, secondTick] = StepToNextPlan();
    EXPECT_NEAR(secondTick, 120, kFrame);
    // Ten calls in all: each plan cancels the earlier reminders before it schedules its own four.
    Calls twice = Repeat({"cancel"}, 4);
    const Calls again = Repeat({"cancel"}, 4);
    twice.insert(twice.end(), again.begin(), again.end());
    EXPECT_EQ(Since(), twice);
    ExpectMatchesPhrases(LastFour(), secondPlan);
    EXPECT_NEAR(secondPlan - firstPlan, 60, kFrame);
    EXPECT_EQ(Notifications::Package().Plan().size(), 4u) << "the earlier reminders were discarded";
}

// Focus lost at second 20 gives five calls, and focus regained gives none. The minute tick is not
// restarted by either: 20 + 39 = 59 seconds have passed when the search for the next plan begins,
// and it brings the calls to ten.
TEST_F(NotificationsTest, LeavingPlansAtOnceAndComingBackDrawsNewTextsForTheNextPlan) {
    StartGame();
    RunFor(20);
    engine.NotifyFocus(false);
    EXPECT_EQ(Since(), Repeat({"cancel"}, 4));
    ExpectMatchesPhrases(LastFour(), clock->Now());

    // A copy, because coming back redraws the phrases and the old texts must survive for the
    // comparison.
    const std::vector<Phrase> before = PlanNotifications::Phrases();
    engine.NotifyFocus(true);
    const std::vector<Phrase>& after = PlanNotifications::Phrases();
    // One differing title or text is enough, as a single draw may repeat its old value. The
    // fixture seeds the random source, so the outcome is the same on each run.
    bool changed = false;
    for (std::size_t i = 0; i < after.size(); ++i) changed |= after[i].title != before[i].title || after[i].desc != before[i].desc;
    EXPECT_TRUE(changed);
    EXPECT_EQ(Since().size(), 5u) << "coming back plans nothing";

    RunFor(39);
    const double tick = StepToNextPlan().first;
    EXPECT_EQ(Since().size(), 10u);
    ExpectMatchesPhrases(LastFour(), tick);
}

// With 40 ms per reminder the four take at least 160 ms, so a quit that did not wait would leave
// the record short. Six calls are the cancel of start-up plus one full plan.
TEST_F(NotificationsTest, QuittingPlansAndHandsThePlanOverBeforeTheProcessEnds) {
    StartGame();
    scheduler->slowness = std::chrono::milliseconds(40);
    engine.NotifyQuit();
    // Read straight from the scheduler: calls() would flush and so hide a quit hook that returns
    // too early.
    EXPECT_EQ(scheduler->Calls().size(), 6u) << "no Flush needed: the quit hook waited";
    ExpectMatchesPhrases(LastFour(), clock->Now());
}

// Rewards are the scarcest, with one draw per round. If the six are equally likely, the chance
// that one is still unseen after 400 rounds is below 1e-30, so a gap points to the range and not
// to bad luck.
TEST_F(NotificationsTest, NumbersAreDrawnOverTheWholeRangeBothEndsIncluded) {
    std::map<std::string, std::set<int>> seen;
    const std::regex key("(notifications\\.[a-z]+)([0-9]+)");
    for (int i = 0; i < 400; ++i) {
        PlanNotifications::ChangePhrases();
        for (const Phrase& phrase : PlanNotifications::Phrases())
            for (const std::string& text : {phrase.title, phrase.desc}) {
                // Splits a key into family and number: "notifications.title8" is filed as 8 under
                // "notifications.title".
                std::smatch match;
                ASSERT_TRUE(std::regex_match(text, match, key)) << text;
                seen[match[1]].insert(std::stoi(match[2]));
            }
    }
    EXPECT_EQ(seen["notifications.title"], (std::set<int>{1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(seen["notifications.reward"], (std::set<int>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(seen["notifications.back"], (std::set<int>{1, 2, 3, 4, 5, 6}));
}

struct ScheduleCase {
    const char* name;
    bool absolute;     // Schedule (a Unix time) or ScheduleFromNow (a delay)
    double time;       // relative to the start of the wall clock for Schedule
    double planned;    // the delay planned; 0 for none
    // Found by GoogleTest when it prints a parameter, so a failure shows the case's name and not
    // the raw bytes of the struct.
    friend void PrintTo(const ScheduleCase& c, std::ostream* os) { *os << c.name; }
};

class ScheduleTest : public NotificationsTest, public ::testing::WithParamInterface<ScheduleCase> {};

TEST_P(ScheduleTest, OnlyTheFutureIsPlanned) {
    const ScheduleCase& c = GetParam();
    clock->Advance(0.75);  // the whole second counts as now
    // The clock now stands at kStart + 0.75. A reminder for kStart + 90 must still get a delay of
    // 90 and not 89.25, and one for kStart itself counts as past, so the fraction is dropped
    // before comparing.
    if (c.absolute)
        Notifications::Schedule("title", "text", kStart + c.time);
    else
        Notifications::ScheduleFromNow("title", "text", c.time);
    const auto& plan = Notifications::Package().Plan();
    if (c.planned == 0) {
        EXPECT_TRUE(plan.empty());
        return;
    }
    ASSERT_EQ(plan.size(), 1u);
    EXPECT_DOUBLE_EQ(plan[0].delaySeconds, c.planned);
    EXPECT_EQ(plan[0].title, "title");
    EXPECT_EQ(plan[0].text, "text");
    EXPECT_TRUE(plan[0].smallIcon.empty() && plan[0].largeIcon.empty() && plan[0].customData.empty());
}

// The last argument makes the case name part of the test name, so names must be unique and hold
// only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Times, ScheduleTest,
                         ::testing::Values(ScheduleCase{"AtPast", true, -5, 0}, ScheduleCase{"AtNow", true, 0, 0},
                                           ScheduleCase{"AtFuture", true, 90, 90},
                                           ScheduleCase{"InNothing", false, 0, 0},
                                           ScheduleCase{"InNegative", false, -1, 0},
                                           ScheduleCase{"InAnHour", false, 3600, 3600}),
                         [](const auto& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace nf::test
