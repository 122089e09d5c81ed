/*
 * Exercises promises without an engine or an event loop: settling a promise runs its continuations
 * before the call returns, so each test can check the outcome on the next line. The tests go from
 * plain continuations to chains, where a handler's value, returned promise or exception decides
 * how the next promise settles. After that come the helpers that combine several promises, and
 * finally the lifetime of what continuations capture. Copies of a promise share one state, which
 * lets a test settle its local variable and reach the copy handed to a helper.
 */
#include <gmock/gmock.h>

#include <stdexcept>

#include "platform/Promise.h"

using engine::Error;
using engine::Promise;
using ::testing::ElementsAre;

namespace {

TEST(PromiseTest, ContinuationsRunSynchronouslyInOrder) {
    std::vector<int> log;
    Promise<int> p;
    p.Then([&](int v) { log.push_back(v); });
    p.Then([&](int v) { log.push_back(v * 10); });
    EXPECT_TRUE(log.empty());
    p.Resolve(4);
    EXPECT_THAT(log, ElementsAre(4, 40));
    p.Then([&](int v) { log.push_back(v + 1); });  // already settled: runs at once
    EXPECT_THAT(log, ElementsAre(4, 40, 5));
}

TEST(PromiseTest, ChainsValuesAndFollowsReturnedPromises) {
    Promise<void> gate;
    int result = 0;
    // The first handler turns 2 into 6. The second returns a promise that waits for gate, so the
    // chain stops there with result still 0; resolving gate gives 6 + 1 = 7 and runs the last
    // handler.
    Promise<int>::Resolved(2)
        .Then([](int v) { return v * 3; })
        .Then([&gate](int v) { return gate.Then([v] { return v + 1; }); })
        .Then([&](int v) { result = v; });
    EXPECT_EQ(result, 0);
    gate.Resolve();
    EXPECT_EQ(result, 7);
}

TEST(PromiseTest, RejectionSkipsThenAndReachesCatch) {
    std::string caught;
    bool thenRan = false;
    Promise<void> p;
    // The Catch sits on the promise that Then returned, not on p. The rejection passes through
    // that one without running its handler.
    p.Then([&] { thenRan = true; }).Catch([&](Error e) { caught = engine::ErrorText(e); });
    p.RejectWith(std::runtime_error("no network"));
    EXPECT_FALSE(thenRan);
    EXPECT_EQ(caught, "no network");
}

TEST(PromiseTest, ThrowingHandlerRejectsItsPromise) {
    std::string caught;
    // The promise is already resolved, so the handler throws during the call to Then. The
    // exception becomes a rejection instead of leaving that call.
    Promise<void>::Resolved()
        .Then([] { throw std::runtime_error("handler failed"); })
        .Catch([&](Error e) { caught = engine::ErrorText(e); });
    EXPECT_EQ(caught, "handler failed");
}

TEST(PromiseTest, RejectWithoutErrorObject) {
    bool caught = false;
    // A rejection without a reason arrives as a null Error, so a Catch handler must be ready for
    // one.
    Promise<void>::Rejected().Catch([&](Error e) { caught = (e == nullptr); });
    EXPECT_TRUE(caught);
}

TEST(PromiseTest, SettlesOnlyOnce) {
    Promise<int> p;
    p.Resolve(1);
    // Later attempts to settle are ignored without an error, and the first value stays.
    p.Resolve(2);
    p.Reject();
    EXPECT_TRUE(p.IsResolved());
    EXPECT_EQ(p.Value(), 1);
}

TEST(PromiseTest, AllWaitsForEveryPromiseAndFailsFast) {
    Promise<int> a, b;
    std::vector<int> got;
    engine::All(std::vector<Promise<int>>{a, b}).Then([&](const std::vector<int>& v) { got = v; });
    // b settles first, yet its value comes second in the result: the order is that of the input,
    // not of completion.
    b.Resolve(2);
    EXPECT_TRUE(got.empty());
    a.Resolve(1);
    EXPECT_THAT(got, ElementsAre(1, 2));

    Promise<void> c, d;
    bool failed = false;
    engine::All(std::vector<Promise<void>>{c, d}).Catch([&](Error) { failed = true; });
    // c is still pending, so the failure is reported without waiting for the rest.
    d.Reject();
    EXPECT_TRUE(failed);
    // An empty list has nothing to wait for and would never settle if it were not resolved at
    // once.
    EXPECT_TRUE(engine::All(std::vector<Promise<void>>{}).IsResolved());
}

TEST(PromiseTest, SequenceStartsEachStepAfterThePrevious) {
    std::vector<std::string> log;
    Promise<void> first;
    // The steps are functions and not promises, so a step's work begins only when it is called,
    // after the promise of the step before has resolved.
    auto done = engine::Sequence({
        [&] { log.push_back("1"); return first; },
        [&] { log.push_back("2"); return Promise<void>::Resolved(); },
    });
    EXPECT_THAT(log, ElementsAre("1"));
    first.Resolve();
    EXPECT_THAT(log, ElementsAre("1", "2"));
    EXPECT_TRUE(done.IsResolved());

    bool rejected = false;
    bool third = false;
    // The rejected step ends the sequence, and the function after it is never called.
    engine::Sequence({[] { return Promise<void>::Rejected(); }, [&] { third = true; return Promise<void>::Resolved(); }})
        .Catch([&](Error) { rejected = true; });
    EXPECT_TRUE(rejected);
    EXPECT_FALSE(third);
}

TEST(PromiseTest, FinallyRunsOnBothOutcomesAndPassesThrough) {
    int runs = 0;
    int value = 0;
    Promise<int>::Resolved(5).Finally([&] { ++runs; }).Then([&](int v) { value = v; });
    bool rejected = false;
    // Finally does not swallow the rejection, which still reaches Catch. The handler there returns
    // 0 because the chain carries an int.
    Promise<int>::Rejected().Finally([&] { ++runs; }).Catch([&](Error) { rejected = true; return 0; });
    EXPECT_EQ(runs, 2);
    EXPECT_EQ(value, 5);
    EXPECT_TRUE(rejected);
}

}  // namespace

namespace {

TEST(PromiseTest, PendingPromiseWithContinuationsIsReleased) {
    std::weak_ptr<int> watch;
    {
        auto payload = std::make_shared<int>(1);
        watch = payload;
        Promise<void> never;
        // The pending promise owns the lambda and the lambda owns a share of payload. Once the
        // scope ends, watch can expire only if the promise has released its continuation.
        never.Then([payload] { (void)payload; });
    }
    EXPECT_TRUE(watch.expired());  // no cycle keeps the continuation (and what it holds) alive
}

}  // namespace
