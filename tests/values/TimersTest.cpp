/*
 * Exercises four kinds of progress that advance only by the amounts passed in, with no clock, so
 * results are exact and repeatable. Producer counts completed periods and carries the remainder,
 * Process runs up to a duration, Cooldown runs down to zero, and Miner fills up to a target that
 * its config works out from level and block. The tests follow each through its limits, early
 * completion and zero lengths, then through JSON.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "values/Cooldown.h"
#include "values/Miner.h"
#include "values/Process.h"
#include "values/Producer.h"

namespace nf {
namespace {

using E = EntityId;

// 2.5 holds two periods and leaves 0.5; adding another 0.5 lands exactly on the period, which
// already counts as complete.
TEST(Producer, CountsWholePeriods) {
    Producer p;
    p.period = 1;
    p.Update(2.5);
    EXPECT_EQ(p.produced, 2);
    EXPECT_DOUBLE_EQ(p.time, 0.5);
    p.Update(0.5);
    EXPECT_EQ(p.produced, 3);
    EXPECT_DOUBLE_EQ(p.time, 0);
    EXPECT_DOUBLE_EQ(p.TimeLeftToProduce(), 1);
}

TEST(Producer, AccumulatesProductionPerPeriod) {
    Producer p;
    p.period = 2;
    p.production[E::Gold] = 5;
    p.production[E::Gem] = 1;
    p.Update(1);
    EXPECT_EQ(p.produced, 0);
    EXPECT_EQ(p.storage.ToString(), "Gold=>0, Gem=>0, ");  // n = 0 still adds the keys
    p.Update(5);  // time 6: three periods
    EXPECT_EQ(p.produced, 3);
    EXPECT_EQ(p.storage.ToString(), "Gold=>15, Gem=>3, ");
    // Extract hands over the storage and clears both it and the count, but the recipe in
    // production stays for the next periods.
    const auto out = p.Extract();
    EXPECT_EQ(out.ToString(), "Gold=>15, Gem=>3, ");
    EXPECT_TRUE(p.storage.empty());
    EXPECT_EQ(p.produced, 0);
    EXPECT_EQ(p.production.Count(), 2);
}

TEST(Producer, EmptyProductionLikeTheShips) {
    Producer p;
    p.period = 0.25;
    // Ten steps of 0.1 make 1.0, or four periods of 0.25. The remainder has to survive each
    // completion: restarting from zero would need three steps per period and give only 3.
    for (int i = 0; i < 10; ++i) p.Update(0.1);
    EXPECT_EQ(p.produced, 4);
    EXPECT_TRUE(p.storage.empty());
    EXPECT_TRUE(p.Extract().empty());
}

// Poke only moves the time up to the period; the count changes in the next Update, even one of
// zero length.
TEST(Producer, PokeCompletesAPeriodOnTheNextUpdate) {
    Producer p;
    p.period = 3;
    p.Update(1);
    p.Poke();
    EXPECT_DOUBLE_EQ(p.time, 3);
    EXPECT_DOUBLE_EQ(p.TimeLeftToProduce(), 0);
    p.Update(0);
    EXPECT_EQ(p.produced, 1);
    EXPECT_DOUBLE_EQ(p.time, 0);
}

// With period 0 an update counts once and clears the time, whatever its length, instead of
// dividing by zero.
TEST(Producer, NonPositivePeriodCountsOnePerUpdate) {
    Producer p;  // period 0
    p.Update(0.016);
    p.Update(0.016);
    EXPECT_EQ(p.produced, 2);
    EXPECT_EQ(p.time, 0);
    Producer inf;
    inf.period = std::numeric_limits<double>::infinity();  // frequency 0: never fires
    inf.Update(1e9);
    EXPECT_EQ(inf.produced, 0);
    EXPECT_EQ(inf.time, 1e9);
}

TEST(Producer, Equality) {
    Producer a, b;
    a.period = b.period = 1;
    EXPECT_EQ(a, b);
    a.production[E::Gold] = 1;
    EXPECT_NE(a, b);
}

TEST(Process, RunsUpToTheDuration) {
    Process p;
    p.Engage(10);
    EXPECT_FALSE(p.IsFinished());
    p.Update(4);
    EXPECT_DOUBLE_EQ(p.TimeLeftToEnd(), 6);
    // 4 + 7 would be 11, but the time is capped at the duration.
    p.Update(7);
    EXPECT_DOUBLE_EQ(p.Time(), 10);
    EXPECT_DOUBLE_EQ(p.Duration(), 10);
    EXPECT_TRUE(p.IsFinished());
    EXPECT_DOUBLE_EQ(p.TimeLeftToEnd(), 0);
}

TEST(Process, InstantCompleteAndReset) {
    Process p;
    p.Engage(5);
    p.Update(1);
    p.InstantComplete();
    EXPECT_TRUE(p.instantCompleted);
    EXPECT_TRUE(p.IsFinished());
    EXPECT_DOUBLE_EQ(p.time, 5);
    EXPECT_DOUBLE_EQ(p.TimeLeftToEnd(), 0);
    // Reset rewinds the time but not the flag, so the process still reports itself finished with
    // nothing left. Engage is what clears the flag and starts a real new run.
    p.Reset();
    EXPECT_DOUBLE_EQ(p.time, 0);
    EXPECT_TRUE(p.instantCompleted);  // unchanged by Reset
    EXPECT_TRUE(p.IsFinished());
    EXPECT_DOUBLE_EQ(p.TimeLeftToEnd(), 0);
    p.Engage(3);
    EXPECT_FALSE(p.instantCompleted);
    EXPECT_FALSE(p.IsFinished());
    // Changing the duration keeps the elapsed time, here 0, so all 8 remain.
    p.UpdateDuration(8);
    EXPECT_DOUBLE_EQ(p.TimeLeftToEnd(), 8);
}

TEST(Process, ZeroDurationIsFinished) {
    Process p;
    EXPECT_TRUE(p.IsFinished());
    p.Update(1);
    EXPECT_DOUBLE_EQ(p.time, 0);
}

TEST(Process, JsonWritesDurationAndTimeOnly) {
    Process p;
    p.Engage(10);
    p.Update(2.5);
    // Sets the flag so that its absence from the text shows it is left out even when true.
    p.InstantComplete();
    const std::string text = ToJsonText(p);
    EXPECT_NE(text.find("\"duration\""), std::string::npos);
    EXPECT_NE(text.find("\"time\""), std::string::npos);
    EXPECT_EQ(text.find("instantCompleted"), std::string::npos);
    Process back;
    back.instantCompleted = true;
    ReadJsonText(R"({"duration": 4.0, "time": 1.5})", back);
    EXPECT_DOUBLE_EQ(back.duration, 4);
    EXPECT_DOUBLE_EQ(back.time, 1.5);
    EXPECT_TRUE(back.instantCompleted);  // not in JSON: kept
}

TEST(Cooldown, RunsDownToReady) {
    Cooldown c;
    EXPECT_TRUE(c.IsCool());
    EXPECT_EQ(c.Normalized(), 0.0f);
    c.Engage(5);
    EXPECT_EQ(c.Normalized(), 1.0f);
    EXPECT_FALSE(c.IsCool());
    c.Update(2);
    // The normalized value is time left over full length, 3 / 5; an unused cooldown gives 0 rather
    // than 0 / 0.
    EXPECT_FLOAT_EQ(c.Normalized(), 0.6f);
    EXPECT_FALSE(c.IsCool());
    EXPECT_DOUBLE_EQ(c.TimeLeftToEnd(), 3);
    c.Update(10);
    EXPECT_TRUE(c.IsCool());
    EXPECT_DOUBLE_EQ(c.time, 0);
    EXPECT_EQ(c.Normalized(), 0.0f);
    c.Engage(4);
    c.InstantComplete();
    EXPECT_TRUE(c.IsCool());
    // Completing early clears the remaining time but keeps the configured length.
    EXPECT_DOUBLE_EQ(c.cooldown, 4);
}

TEST(Cooldown, JsonRoundTrip) {
    Cooldown c;
    c.Engage(7);
    c.Update(2);
    const Cooldown back = FromJsonText<Cooldown>(ToJsonText(c));
    EXPECT_EQ(back, c);
}

// The two formulas are multiplied: level 2 and block 1 give (10 x 2) x (1 + 1) = 40.
MinerConfig LinearConfig() {
    MinerConfig config;
    config.miningEntity = E::Gold;
    config.formula.linearMultiplier = 10;  // 10 x level
    config.formula2.offset = 1;
    config.formula2.linearMultiplier = 1;  // 1 + block
    return config;
}

// At level 1 and block 0 the target is 10. Extracting too early returns 0 and changes nothing. The
// 100 added next is capped at the target, so the surplus is lost; a successful extract then
// empties the accumulator and raises the level, which doubles the target to 20.
TEST(Miner, AccumulatesUpToTheTarget) {
    const MinerConfig config = LinearConfig();
    EXPECT_DOUBLE_EQ(config.Calculate(2, 1), 40);
    Miner m;
    EXPECT_EQ(m.level, 1);
    EXPECT_DOUBLE_EQ(m.accumulator, 0);
    m.Accumulate(config, 5, 0);  // target 10
    EXPECT_FALSE(m.Ready(config, 0));
    EXPECT_FLOAT_EQ(m.Progress(config, 0), 0.5f);
    EXPECT_DOUBLE_EQ(m.TimeLeftToProduce(config, 0), 5);
    EXPECT_EQ(m.Extract(config, 0), 0);
    EXPECT_EQ(m.level, 1);
    m.Accumulate(config, 100, 0);
    EXPECT_DOUBLE_EQ(m.accumulator, 10);
    EXPECT_TRUE(m.Ready(config, 0));
    EXPECT_FALSE(m.Ready(config, 1));  // target 20 for block 1
    EXPECT_EQ(m.Extract(config, 0), 1);
    EXPECT_EQ(m.level, 2);
    EXPECT_DOUBLE_EQ(m.accumulator, 0);
    EXPECT_DOUBLE_EQ(m.TimeLeftToProduce(config, 0), 20);
}

// A target of zero counts as ready, yet progress is reported as 0 instead of the result of 0 / 0,
// and the cap keeps the accumulator at 0.
TEST(Miner, ZeroTarget) {
    const MinerConfig config;  // all-zero formulas
    Miner m;
    EXPECT_EQ(m.Progress(config, 3), 0.0f);
    EXPECT_TRUE(m.Ready(config, 3));  // 0 == 0
    m.Accumulate(config, 5, 3);
    EXPECT_DOUBLE_EQ(m.accumulator, 0);
}

TEST(Miner, JsonRoundTrip) {
    const MinerConfig config = LinearConfig();
    const auto back = FromJsonText<MinerConfig>(ToJsonText(config));
    EXPECT_EQ(back, config);
    Miner m;
    m.accumulator = 2.5;
    m.level = 7;
    EXPECT_EQ(FromJsonText<Miner>(ToJsonText(m)), m);
}

TEST(Producer, JsonRoundTrip) {
    Producer p;
    p.period = 0.5;
    p.production[E::Gold] = 3;
    // 1.2 completes two periods of 0.5, so storage, count and a remainder of about 0.2 all have to
    // survive the trip.
    p.Update(1.2);
    const auto back = FromJsonText<Producer>(ToJsonText(p));
    EXPECT_EQ(back, p);
    EXPECT_EQ(back.storage.Keys(), p.storage.Keys());
}

}  // namespace
}  // namespace nf
