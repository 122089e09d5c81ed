/*
 * Checks the playing field: its bounds, the supply of enemies from the waiting list, targeting,
 * the gold for a kill, and what a pause stops. The tests start a normal game, let frames bring
 * enemies in, then move or damage them directly and compare the lists and the profile.
 */
#include <gtest/gtest.h>

#include "SceneFixture.h"

namespace nf::test {
namespace {

class FieldTest : public SceneTest {};

TEST_F(FieldTest, BoundsSplitTheScreenIntoAFleetPartBelowTheEnemies) {
    StartPlaying();
    const FieldBox& player = G().Field().Player();
    const FieldBox& enemy = G().Field().Enemy();
    EXPECT_LT(player.minX, player.maxX);
    EXPECT_LT(player.minY, player.maxY);
    EXPECT_LT(player.maxY, enemy.minY);
    EXPECT_FLOAT_EQ(G().Field().PlayerOuter().minX, player.minX - 1.5f);
    EXPECT_FLOAT_EQ(G().Field().EnemyOuter().maxY, enemy.maxY + 1.5f);
    // Far outside on x and y, the point lands on the right and bottom edges, and its z of 7
    // becomes 0.
    const engine::Vec3 clamped = G().CorrectPlayerPosition({100, -100, 7});
    EXPECT_EQ(clamped, engine::Vec3(player.maxX, player.minY, 0));
}

TEST_F(FieldTest, AtMostThreeEnemiesAreAliveAndTheFourthComesAfterADeath) {
    StartPlaying();
    // With fewer than four enemies in the wave there would be no replacement to wait for.
    ASSERT_GE(G().GetWave().Waiting().size() + G().Enemies().size(), 4u);
    RunFor(0.2);
    EXPECT_GE(G().Enemies().size(), 1u);
    EXPECT_LE(G().Enemies().size(), 3u);
    RunFor(2);
    EXPECT_EQ(G().Enemies().size(), 3u);
    const std::size_t waiting = G().GetWave().Waiting().size();
    G().Enemies().front()->Damage(1e18);
    // No frame has run since the hit, so a dead enemy leaves the list inside Damage itself.
    EXPECT_EQ(G().Enemies().size(), 2u);
    RunFor(0.25);
    EXPECT_EQ(G().Enemies().size(), 3u);
    EXPECT_EQ(G().GetWave().Waiting().size(), waiting - 1);
}

TEST_F(FieldTest, ClosestEnemyIsByHorizontalDistanceOnly) {
    StartPlaying();
    RunFor(1);
    ASSERT_EQ(G().Enemies().size(), 3u);
    Enemy* high = G().Enemies()[0];
    Enemy* side = G().Enemies()[1];
    // Seen from x = 0 the sideways distances are 0.2, 1 and 3. The first enemy is 54 units higher
    // up, so full distance would pick the second.
    high->transform().SetPosition({0.2f, 50, 0});
    side->transform().SetPosition({1.0f, -4, 0});
    G().Enemies()[2]->transform().SetPosition({-3, -4, 0});
    EXPECT_EQ(G().GetClosestEnemy({0, -4, 0}), high);
}

TEST_F(FieldTest, AKilledEnemyPaysGoldOnceEvenWhenHitAgainInTheSameFrame) {
    StartPlaying();
    RunFor(0.3);
    ASSERT_FALSE(G().Enemies().empty());
    Enemy* enemy = G().Enemies().front();
    const double before = Profile::Data()[EntityId::Gold];
    enemy->Damage(1e18);
    const double paid = Profile::Data()[EntityId::Gold] - before;
    EXPECT_GT(paid, 0);
    // The second hit reports no damage dealt and pays nothing, although the object is still there
    // in this frame.
    EXPECT_EQ(enemy->Damage(10), 0);
    EXPECT_EQ(Profile::Data()[EntityId::Gold] - before, paid);
}

TEST_F(FieldTest, PauseFreezesPlayButTheLastUpdateStampKeepsMoving) {
    StartPlaying();
    PlaceShip(1, {0, G().Field().Player().minY + 1, 0});
    RunFor(1);
    ASSERT_FALSE(G().Enemies().empty());
    // An open popup pauses the game.
    engine::GameObject* popup = engine.CreateUIObject("TestPopup", engine.Find("Canvas"));
    engine::ui::Panels::Instance().RegisterPopup(popup);
    ASSERT_TRUE(engine::ui::Panels::Instance().OpenPopup("TestPopup"));
    ASSERT_TRUE(G().Paused());
    const engine::Vec3 enemyAt = G().Enemies().front()->transform().position();
    const float constructor = G().GetFleet().BuildElapsed();
    const std::size_t alive = G().Enemies().size(), waiting = G().GetWave().Waiting().size();
    const double stamp = Profile::Data().lastTimeUpdate;
    RunFor(2);
    EXPECT_EQ(G().Enemies().front()->transform().position(), enemyAt);
    EXPECT_EQ(G().GetFleet().BuildElapsed(), constructor);
    // The sum is compared because an enemy moving from the waiting list to the field leaves it
    // unchanged; a death would not.
    EXPECT_EQ(G().Enemies().size() + G().GetWave().Waiting().size(), alive + waiting);
    // Nearly the full two seconds must show in the stamp, even though the game is paused.
    EXPECT_GT(Profile::Data().lastTimeUpdate, stamp + 1.9);
}

}  // namespace
}  // namespace nf::test
