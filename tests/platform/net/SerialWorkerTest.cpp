// Jobs run off the main thread, one after another; answers arrive only when the main thread
// runs its posted tasks.
#include <gtest/gtest.h>

#include <chrono>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "platform/MainThread.h"
#include "platform/net/SerialWorker.h"

namespace {

using engine::net::SerialWorker;
using namespace std::chrono_literals;

// Runs the main thread's tasks until `done` holds or a second has passed.
template <class Pred>
bool PumpUntil(Pred done) {
    // The steady clock does not jump when the wall clock is set, so the one-second limit holds
    // whatever the system time does.
    const auto end = std::chrono::steady_clock::now() + 1s;
    // The predicate is asked before the clock, so a condition that already holds returns true
    // without running a task, and the last round of tasks still gets its answer looked at before
    // time is called.
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) return false;
        engine::RunMainThreadTasks();
        std::this_thread::sleep_for(1ms);
    }
    return true;
}

class SerialWorkerTest : public ::testing::Test {
protected:
    // The queue is reached through a free function, not through the fixture, so tasks left by one
    // test would run inside the next one's pump. Draining before and after keeps them apart.
    SerialWorkerTest() { engine::RunMainThreadTasks(); }
    ~SerialWorkerTest() override { engine::RunMainThreadTasks(); }
};

TEST_F(SerialWorkerTest, AnswersSettleOnTheMainThreadInOrder) {
    SerialWorker worker;
    const auto mainThread = std::this_thread::get_id();
    std::vector<std::thread::id> ranOn;
    std::vector<int> settled;
    for (int i = 0; i < 3; ++i) {
        worker.Run<int>([i, &ranOn](const SerialWorker::CancelFlag&) {
                  // Pushed without a lock: the jobs follow one another, and the main thread reads
                  // the list only after the three answers have settled.
                  ranOn.push_back(std::this_thread::get_id());
                  // The jobs sleep 15, 10 and 5 ms. If they ran side by side, job 2 would finish
                  // first and the order would be 2, 1, 0.
                  std::this_thread::sleep_for(std::chrono::milliseconds(5 * (3 - i)));  // later jobs are quicker
                  return i;
              })
            .Then([&settled, mainThread](int v) {
                EXPECT_EQ(std::this_thread::get_id(), mainThread);
                settled.push_back(v);
            });
    }
    // Longer than the 30 ms the jobs sleep in total, so their answers should be waiting by now and
    // an empty list says something.
    std::this_thread::sleep_for(60ms);
    EXPECT_TRUE(settled.empty()) << "nothing settles before the main thread runs its tasks";
    ASSERT_TRUE(PumpUntil([&] { return settled.size() == 3; }));
    EXPECT_EQ(settled, (std::vector<int>{0, 1, 2}));
    for (const auto& id : ranOn) EXPECT_NE(id, mainThread);
}

TEST_F(SerialWorkerTest, AThrowingJobRejectsItsPromiseWithTheError) {
    SerialWorker worker;
    std::string error;
    // The exception leaves the job on the worker's thread. It has to be caught there and carried
    // over as a rejection, since an exception that escapes a thread ends the process.
    worker.Run<void>([](const SerialWorker::CancelFlag&) { throw std::runtime_error("disk on fire"); })
        .Catch([&](engine::Error e) { error = engine::ErrorText(e); });
    ASSERT_TRUE(PumpUntil([&] { return !error.empty(); }));
    EXPECT_NE(error.find("disk on fire"), std::string::npos);
}

TEST_F(SerialWorkerTest, CancelAllRaisesTheFlagsAndTheAnswersStillCome) {
    SerialWorker worker;
    std::atomic<bool> started{false};
    // This job ends only once its flag is up, so it keeps the worker busy and the next job queued
    // until CancelAll.
    auto answer = worker.Run<bool>([&](const SerialWorker::CancelFlag& cancelled) {
        started = true;
        while (!cancelled) std::this_thread::sleep_for(1ms);
        return true;
    });
    auto later = worker.Run<bool>([](const SerialWorker::CancelFlag& cancelled) { return cancelled.load(); });
    while (!started) std::this_thread::sleep_for(1ms);
    // Called once the first job is known to run, so a single call meets one running job and one
    // queued job.
    worker.CancelAll();
    auto afterCancel = worker.Run<bool>([](const SerialWorker::CancelFlag& cancelled) { return cancelled.load(); });
    // Jobs answer in order, so when the last answer is in, the two before it have settled as well
    // and their values can be read.
    ASSERT_TRUE(PumpUntil([&] { return !afterCancel.IsPending(); }));
    EXPECT_TRUE(answer.Value());
    EXPECT_TRUE(later.Value()) << "a queued job sees its flag raised too";
    EXPECT_FALSE(afterCancel.Value()) << "jobs handed over afterwards are not cancelled";
}

TEST_F(SerialWorkerTest, AbandonedAnswersNeverArriveAndQueuedJobsNeverRun) {
    SerialWorker worker;
    std::atomic<bool> started{false};
    std::atomic<bool> release{false};
    std::atomic<int> ran{0};
    // Held by `release`, this job is certain to be in the middle of its work when Abandon is
    // called, with the next job still waiting behind it.
    auto first = worker.Run<int>([&](const SerialWorker::CancelFlag&) {
        started = true;
        while (!release) std::this_thread::sleep_for(1ms);
        return ++ran;
    });
    auto queued = worker.Run<int>([&](const SerialWorker::CancelFlag&) { return ++ran; });
    while (!started) std::this_thread::sleep_for(1ms);
    worker.Abandon();
    // Must follow Abandon. Released earlier, the first job could finish and post its answer as a
    // normal one.
    release = true;
    // Serves as a marker: once this later job has answered, anything still to come from the two
    // before it would have had its turn.
    auto fresh = worker.Run<int>([](const SerialWorker::CancelFlag&) { return 7; });
    ASSERT_TRUE(PumpUntil([&] { return !fresh.IsPending(); }));
    EXPECT_EQ(fresh.Value(), 7);
    EXPECT_TRUE(first.IsPending());
    EXPECT_TRUE(queued.IsPending());
    // The 1 comes from the first job, which ran to its end although its answer was discarded. The
    // queued job would have made it 2.
    EXPECT_EQ(ran.load(), 1) << "the queued job was dropped";
}

TEST_F(SerialWorkerTest, DestroyingAFinishingWorkerStillRunsTheQueuedJobs) {
    std::atomic<int> ran{0};
    {
        // The closing brace destroys the worker right after three 5 ms jobs were handed over, so
        // most of them are still queued at that moment.
        SerialWorker worker(SerialWorker::AtExit::Finish);
        for (int i = 0; i < 3; ++i)
            worker.Run<void>([&](const SerialWorker::CancelFlag&) {
                std::this_thread::sleep_for(5ms);
                ++ran;
            });
    }
    // Nothing is pumped here: the jobs raise the count themselves, so it shows whether they ran,
    // not whether their answers arrived.
    EXPECT_EQ(ran.load(), 3) << "a last save on the way out is not lost";
}

TEST_F(SerialWorkerTest, DestroyingAWorkerNeverWaitsLongForAJobThatHangs) {
    struct Case {
        const char* name;
        bool heedsFlag;  // a network job notices its raised flag; a hung name lookup does not
    };
    // The 400 ms is slack for thread start and scheduling. The check means something only while
    // the bound stays below the 3 s the stubborn job runs.
    const auto bound = SerialWorker::kFinishGrace + SerialWorker::kCancelGrace + 400ms;
    for (const Case& c : {Case{"heeds its flag", true}, Case{"ignores its flag", false}}) {
        SCOPED_TRACE(c.name);
        // Shared and captured by value because the job that ignores its flag can outlive both the
        // worker and this round of the loop. References to locals would dangle.
        auto sawFlag = std::make_shared<std::atomic<bool>>(false);
        auto started = std::make_shared<std::atomic<bool>>(false);
        const auto begun = std::chrono::steady_clock::now();
        {
            SerialWorker worker(SerialWorker::AtExit::Finish);
            worker.Run<void>([sawFlag, started, heeds = c.heedsFlag](const SerialWorker::CancelFlag& cancelled) {
                *started = true;
                // Caps the job that ignores its flag, so its thread ends by itself after 3 s.
                const auto end = std::chrono::steady_clock::now() + 3s;
                while (std::chrono::steady_clock::now() < end && !(heeds && cancelled)) std::this_thread::sleep_for(2ms);
                *sawFlag = cancelled.load();
            });
            while (!*started) std::this_thread::sleep_for(1ms);
        }
        EXPECT_LT(std::chrono::steady_clock::now() - begun, bound);
        // The other job may still be running at this point and has then not written its result, so
        // only the heeding one is checked.
        if (c.heedsFlag) {
            EXPECT_TRUE(sawFlag->load()) << "the job was told to stop";
        }
    }
}

}  // namespace
