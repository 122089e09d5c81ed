// Tween, Repeat, Delay and ToPromise on the engine's frames.
#include <cmath>
#include <stdexcept>

#include "FrameworkFixture.h"
#include "framework/Common.h"
#include "framework/GameRoot.h"

namespace nf::test {
namespace {

class View : public Common {};

class TimedTest : public FrameworkTest {
protected:
    // The component sits on an object of its own, so destroying it leaves the host and the engine
    // running.
    TimedTest() {
        InitBareHost();
        view = engine.CreateObject("View")->AddComponent<View>();
    }
    // The extra frame lets the destruction take effect before a test goes on.
    void DestroyView() {
        engine.Destroy(&view->gameObject());
        Frames(1);
    }
    double Now() const { return engine.Time().time; }

    View* view = nullptr;
};

// At 60 frames a second, 0.1 s takes about six frames. With the starting value that makes seven
// calls, and one either way is allowed for rounding. The final value must be exactly 1, not merely
// close.
TEST_F(TimedTest, TweenRunsFromCurveOfZeroToCurveOfOne) {
    Frames(1);  // a frame time to step by, as inside the game loop
    std::vector<float> values;
    auto done = view->Tween([&](float v) { values.push_back(v); }, 0.1f, [](float x) { return x * x; });
    EXPECT_EQ(values, (std::vector<float>{0.0f}));  // the first step runs inside the call
    Frames(10);
    ASSERT_TRUE(done.IsResolved());
    EXPECT_GE(values.size(), 6u);
    EXPECT_LE(values.size(), 8u);
    EXPECT_EQ(values.back(), 1.0f);
    EXPECT_TRUE(std::is_sorted(values.begin(), values.end()));
    // One frame is a sixth of the duration, so the curve gives 1/36, about 0.028.
    EXPECT_NEAR(values[1], (1.0f / 6) * (1.0f / 6), 1e-4);  // squared progress after one frame
}

// With no duration there is no progress to divide by, yet both ends must still be delivered, in
// order.
TEST_F(TimedTest, ZeroDurationTweenGivesBothEndsWithinOneFrame) {
    std::vector<float> values;
    auto done = view->Tween([&](float v) { values.push_back(v); }, 0.0f);
    Frames(1);
    EXPECT_EQ(values, (std::vector<float>{0.0f, 1.0f}));
    EXPECT_TRUE(done.IsResolved());
}

// Neither is tied to the component that began it. Half a second is about 30 frames, so more than
// 20 updates can only come from frames after the destruction; the callback must therefore not
// touch the view.
TEST_F(TimedTest, TweenAndDelayOutliveTheirCaller) {
    int updates = 0;
    auto tween = view->Tween([&](float) { ++updates; }, 0.5f);
    auto delay = view->Delay(0.5f);
    DestroyView();
    Frames(40);
    EXPECT_TRUE(tween.IsResolved());
    EXPECT_TRUE(delay.IsResolved());
    EXPECT_GT(updates, 20);
}

TEST_F(TimedTest, DelayResolvesAfterItsGameTime) {
    double resolvedAt = -1;
    view->Delay(1.0f).Then([&] { resolvedAt = Now(); });
    // 59 frames are about 0.983 s, just short of the delay; the two after them carry the clock
    // past 1 s.
    Frames(59);
    EXPECT_LT(resolvedAt, 0);
    Frames(2);
    EXPECT_NEAR(resolvedAt, 1.0, 1.0 / 60 + 1e-6);
}

struct RepeatCase {
    const char* name;
    float duration;
    float step;
    // The indexes expected in order. There is at least the 0, even when there is nothing to
    // repeat.
    std::vector<std::int32_t> calls;
};

class RepeatTest : public TimedTest, public ::testing::WithParamInterface<RepeatCase> {};

TEST_P(RepeatTest, CallsZeroToNThenResolves) {
    std::vector<std::int32_t> calls;
    std::vector<double> times;
    auto done = view->Repeat(
        [&](std::int32_t i) {
            calls.push_back(i);
            times.push_back(Now());
        },
        GetParam().duration, GetParam().step);
    // Two seconds, longer than any duration in the cases.
    Frames(120);
    EXPECT_TRUE(done.IsResolved());
    EXPECT_EQ(calls, GetParam().calls);
    // Calls happen on frames, so a gap may miss the step by up to one frame. With a single call
    // the loop has nothing to compare.
    for (std::size_t i = 1; i < times.size(); ++i)
        EXPECT_NEAR(times[i] - times[i - 1], GetParam().step, 1.0 / 60 + 1e-6);
}

// The last index is the whole part of duration over step: 1.0 / 0.3 is 3.33, so the calls are 0 to
// 3. A zero step or a negative duration must not divide or loop endlessly; each gives the single
// call 0.
INSTANTIATE_TEST_SUITE_P(Cases, RepeatTest,
                         ::testing::Values(RepeatCase{"ThirdsOfASecond", 1.0f, 0.3f, {0, 1, 2, 3}},
                                           RepeatCase{"NothingToRepeat", 0.0f, 1.0f, {0}},
                                           RepeatCase{"ZeroStep", 1.0f, 0.0f, {0}},
                                           RepeatCase{"NegativeDuration", -1.0f, 0.5f, {0}}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

// No frame runs here, so code that chains on such a repeat can go on at once.
TEST_F(TimedTest, RepeatOfNothingResolvesInsideTheCall) {
    EXPECT_TRUE(view->Repeat([](std::int32_t) {}, 0.0f, 1.0f).IsResolved());
}

// Unlike Tween and Delay, these two run on the component and die with it. Only call 0, made inside
// Repeat itself, is counted. The promises stay pending for good, so a continuation chained to them
// does not run.
TEST_F(TimedTest, RepeatAndToPromiseStopWithTheirComponentAndNeverSettle) {
    int repeats = 0;
    auto repeat = view->Repeat([&](std::int32_t) { ++repeats; }, 1.0f, 0.1f);
    // The lambda captures nothing on purpose of lifetime: a coroutine reads captures from the
    // lambda object, and this temporary is gone before the routine resumes.
    auto nested = view->ToPromise([]() -> engine::Routine { co_await engine::WaitForSeconds{1}; }());
    DestroyView();
    Frames(120);
    EXPECT_EQ(repeats, 1);
    EXPECT_TRUE(repeat.IsPending());
    EXPECT_TRUE(nested.IsPending());
}

// The vector is held by reference across the suspensions, so it must outlive the routine.
engine::Routine ThreeSteps(std::vector<int>& steps) {
    steps.push_back(1);
    co_await engine::NextFrame{};
    steps.push_back(2);
    co_await engine::NextFrame{};
    steps.push_back(3);
}

// The routine runs up to its first suspension inside the call, hence the 1 before any frame. Each
// frame then resumes it once, and the promise resolves in the frame that ends it.
TEST_F(TimedTest, ToPromiseResolvesWhenTheRoutineEnds) {
    std::vector<int> steps;
    auto done = view->ToPromise(ThreeSteps(steps));
    EXPECT_EQ(steps, (std::vector<int>{1}));
    Frames(1);
    EXPECT_TRUE(done.IsPending());
    Frames(1);
    EXPECT_EQ(steps, (std::vector<int>{1, 2, 3}));
    EXPECT_TRUE(done.IsResolved());
}

TEST_F(TimedTest, ThrowingCallbackRejectsInsteadOfHangingTheChain) {
    // The first value is 0 and comes inside the call, so throwing above 0 makes the error arise
    // later, on a frame, where no caller could catch it. The repeat does the same by waiting for
    // index 1.
    auto tween = view->Tween([](float v) { if (v > 0) throw std::runtime_error("view gone"); }, 0.1f);
    auto repeat = view->Repeat([](std::int32_t i) { if (i == 1) throw std::runtime_error("view gone"); }, 1.0f, 0.1f);
    // Half a second, enough for the repeat's second call at 0.1 s.
    Frames(30);
    for (const auto* promise : {&tween, &repeat}) {
        ASSERT_TRUE(promise->IsRejected());
        EXPECT_EQ(engine::ErrorText(promise->GetError()), "view gone");
    }
}

}  // namespace
}  // namespace nf::test
