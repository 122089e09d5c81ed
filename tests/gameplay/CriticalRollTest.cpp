/*
 * Checks the critical hit roll apart from any scene. The roll takes one value between 0 and 100.1
 * from the random source it is given and is critical when that value does not exceed the chance.
 * Seeded sources make the results repeatable, and a twin with the same seed tells in advance what
 * the roll will draw.
 */
#include <gtest/gtest.h>

#include "gameplay/Bullet.h"
#include "platform/Random.h"

namespace nf::test {
namespace {

struct RollCase {
    const char* name;
    double probability;
    bool expectCritical;
    double expectPoints;  // for a force of 3 and a multiplier of 10
};

// Draws of this seed, checked against a twin source below, lie strictly between 0 and 100.1.
constexpr std::uint64_t kSeed = 7;

TEST(CriticalRollTest, TheChanceDecidesAndEachFullHundredAddsAMultiple) {
    const RollCase cases[] = {
        {"never at 0", 0, false, 3},
        {"certain at 100.1", 100.1, true, 3 * 10 * 2},  // one full hundred: twice the multiplier
        {"certain at 150", 150, true, 3 * 10 * 2},
        {"certain at 250", 250, true, 3 * 10 * 3},
    };
    for (const RollCase& c : cases) {
        // A new source for each case repeats the same draw, so the chance alone makes the
        // difference.
        engine::Random random(kSeed);
        const CriticalRoll roll = Bullet::RollCritical(3, c.probability, 10, random);
        EXPECT_EQ(roll.critical, c.expectCritical) << c.name;
        // A critical hit is force times multiplier times one more than the full hundreds in the
        // chance: 250 holds two, so 3 * 10 * 3 = 90.
        EXPECT_DOUBLE_EQ(roll.points, c.expectPoints) << c.name;
    }
}

TEST(CriticalRollTest, OneDrawFromTheGivenSourceIsComparedWithTheChance) {
    for (std::uint64_t seed = 1; seed <= 40; ++seed) {
        engine::Random twin(seed);
        const float draw = twin.Range(0.0f, 100.1f);
        // Just below, exactly at and just above the draw; the middle one is critical because
        // equality counts.
        for (const double p : {draw - 0.01, static_cast<double>(draw), draw + 0.01}) {
            engine::Random random(seed);
            const CriticalRoll roll = Bullet::RollCritical(2, p, 10, random);
            EXPECT_EQ(roll.critical, draw <= p) << "seed " << seed << " chance " << p;
            EXPECT_DOUBLE_EQ(roll.points, roll.critical ? 2 * 10 * (p >= 100 ? 2 : 1) : 2);
            // Exactly one value was taken from the source.
            EXPECT_EQ(random.NextU64(), twin.NextU64());
            // Comparing the next values moved the twin on, so it is rebuilt and put back to just
            // after the first draw.
            twin = engine::Random(seed);
            twin.Range(0.0f, 100.1f);
        }
    }
}

TEST(CriticalRollTest, AFivePercentChanceCritsAboutOneHitInTwenty) {
    engine::Random random(kSeed);
    int crits = 0;
    constexpr int kHits = 20000;
    for (int i = 0; i < kHits; ++i) crits += Bullet::RollCritical(1, 5, 10, random).critical ? 1 : 0;
    // About 0.04995 is expected. The standard error over 20000 hits is about 0.0015, so the
    // tolerance is nearly four times that.
    EXPECT_NEAR(static_cast<double>(crits) / kHits, 5 / 100.1, 0.006);
}

}  // namespace
}  // namespace nf::test
