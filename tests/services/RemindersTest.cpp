// The local-notifications layer: the plan file, discarding, desktops that cannot remind or
// refuse, and the user-timer scheduler's commands and availability check (with a recording
// process runner: no test ever installs a real timer).
#include <algorithm>
#include <atomic>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "RecordingScheduler.h"
#include "ServicesFixture.h"
#include "platform/services/notifications/LocalNotifications.h"
#include "platform/services/notifications/SystemdTimers.h"
#include "platform/system/Storage.h"

namespace nf::test {
namespace {

using engine::notify::LocalNotifications;
using engine::notify::PlannedNotification;
using engine::notify::SystemdTimerScheduler;
using Args = std::vector<std::string>;

class RemindersTest : public ServicesTest {
protected:
    RemindersTest() { StartInScene(Game::kSplashScene); }

    // Text that PlanFromJson does not accept comes back as an empty plan. A test that must tell an
    // empty plan from a missing file has to ask data.Has as well.
    std::vector<PlannedNotification> PlanFile() const {
        return LocalNotifications::PlanFromJson(data.Read(LocalNotifications::kPlanFile)).value_or(std::vector<PlannedNotification>{});
    }
};

// Two runs of Initialize(true) on one object: the first is followed by two reminders, the second
// by none. Flush comes before each look at the file, because the file and the desktop calls are
// dealt with on the worker.
TEST_F(RemindersTest, ThePlanIsKeptInTheDataFolderAndDiscardedOnRequest) {
    auto scheduler = std::make_shared<RecordingScheduler>();
    LocalNotifications notifications(scheduler);
    notifications.Initialize(true);
    notifications.SendNotification("Come back", "Gold waits", 3600);
    notifications.SendNotification("Still here?", "Ships idle", 86400);
    ASSERT_TRUE(notifications.Flush());
    const auto kept = PlanFile();
    ASSERT_EQ(kept.size(), 2u);
    EXPECT_EQ(kept[1].title, "Still here?");
    EXPECT_EQ(kept[1].text, "Ships idle");
    // The file holds the moment a reminder is due, not only its delay, which is what lets a later
    // run tell whether it has passed.
    EXPECT_DOUBLE_EQ(kept[1].fireAt, kStart + 86400);
    EXPECT_EQ(scheduler->Calls(), (Args{"cancel", "schedule", "schedule"}));
    EXPECT_EQ(scheduler->Checks(), 1) << "the desktop is asked once";

    notifications.Initialize(true);
    ASSERT_TRUE(notifications.Flush());
    EXPECT_TRUE(PlanFile().empty());
    // Discarding leaves the file in place with an empty plan in it; the line above would also pass
    // if the file were gone.
    EXPECT_TRUE(data.Has(LocalNotifications::kPlanFile));
    EXPECT_EQ(scheduler->Calls().back(), "cancel");
}

// Each step makes the same two reminders inside a Batch and compares the number of file writes
// with the desktop calls. The two are decided separately, as the last step shows.
TEST_F(RemindersTest, AHeldPlanIsWrittenOnceAndOnlyWhenItDiffersFromTheFile) {
    // Completed writes, counted on the worker.
    std::atomic<int> writes{0};
    // The listener refers to a local, so it has to be taken out before `writes` goes. `unhook` is
    // declared after `writes` and is therefore destroyed before it, also when an ASSERT leaves the
    // test early.
    engine::storage::SetChangeListener([&writes] { ++writes; });
    struct Unhook {
        ~Unhook() { engine::storage::SetChangeListener({}); }
    } unhook;
    auto scheduler = std::make_shared<RecordingScheduler>();
    auto notifications = std::make_unique<LocalNotifications>(scheduler);
    // `writes` and `calls` are what this step alone adds, not totals.
    struct Step {
        const char* what;
        double advance;
        bool restart;  // a new run, which finds the file of the last one
        int writes;
        Args calls;
    };
    const Args replanned = {"cancel", "schedule", "schedule"};
    // A repeat at the same moment gives the same due times, so nothing is written or asked. A
    // minute later both due times have moved by 60 seconds and everything is done again. A new
    // object finds its plan already in the file and writes nothing, but still passes the reminders
    // to the desktop, which it has not asked yet.
    const std::vector<Step> steps = {
        {"the first plan", 0, false, 1, replanned},
        {"the same plan at the same moment", 0, false, 0, {}},
        {"a minute later", 60, false, 1, replanned},
        {"a new run with the file's plan", 0, true, 0, replanned},
    };
    for (const Step& step : steps) {
        clock->Advance(step.advance);
        if (step.restart) notifications = std::make_unique<LocalNotifications>(scheduler);
        writes = 0;
        const std::size_t before = scheduler->Calls().size();
        {
            // The plan is held until this scope closes, so the Flush has to stay outside it to
            // find something to wait for.
            LocalNotifications::Batch batch(*notifications);
            notifications->Initialize(true);
            notifications->SendNotification("Come back", "Gold waits", 3600);
            notifications->SendNotification("Still here?", "Ships idle", 86400);
        }
        ASSERT_TRUE(notifications->Flush()) << step.what;
        EXPECT_EQ(writes, step.writes) << step.what;
        const Args calls = scheduler->Calls();
        EXPECT_EQ(Args(calls.begin() + static_cast<std::ptrdiff_t>(before), calls.end()), step.calls) << step.what;
        const auto kept = PlanFile();
        ASSERT_EQ(kept.size(), 2u) << step.what;
        // Holds for the steps without a write too: the file already has the due time that belongs
        // to the current clock.
        EXPECT_DOUBLE_EQ(kept[1].fireAt, clock->Now() + 86400) << step.what;
    }
}

// The reminders are due 60 and 7200 seconds after the start. At 600 the first is 540 seconds past
// and is dropped on loading, while the second still has 6600 to go. The first object is gone by
// then, so the plan can only come from the file.
TEST_F(RemindersTest, StartingWithoutDiscardingKeepsOnlyRemindersStillToCome) {
    {
        LocalNotifications earlier(std::make_shared<RecordingScheduler>());
        earlier.SendNotification("soon", "a", 60);
        earlier.SendNotification("later", "b", 7200);
        ASSERT_TRUE(earlier.Flush());
    }
    clock->Advance(600);
    LocalNotifications notifications(std::make_shared<RecordingScheduler>());
    notifications.Initialize(false);
    ASSERT_EQ(notifications.Plan().size(), 1u);
    EXPECT_EQ(notifications.Plan()[0].title, "later");
}

// Three reminders are sent but the reason is logged once, and the scheduler gets no call at all,
// not even the cancel of Initialize(true).
TEST_F(RemindersTest, WithoutADesktopSchedulerThePlanIsKeptAndNothingFails) {
    auto scheduler = std::make_shared<RecordingScheduler>(false);
    LocalNotifications notifications(scheduler);
    notifications.Initialize(true);
    for (int i = 0; i < 3; ++i) notifications.SendNotification("t", "x", 3600);
    ASSERT_TRUE(notifications.Flush());
    Frames(1);  // the worker's log line is written on the main thread
    EXPECT_EQ(PlanFile().size(), 3u);
    EXPECT_TRUE(scheduler->Calls().empty());
    EXPECT_EQ(log.StartingWith("Reminders cannot reach the desktop after quitting (recording only)").size(), 1u);
}

// The second argument makes Schedule answer false. Both reminders are refused, yet both stay in
// the plan file and only the first refusal is logged.
TEST_F(RemindersTest, ARefusedReminderIsLoggedOnce) {
    LocalNotifications notifications(std::make_shared<RecordingScheduler>(true, false));
    notifications.SendNotification("t", "x", 3600);
    notifications.SendNotification("t", "x", 7200);
    ASSERT_TRUE(notifications.Flush());
    Frames(1);
    EXPECT_EQ(PlanFile().size(), 2u);
    EXPECT_EQ(log.StartingWith("The desktop refused a reminder").size(), 1u);
}

// The runner only notes the argument vectors and reports success with 0. The texts carry quotes,
// substitutions and option-like words, and must arrive as single, unchanged arguments.
TEST_F(RemindersTest, UserTimersAreMadeWithArgumentVectorsThatKeepTheTextsWhole) {
    std::vector<Args> ran;
    SystemdTimerScheduler scheduler([&](const Args& argv) {
        ran.push_back(argv);
        return 0;
    });
    PlannedNotification hostile;
    hostile.title = "Fleet \"ready\"; rm -rf ~";
    hostile.text = "$(reboot) `id` -- --help";
    // Becomes "--on-active=3600s" below: part of a second is rounded up, where rounding to the
    // nearest would give 3599.
    hostile.delaySeconds = 3599.2;
    scheduler.CancelAll();
    EXPECT_TRUE(scheduler.Schedule(hostile));
    ASSERT_EQ(ran.size(), 2u);
    // The star reaches systemctl as it stands, with no shell to expand it; systemctl matches it
    // against the unit names itself.
    EXPECT_EQ(ran[0], (Args{"systemctl", "--user", "--quiet", "stop", "nebula-fleet-reminder-*.timer"}));
    const Args& timer = ran[1];
    ASSERT_GE(timer.size(), 4u);
    EXPECT_EQ(timer[0], "systemd-run");
    EXPECT_EQ(timer[timer.size() - 2], hostile.title);
    EXPECT_EQ(timer.back(), hostile.text);
    EXPECT_EQ(timer[timer.size() - 3], "--") << "a text starting with a dash stays a text";
    EXPECT_NE(std::find(timer.begin(), timer.end(), "--on-active=3600s"), timer.end());
    EXPECT_NE(std::find(timer.begin(), timer.end(), "notify-send"), timer.end());
    // The unit option may stand anywhere among the arguments, so it is looked up by its start. Its
    // prefix must agree with the pattern given to stop, or CancelAll would miss the timer.
    const auto unit = std::find_if(timer.begin(), timer.end(), [](const std::string& a) { return a.rfind("--unit=", 0) == 0; });
    ASSERT_NE(unit, timer.end());
    EXPECT_EQ(unit->rfind("--unit=nebula-fleet-reminder-", 0), 0u) << "matched by the stop pattern";
}

TEST_F(RemindersTest, UserTimersAreOnlyUsedWhereTheDesktopHasThem) {
    // `programs` and `files` list what exists on the pretended desktop, and `runtime` is its
    // XDG_RUNTIME_DIR. Either the manager's private socket or the bus is enough, as the first two
    // cases show; an available desktop gives an empty reason.
    struct Case {
        const char* name;
        std::set<std::string> programs;
        std::string runtime;
        std::set<std::string> files;
        bool available;
        std::string reason;
    };
    const std::set<std::string> all = {"systemd-run", "systemctl", "notify-send"};
    const std::vector<Case> cases = {
        {"ready", all, "/run/user/7", {"/run/user/7/systemd/private"}, true, ""},
        {"bus only", all, "/run/user/7", {"/run/user/7/bus"}, true, ""},
        {"no notifier", {"systemd-run", "systemctl"}, "/run/user/7", {"/run/user/7/bus"}, false, "notify-send is not installed"},
        {"no session", all, "", {}, false, "no user session (XDG_RUNTIME_DIR is not set)"},
        {"no manager", all, "/run/user/7", {}, false, "no user service manager is running"},
    };
    for (const Case& c : cases) {
        // Answers from the case instead of the real machine, so the result does not depend on
        // where the tests run. The lambdas refer to `c`, so the probe must not outlive this turn
        // of the loop.
        engine::notify::DesktopProbe probe{
            [&](const std::string& name) { return name == "XDG_RUNTIME_DIR" ? c.runtime : std::string(); },
            [&](const std::string& path) { return c.files.count(path) > 0; },
            [&](const std::string& program) { return c.programs.count(program) > 0; }};
        int runs = 0;
        // The comma counts the run and then returns 0 as the exit code; the count must stay 0.
        SystemdTimerScheduler scheduler([&](const Args&) { return ++runs, 0; }, probe);
        const auto answer = scheduler.Check();
        EXPECT_EQ(answer.available, c.available) << c.name;
        EXPECT_EQ(answer.reason, c.reason) << c.name;
        EXPECT_EQ(runs, 0) << "checking starts no program";
    }
}

// The exit code of the program is passed on, and -1 means that none could be run. "true; false" is
// taken as the name of one program, which does not exist.
TEST_F(RemindersTest, ProcessesRunWithoutAShell) {
    EXPECT_EQ(engine::notify::RunProcess({"true"}), 0);
    EXPECT_EQ(engine::notify::RunProcess({"false"}), 1);
    // Through a shell this would be a command line that succeeds.
    EXPECT_EQ(engine::notify::RunProcess({"true; false"}), -1);
    // An empty vector names no program and is answered with -1 as well.
    EXPECT_EQ(engine::notify::RunProcess({}), -1);
}

}  // namespace
}  // namespace nf::test
