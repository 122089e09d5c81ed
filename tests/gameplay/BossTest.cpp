#include <gtest/gtest.h>

#include "SceneFixture.h"

namespace nf::test {
namespace {

class BossTest : public SceneTest {
protected:
    void DestroyTheWave() {
        G().wave.clear();
        for (Enemy* enemy : std::vector<Enemy*>(G().enemies)) enemy->Damage(enemy->health);
    }
};

TEST_F(BossTest, TheBossComesOnlyOnceTheWaveIsGoneAndSomethingWasHit) {
    StartPlaying();
    RunFor(1);
    ASSERT_FALSE(G().enemies.empty());
    EXPECT_FALSE(G().BossMode());
    // Nothing hit yet: an empty field alone calls no boss.
    G().wave.clear();
    for (Enemy* enemy : std::vector<Enemy*>(G().enemies)) enemy->Retreat();
    G().enemies.clear();
    G().totalDamaged = 0;
    RunFor(0.5);
    EXPECT_FALSE(G().BossMode());
    G().totalDamaged = 1;
    RunFor(0.5);
    ASSERT_TRUE(G().BossMode());
    ASSERT_EQ(G().enemies.size(), 1u);
    EXPECT_TRUE(G().enemies[0]->isBoss);
}

TEST_F(BossTest, AfterTheLastWaveEnemyDiesTheBossArrivesWithTheWorldsComplexityLessTheCheat) {
    StartScene([](ProfileData& p) {
        p.introPassed = true;
        p.bossCheat = 0.4f;
    });
    RunFor(1);
    const double complexity = G().currentComplexity;
    ASSERT_GT(complexity, 0);
    G().totalDamaged = 1;  // the fleet has hit the wave
    DestroyTheWave();
    RunFor(0.5);
    ASSERT_TRUE(G().BossMode());
    ASSERT_EQ(G().enemies.size(), 1u);
    EXPECT_TRUE(G().enemies[0]->isBoss);
    EXPECT_NEAR(G().enemies[0]->health, complexity * (1 - 0.4f), 1e-6 * complexity);
    // Its countdown started in full and runs with the frames since.
    EXPECT_GT(G().bossMaxTime, 0);
    EXPECT_LT(G().bossTime, G().bossMaxTime);
    EXPECT_GT(G().bossTime, G().bossMaxTime - 0.5f);
}

}  // namespace
}  // namespace nf::test
