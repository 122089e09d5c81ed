/*
 * Pins down a fixed table of 1000 integers and the index that walks through it, so that equal
 * starts give equal sequences. The tests read the public index to see where the next draw comes
 * from and how it wraps at the end. Chance and range results are worked out by hand from the first
 * two entries, 16 and 277, so a change to the table breaks them too.
 */
#include "values/Randomizer.h"

#include <gtest/gtest.h>

#include <numeric>
#include <string>
#include <vector>

namespace nf {
namespace {

TEST(Randomizer, TableIsFixed) {
    const auto table = Randomizer::Randoms();
    ASSERT_EQ(table.size(), 1000u);
    const std::vector<int> first{16, 277, 251, 405, 68, 304, 245, 58, 222, 211};
    const std::vector<int> last{121, 131, 358, 237, 206, 424, 235, 66, 159, 377};
    EXPECT_EQ(std::vector<int>(table.begin(), table.begin() + 10), first);
    EXPECT_EQ(std::vector<int>(table.end() - 10, table.end()), last);
    for (int v : table) {
        EXPECT_GE(v, 1);
        EXPECT_LE(v, 499);
    }
    const double mean = std::accumulate(table.begin(), table.end(), 0.0) / 1000;
    EXPECT_NEAR(mean, 249, 1);
}

TEST(Randomizer, NextWalksTheTableAndWraps) {
    Randomizer r;
    EXPECT_EQ(r.index, 0);
    EXPECT_EQ(r.Next(), 16);
    EXPECT_EQ(r.Next(), 277);
    EXPECT_EQ(r.index, 2);
    Randomizer end(999);
    EXPECT_EQ(end.Next(), 377);
    EXPECT_EQ(end.index, 0);
    EXPECT_EQ(end.Next(), 16);
}

// 1005 leaves 5 after division by 1000, and 995 draws from there reach the end of the table, which
// brings the index back to 0.
TEST(Randomizer, PrerandomModulo) {
    Randomizer r(1005);
    EXPECT_EQ(r.index, 5);
    for (int i = 0; i < 995; ++i) r.Next();
    EXPECT_EQ(r.index, 0);
    EXPECT_EQ(Randomizer(-1).index, 999);  // a negative prerandom wraps into the table
    EXPECT_EQ(Randomizer(-1000).index, 0);
    EXPECT_EQ(Randomizer(0).index, 0);
}

TEST(Randomizer, SameSequenceForSameStart) {
    Randomizer a(123), b(123);
    for (int i = 0; i < 3000; ++i) ASSERT_EQ(a.Next(), b.Next());
}

TEST(Randomizer, CheckChanceExtremes) {
    Randomizer r;
    for (int i = 0; i < 2000; ++i) EXPECT_FALSE(r.CheckChance(0));
    for (int i = 0; i < 2000; ++i) EXPECT_TRUE(r.CheckChance(100));
    Randomizer s;
    EXPECT_TRUE(s.CheckChance(17));   // 16 % 100 = 16 < 17
    EXPECT_FALSE(s.CheckChance(77));  // 277 % 100 = 77
}

TEST(Randomizer, Range) {
    Randomizer r;
    // The range is the minimum plus the draw modulo the width, so the maximum is excluded; the
    // second draw gives 277 % 100 = 77.
    EXPECT_EQ(r.Range(10, 20), 10 + 16 % 10);
    EXPECT_EQ(r.Range(0, 100), 77);
    for (int i = 0; i < 1000; ++i) {
        const int v = r.Range(-5, 5);
        EXPECT_GE(v, -5);
        EXPECT_LT(v, 5);
    }
    // An empty range must not consume a draw either, or later results would shift by one entry.
    const int before = r.index;
    EXPECT_EQ(r.Range(3, 3), 3);  // empty range: min (no division by zero)
    EXPECT_EQ(r.index, before);
}

TEST(Randomizer, ResetLogs) {
    std::vector<std::string> lines;
    auto previous = Randomizer::SetLogSink([&](std::string_view line) { lines.emplace_back(line); });
    Randomizer r(7);
    r.Reset(2003);
    EXPECT_EQ(r.index, 3);
    r.Reset(-2);
    EXPECT_EQ(r.index, 998);
    // The sink is shared and its lambda refers to the local lines, so the previous one goes back
    // before the test ends.
    Randomizer::SetLogSink(previous);
    EXPECT_EQ(lines, (std::vector<std::string>{"Random: Reset:3", "Random: Reset:998"}));
}

TEST(Randomizer, SharedInstance) {
    Randomizer& a = Randomizer::Instance();
    Randomizer& b = Randomizer::Instance();
    EXPECT_EQ(&a, &b);
    // The start is read, not assumed to be 0, because other code in the process may already have
    // drawn from the shared instance.
    const int start = a.index;
    a.Next();
    EXPECT_EQ(b.index, (start + 1) % 1000);
}

}  // namespace
}  // namespace nf
