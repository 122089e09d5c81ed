/*
 * Runs coroutines owned by a component and checks when they resume and what ends them. Starting a
 * routine runs it up to its first wait; after that, engine frames resume it once the awaited time,
 * frame, physics step or condition has come. The routines report through pointers to the test's
 * locals or the shared log, so those must outlive each resumption. The running-routine count shows
 * whether finished, stopped and failed routines are really gone.
 */
#include <gmock/gmock.h>

#include "EngineFixture.h"

using engine::Routine;
using ::testing::ElementsAre;

namespace {

class Host : public engine::Component {};

// Notes the game time after each wait. It takes the engine from Current(), having none passed in,
// and `at` must stay valid while the routine runs.
Routine Ticker(std::vector<double>* at, double every, int count) {
    for (int i = 0; i < count; ++i) {
        co_await engine::WaitForSeconds{every};
        at->push_back(engine::Engine::Current().Time().time);
    }
}

Routine Inner(std::vector<std::string>* log) {
    log->push_back("inner.begin");
    co_await engine::NextFrame{};
    log->push_back("inner.end");
}

Routine Outer(std::vector<std::string>* log) {
    log->push_back("outer.begin");
    // Awaiting a routine runs its first part at once. When it ends, this one goes on in the same
    // frame, which is why "inner.end" and "outer.end" appear together.
    co_await Inner(log);
    log->push_back("outer.end");
}

class RoutineTest : public EngineTest {
protected:
    // Initialised after the base class, so the engine already exists.
    Host* host = engine.CreateObject("host")->AddComponent<Host>();
};

TEST_F(RoutineTest, FirstStepRunsInsideStart) {
    host->StartRoutine(Outer(&log));
    EXPECT_THAT(log, ElementsAre("outer.begin", "inner.begin"));
    Frames(1);
    EXPECT_THAT(log, ElementsAre("outer.begin", "inner.begin", "inner.end", "outer.end"));
    EXPECT_EQ(engine.RunningRoutineCount(), 0u);
}

TEST_F(RoutineTest, WaitForSecondsFollowsGameTime) {
    std::vector<double> at;
    host->StartRoutine(Ticker(&at, 0.5, 3));
    Frames(120);  // two seconds at 60 fps
    ASSERT_EQ(at.size(), 3u);
    // The tolerance is one and a half frames, 0.025 s, because a wait can end only on a frame and
    // not at the exact moment.
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(at[i], 0.5 * (i + 1), 1.5 / 60) << i;
}

TEST_F(RoutineTest, StopsWithoutFinishingWhenOwnerGoesAway) {
    struct Case { const char* name; void (*end)(engine::Engine&, Host*); };
    const Case cases[] = {
        {"destroyed", [](engine::Engine& e, Host* h) { e.Destroy(&h->gameObject()); }},
        {"deactivated", [](engine::Engine&, Host* h) { h->gameObject().SetActive(false); }},
    };
    for (const Case& c : cases) {
        Host* h = engine.CreateObject(c.name)->AddComponent<Host>();
        std::vector<double> at;
        // A hundred ticks would take ten seconds, so the routine is still in the middle of its
        // work when its owner goes away.
        h->StartRoutine(Ticker(&at, 0.1, 100));
        Frames(10);
        std::size_t before = at.size();
        // Ten frames are about 0.17 s, enough for one tick. Destroy takes effect at the end of
        // frame 11, before the second tick falls due near frame 12, so `before` holds for both
        // cases.
        c.end(engine, h);
        Frames(30);
        EXPECT_EQ(at.size(), before) << c.name;
        EXPECT_EQ(engine.RunningRoutineCount(), 0u) << c.name;
    }
}

TEST_F(RoutineTest, DisablingTheComponentKeepsItsRoutines) {
    std::vector<double> at;
    host->StartRoutine(Ticker(&at, 0.1, 3));
    // Unlike deactivating the object, this leaves the routine running: 30 frames are 0.5 s, enough
    // for the ticks at 0.1, 0.2 and 0.3.
    host->SetEnabled(false);
    Frames(30);
    EXPECT_EQ(at.size(), 3u);
}

TEST_F(RoutineTest, EndOfFrameAndConditionWaits) {
    bool flag = false;
    // Takes pointers as parameters because a coroutine copies its parameters into its own frame,
    // while captures are read through the lambda object and need that object to live on.
    auto routine = [](std::vector<std::string>* out, bool* f) -> Routine {
        co_await engine::WaitForEndOfFrame{};
        out->push_back("end-of-frame");
        co_await engine::WaitUntil{[f] { return *f; }};
        out->push_back("condition");
    };
    host->StartRoutine(routine(&log, &flag));
    EXPECT_TRUE(log.empty());
    Frames(1);
    EXPECT_THAT(log, ElementsAre("end-of-frame"));
    // The condition stays false for five frames, and the routine must neither go on nor be
    // dropped.
    Frames(5);
    EXPECT_EQ(log.size(), 1u);
    flag = true;
    Frames(1);
    EXPECT_THAT(log, ElementsAre("end-of-frame", "condition"));
}

TEST_F(RoutineTest, FixedStepWaitCountsPhysicsSteps) {
    int steps = 0;
    auto routine = [](int* n) -> Routine {
        // Never ends by itself, so the count depends only on the physics steps that were run.
        for (;;) {
            co_await engine::WaitForFixedUpdate{};
            ++*n;
        }
    };
    host->StartRoutine(routine(&steps));
    Frames(10, 0.05);  // 0.5 s: 25 physics steps
    EXPECT_EQ(steps, 25);
}

TEST_F(RoutineTest, StopRoutineByIdAndFailureIsContained) {
    std::vector<double> at;
    auto id = host->StartRoutine(Ticker(&at, 0.1, 100));
    // The start only reached the first wait, so stopping here means that no time is ever noted.
    host->StopRoutine(id);
    auto failing = []() -> Routine {
        co_await engine::NextFrame{};
        // Thrown while a frame is being stepped. It must end this routine without escaping from
        // Step, and the count below shows that nothing stays behind.
        throw std::runtime_error("broken routine");
    };
    host->StartRoutine(failing());
    Frames(20);
    EXPECT_TRUE(at.empty());
    EXPECT_EQ(engine.RunningRoutineCount(), 0u);
}

TEST_F(RoutineTest, RepeatingTimerFiresAtDelayThenIntervalWhileOwnerLives) {
    std::vector<double> at;
    host->InvokeRepeating([&] { at.push_back(engine.Time().time); }, 1.0, 0.5);
    Frames(120);
    ASSERT_EQ(at.size(), 3u);  // 1.0, 1.5, 2.0
    EXPECT_NEAR(at[0], 1.0, 1.5 / 60);
    EXPECT_NEAR(at[2], 2.0, 1.5 / 60);
    // Two more seconds would bring four more calls if the timer outlived its owner.
    engine.Destroy(&host->gameObject());
    Frames(120);
    EXPECT_EQ(at.size(), 3u);
}

}  // namespace

namespace {

// Fails only after a wait, so the exception arises when a frame resumes it and not during the
// first call.
Routine FailsLater() {
    co_await engine::NextFrame{};
    throw std::runtime_error("inner broke");
}

TEST_F(RoutineTest, NestedFailureComesOutOfTheAwait) {
    std::string caught;
    auto outer = [](std::string* out) -> Routine {
        try {
            co_await FailsLater();
        } catch (const std::exception& e) {
            *out = e.what();
        }
        // Placed after the handler because co_await is not allowed inside a catch block. It shows
        // that the outer routine can still wait after a caught failure.
        co_await engine::NextFrame{};
        *out += " and went on";
    };
    host->StartRoutine(outer(&caught));
    Frames(3);
    EXPECT_EQ(caught, "inner broke and went on");
    EXPECT_EQ(engine.RunningRoutineCount(), 0u);
}

}  // namespace
