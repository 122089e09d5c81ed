/*
 * Follows a boss fight from its call to its end: arrival, health, countdown, loss, retry, kill,
 * the warp to the next planet, and prestige. The boss comes when the field and the waiting list
 * are empty and damage has been recorded, so the helpers create that state and then run frames.
 * The fixture also records the worlds announced through Rx, which lets a test tell the moment the
 * profile changes from the moment the new world is announced.
 */
#include <gtest/gtest.h>

#include <any>
#include <vector>

#include "SceneFixture.h"
#include "framework/Rx.h"
#include "platform/ui/Image.h"

namespace nf::test {
namespace {

class BossTest : public SceneTest {
protected:
    // The waiting list goes first, or dead enemies would be replaced from it. The loop runs over a
    // copy because a killed enemy leaves the field's list at once.
    void DestroyTheWave() {
        G().GetWave().ClearWaiting();
        for (Enemy* enemy : std::vector<Enemy*>(G().Enemies())) enemy->Damage(enemy->health);
    }
    // Fights the wave away and lets the boss arrive.
    Enemy& CallTheBoss() {
        // An empty field is not enough; without recorded damage no boss would come.
        G().GetWave().AddDamage(1);
        DestroyTheWave();
        RunFor(0.5);
        // An EXPECT, since the ASSERT macros return without a value and do not compile in a
        // function that returns a reference.
        EXPECT_TRUE(G().BossMode());
        return *G().Enemies().at(0);
    }
    // Damage equal to the remaining health brings the boss to exactly zero, and the frame after it
    // lets the game handle the end of the fight.
    void KillTheBoss() {
        Enemy& boss = *G().Enemies().at(0);
        boss.Damage(boss.health);
        Frames(1);
    }
    std::vector<std::int32_t> WorldsAnnounced() const { return worlds_; }

    // Listening begins before the test body starts its scene, so no announcement is missed. The
    // cast throws if a message carries something other than an int32.
    void SetUp() override {
        listener_ = Rx::Subscribe(MessageId::WorldChanged,
                                  [this](const std::any& w) { worlds_.push_back(std::any_cast<std::int32_t>(w)); });
    }

private:
    Rx::Listener listener_;
    std::vector<std::int32_t> worlds_;
};

TEST_F(BossTest, TheBossComesOnlyOnceTheWaveIsGoneAndSomethingWasHit) {
    StartPlaying();
    RunFor(1);
    ASSERT_FALSE(G().Enemies().empty());
    EXPECT_FALSE(G().BossMode());
    // Nothing hit yet: an empty field alone calls no boss.
    G().GetWave().ClearWaiting();
    // The objects are destroyed directly, not damaged, so that clearing the field records no hit.
    // ResetDamage then drops whatever the first second of play may have recorded.
    for (Enemy* enemy : std::vector<Enemy*>(G().Enemies())) engine.Destroy(&enemy->gameObject());
    G().GetWave().ResetDamage();
    RunFor(0.5);
    EXPECT_FALSE(G().BossMode());
    // The field is as empty as before, so the boss can only be due to this damage.
    G().GetWave().AddDamage(1);
    RunFor(0.5);
    ASSERT_TRUE(G().BossMode());
    ASSERT_EQ(G().Enemies().size(), 1u);
    EXPECT_TRUE(G().Enemies()[0]->isBoss);
}

TEST_F(BossTest, AfterTheLastWaveEnemyDiesTheBossArrivesWithTheWorldsComplexityLessTheCheat) {
    StartScene([](ProfileData& p) {
        p.introPassed = true;
        // Takes 40 % off the boss: a complexity of 1000 would give a boss of 600 health.
        p.bossCheat = 0.4f;
    });
    RunFor(1);
    const double complexity = G().GetWave().Complexity();
    ASSERT_GT(complexity, 0);
    G().GetWave().AddDamage(1);  // the fleet has hit the wave
    DestroyTheWave();
    RunFor(0.5);
    ASSERT_TRUE(G().BossMode());
    ASSERT_EQ(G().Enemies().size(), 1u);
    EXPECT_TRUE(G().Enemies()[0]->isBoss);
    EXPECT_NEAR(G().Enemies()[0]->health, complexity * (1 - 0.4f), 1e-6 * complexity);
    // Its countdown started in full and runs with the frames since.
    EXPECT_GT(G().GetWave().BossMaxTime(), 0);
    EXPECT_LT(G().GetWave().BossTime(), G().GetWave().BossMaxTime());
    // The half second run above includes the boss's arrival, so less than that can be gone from
    // its clock.
    EXPECT_GT(G().GetWave().BossTime(), G().GetWave().BossMaxTime() - 0.5f);
}

// Lost fights weaken the next boss of the world by a fifth of its health each, down to a fifth;
// a kill restores full health for the next world.
TEST_F(BossTest, LostFightsWeakenTheNextBossAndAKillRestoresIt) {
    StartPlaying();
    RunFor(1);
    struct Step { int losses; float cheat; };
    // The reduction grows by 0.2 with each loss and stops at 0.8, so the fifth loss changes
    // nothing more.
    const Step steps[] = {{0, 0}, {1, 0.2f}, {4, 0.8f}, {5, 0.8f}};
    int lost = 0;
    for (const Step& step : steps) {
        // The count carries over from step to step, because the fight at the end of each step is
        // lost too. Traced: the first step leaves 1 loss, the second leaves 2, the third adds two
        // here to reach 4 and leaves 5, which is what the last step asks for.
        for (; lost < step.losses; ++lost) {
            Enemy& boss = CallTheBoss();
            RunOutTheBossClock();
            EXPECT_FALSE(G().BossMode());
            // Just the address is compared; the boss may no longer exist after the loss, so
            // nothing is read through the reference.
            EXPECT_TRUE(std::find(G().Enemies().begin(), G().Enemies().end(), &boss) == G().Enemies().end());
            EXPECT_TRUE(Profile::Data().canBossRetry);
            EXPECT_EQ(Profile::Data().world, 1);
            // Part of the new wave may already be on the field, so it is enough that one of the
            // two lists is filled.
            EXPECT_FALSE(G().GetWave().Waiting().empty() && G().Enemies().empty()) << "the same world starts over with a wave";
        }
        EXPECT_FLOAT_EQ(Profile::Data().bossCheat, step.cheat) << step.losses << " losses";
        const double complexity = G().GetWave().Complexity();
        Enemy& boss = CallTheBoss();
        EXPECT_NEAR(boss.health, complexity * (1 - step.cheat), 1e-6 * complexity) << step.losses << " losses";
        // The arrival of the boss takes the retry offer back, and losing this fight makes it
        // again.
        EXPECT_FALSE(Profile::Data().canBossRetry);
        RunOutTheBossClock();
        ++lost;
    }
    CallTheBoss();
    KillTheBoss();
    EXPECT_EQ(Profile::Data().bossCheat, 0);
    EXPECT_FALSE(Profile::Data().canBossRetry);
}

TEST_F(BossTest, TheCountdownStandsStillWhileAPopupIsOpenOrAnEnemyIsFrozen) {
    StartPlaying();
    RunFor(1);
    CallTheBoss();
    AddPopup("Hold");
    ASSERT_TRUE(engine::ui::Panels::Instance().OpenPopup("Hold"));
    float before = G().GetWave().BossTime();
    RunFor(1);
    // Exact equality is right here: a stopped clock is not touched at all, so no rounding can come
    // in.
    EXPECT_EQ(G().GetWave().BossTime(), before);
    engine::ui::Panels::Instance().ClosePopup();
    RunFor(0.5);
    EXPECT_LT(G().GetWave().BossTime(), before);
    Profile::Data().abilityProgress[EntityId::Freeze] = 1;  // Freeze is running
    // One frame lets the game notice the ability before the reference time is read; otherwise the
    // clock could still move once after it.
    Frames(1);
    before = G().GetWave().BossTime();
    RunFor(1);
    EXPECT_EQ(G().GetWave().BossTime(), before);
    EXPECT_EQ(G().World().bossTimeSliderFill->color, G().World().timerFrozen);
}

// A boss at zero health when the clock runs out was killed, not lost.
TEST_F(BossTest, AKillInTheLastFrameIsAKillAndMovesToTheNextWorldWithAChest) {
    StartPlaying();
    RunFor(1);
    Enemy& boss = CallTheBoss();
    // Less than a frame is left, so the clock runs out in the same frame that handles the death,
    // and the kill has to win.
    G().GetWave().SetBossTime(0.001f);
    boss.Damage(boss.health);
    Frames(1);
    EXPECT_FALSE(Profile::Data().canBossRetry);
    EXPECT_EQ(Profile::Data().world, 2);
    EXPECT_EQ(WorldsAnnounced(), std::vector<std::int32_t>{2});
    EXPECT_EQ(Profile::Data().chests.size(), 1u);
    EXPECT_FALSE(G().BossMode());
}

TEST_F(BossTest, RetryBringsTheBossAtOnceAndRemovesTheWaveWithoutPayingForIt) {
    StartPlaying();
    RunFor(1);
    CallTheBoss();
    // The lost fight makes the retry offer and starts a new wave, which is what the retry has to
    // clear away.
    RunOutTheBossClock();
    RunFor(1);
    ASSERT_TRUE(Profile::Data().canBossRetry);
    ASSERT_FALSE(G().Enemies().empty());
    // Read right before the retry, so gold paid for removing the wave would show in the
    // comparison.
    const double gold = Profile::Data()[EntityId::Gold];
    G().RetryBoss();
    Frames(1);
    EXPECT_EQ(Profile::Data()[EntityId::Gold], gold);
    ASSERT_EQ(G().Enemies().size(), 1u);
    EXPECT_TRUE(G().Enemies()[0]->isBoss);
    EXPECT_TRUE(G().GetWave().Waiting().empty());
    EXPECT_FALSE(Profile::Data().canBossRetry);
}

// Beating the last boss of a planet warps behind the curtain to the next one; the second
// planet also asks for a rating.
TEST_F(BossTest, TheLastBossOfAPlanetWarpsToTheNextPlanet) {
    std::int32_t perPlanet = 0;
    StartScene([&perPlanet](ProfileData& p) {
        // The configured value is read inside the callback and passed out by reference, because
        // the profile set up here and the checks below both need it.
        perPlanet = Config::Data().worldsInSegment;
        p.introPassed = true;
        p.world = perPlanet;
        p.planetsDiscovered = 1;
    });
    RunFor(1);
    CallTheBoss();
    KillTheBoss();
    // With 10 worlds to a planet this would be world 10 to 11 and planets 1 to 2. The profile
    // moves on within the frame of the kill, while the announcement waits for the warp.
    EXPECT_EQ(Profile::Data().world, perPlanet + 1);
    EXPECT_EQ(Profile::Data().planetsDiscovered, 2);
    EXPECT_TRUE(WorldsAnnounced().empty()) << "the new world starts behind the curtain";
    ASSERT_TRUE(RunUntil([&] { return G().Warping(); }, 3)) << "after the mentor's speech";
    // The closing curtain catches pointer input during the warp. It has to let go once the splash
    // is open, as checked below, or the splash could not be clicked.
    EXPECT_TRUE(G().World().curtain->raycastTarget);
    ASSERT_TRUE(RunUntil([&] { return !WorldsAnnounced().empty(); }, 3.5));
    EXPECT_EQ(WorldsAnnounced(), std::vector<std::int32_t>{perPlanet + 1});
    EXPECT_NEAR(G().World().curtain->color.a, 1, 0.05);
    const engine::GameObject* open = engine::ui::Panels::Instance().CurrentPopup();
    ASSERT_NE(open, nullptr);
    EXPECT_EQ(open->name(), "NewPlanetSplash");
    EXPECT_FALSE(G().World().curtain->raycastTarget);
    // The rating is looked for among the pending alerts because the planet splash is still open
    // and holds the queue.
    bool rate = false;
    for (const Alert& a : G().Alerts().Pending()) rate = rate || a.type == AlertType::RateGame;
    EXPECT_TRUE(rate);
    EXPECT_TRUE(RunUntil([&] { return !G().Warping(); }, 1.2));
}

TEST_F(BossTest, PrestigeClearsTheFieldWithoutGoldAndStartsTheFirstWorld) {
    StartScene([](ProfileData& p) {
        p.introPassed = true;
        p.world = 40;
    });
    RunFor(1);
    // Checked references turn false when their object is destroyed, so they can be tested after
    // the reset, where raw pointers would dangle. The ships get a second of play so that bullets
    // may be in flight when prestige begins.
    const std::vector<engine::Ref<Ship>> fleet{PlaceShip(3, {0, -4, 0}), PlaceShip(3, {2, -4, 0})};
    RunFor(1);
    const std::vector<engine::Ref<Enemy>> wave(G().Enemies().begin(), G().Enemies().end());
    ASSERT_FALSE(wave.empty());
    // Must be the same after the reset: enemies removed by prestige are not counted as kills.
    const double kills = Profile::Data().statistics.Get(EntityId::EnemyKilled, 0);
    G().DoPrestige();
    ASSERT_TRUE(RunUntil([&] { return G().Warping(); }, 0.5));
    EXPECT_EQ(Profile::Data().world, 40) << "the reset waits behind the closed curtain";
    ASSERT_TRUE(RunUntil([&] { return Profile::Data().world == 1; }, 3.5));
    Frames(1);
    for (const auto& ship : fleet) EXPECT_FALSE(ship);
    for (const auto& enemy : wave) EXPECT_FALSE(enemy);
    EXPECT_EQ(Profile::Data().world, 1);
    EXPECT_EQ(Profile::Data()[EntityId::Gold], 0);
    EXPECT_EQ(Profile::Data().statistics.Get(EntityId::EnemyKilled, 0), kills);
    EXPECT_EQ(WorldsAnnounced(), std::vector<std::int32_t>{1});
    // The cache still lists bullets that are done, so the list need not be empty; an entry that is
    // not marked destroyed is one still in play.
    for (const auto& [path, list] : G().GetCombat().Bullets().cache)
        for (const auto& entry : list) EXPECT_TRUE(entry->destroyed) << "a bullet still flies: " << path;
    EXPECT_TRUE(RunUntil([&] { return !G().Warping(); }, 2.2));
}

}  // namespace
}  // namespace nf::test
