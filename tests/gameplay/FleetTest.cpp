/*
 * Covers the life of ships and their bullets: launching, dragging, merging, the constructor that
 * builds ships, the saved copy of the fleet, and the damage and experience of hits. Ships are
 * placed directly and moved through simulated pointer input or by setting their position, then
 * frames run so that merging, hints and firing can react. Ships left alone drift, so tests about
 * exact distances set the positions again right before the frame that counts. Config and profile
 * values are changed in place to reach cases that ordinary play would take long to reach.
 */
#include <gtest/gtest.h>

#include "SceneFixture.h"
#include "gameplay/Bullet.h"
#include "gameplay/Enemy.h"
#include "gameplay/Weapons.h"
#include "platform/render/SpriteRenderer.h"

namespace nf::test {
namespace {

class FleetTest : public SceneTest {
protected:
    // Two ships of `level` `gap` units apart, side by side, held by a finger on the first.
    engine::Vec3 Centre() const { return {0, Gameplay::Instance()->Field().Player().Centre().y, 0}; }
    // Adds each comparison as 0 or 1.
    int ShipsOfLevel(int level) {
        int n = 0;
        for (Ship* s : G().GetShips()) n += s->level == level;
        return n;
    }
};

// A launcher releases onto the field it was joined to, and one joined to none releases nothing.
TEST_F(FleetTest, AMainShipLaunchesOnlyOntoTheFieldItWasJoinedTo) {
    StartPlaying();
    const std::size_t before = G().GetShipsCount();
    engine::GameObject* loose = engine.CreateObject("LooseLauncher");
    loose->AddComponent<MainShip>();
    // The launcher releases its ship when frames run, not when the component is added, so both
    // halves of the test need this step.
    Frames(1);
    EXPECT_EQ(G().GetShipsCount(), before);
    engine::GameObject* joined = engine.CreateObject("Launcher");
    joined->AddComponent<MainShip>()->JoinField(G());
    Frames(1);
    ASSERT_EQ(G().GetShipsCount(), before + 1);
    // New ships go to the end of the list, so the last one is the one just launched.
    EXPECT_EQ(G().GetShips().back()->level, 1);
}

// Units are held by checked handles: one destroyed by a path the controller never hears of
// (its object simply goes) leaves the fleet and the wave by itself, and nothing counts, aims
// at or drifts from it afterwards.
TEST_F(FleetTest, AUnitDestroyedBehindTheControllersBackLeavesItsList) {
    StartPlaying();
    RunFor(1);
    ASSERT_GE(G().Enemies().size(), 2u);
    Ship* kept = PlaceShip(2, Centre());
    Ship* gone = PlaceShip(2, Centre() + engine::Vec3{1, 0, 0});
    Enemy* target = G().GetClosestEnemy(kept->transform().position());
    ASSERT_NE(target, nullptr);
    const std::size_t enemies = G().Enemies().size();
    // Neither RemoveShip nor Damage is called, so the controller gets no notice of either loss.
    engine.Destroy(&gone->gameObject());
    engine.Destroy(&target->gameObject());
    Frames(1);
    EXPECT_EQ(G().GetShips(), std::vector<Ship*>{kept});
    // One ship is left, so the destroyed one must have given its slot back.
    EXPECT_EQ(G().FresShipsSlots(), G().GetMaxSlots() - 1);
    EXPECT_EQ(G().Enemies().size(), enemies - 1);
    Enemy* next = G().GetClosestEnemy(kept->transform().position());
    EXPECT_NE(next, nullptr);
    // Only the address of the old target is used here; its object is already gone.
    EXPECT_NE(next, target);
}

// A ship the field did not spawn has no controller to ask: it stays where it was put and
// never fires, whatever the field does.
TEST_F(FleetTest, AShipTheFieldDidNotSpawnStandsStill) {
    StartPlaying();
    RunFor(1);
    // Made straight from the template and not through SpawnShip, so it is never joined to the
    // field.
    engine::GameObject* stray = engine.Instantiate(GameAssets::LoadTemplate("2", "Ships\\"), nullptr);
    ASSERT_NE(stray, nullptr);
    stray->transform().SetPosition({0, 0, 0});
    RunFor(1);
    EXPECT_EQ(stray->transform().position(), (engine::Vec3{0, 0, 0}));
    EXPECT_EQ(G().GetShipsCount(), 0u);
}

TEST_F(FleetTest, DraggedShipMergesBelowTwoUnitsAndNotAtTwo) {
    StartPlaying();
    // The dragged ship comes first, so it looks for a partner before the partner drifts.
    Ship* moved = PlaceShip(3, Centre() + engine::Vec3{-3, 0, 0});
    Ship* still = PlaceShip(3, Centre());
    // The last argument keeps the finger down, so the drag goes on until the pointer is released
    // further down.
    DragTo(*moved, Centre() + engine::Vec3{-2.5f, 0, 0}, false);
    ASSERT_TRUE(moved->Dragging());
    // The free ship may have drifted in the frames before, so it is put back to make the distance
    // exactly 2.
    still->transform().SetPosition(Centre());
    moved->transform().SetPosition(Centre() + engine::Vec3{-2.0f, 0, 0});
    Frames(1);
    EXPECT_FALSE(moved->Merging());
    still->transform().SetPosition(Centre());
    // At 1.99 apart the pair merges, while at 2.0 it did not: the limit itself is out of reach.
    moved->transform().SetPosition(Centre() + engine::Vec3{-1.99f, 0, 0});
    Frames(1);
    EXPECT_TRUE(moved->Merging());
    EXPECT_TRUE(still->Merging());
    input.InjectPointerUp(0, ScreenOf(moved->transform().position()));
    RunFor(0.5);
    // The merge uses up both ships of level 3 and leaves one of level 4.
    EXPECT_EQ(ShipsOfLevel(3), 0);
    EXPECT_EQ(ShipsOfLevel(4), 1);
}

TEST_F(FleetTest, DraggingOntoAShipThroughTheInputMerges) {
    StartPlaying();
    Ship* still = PlaceShip(2, Centre());
    Ship* moved = PlaceShip(2, Centre() + engine::Vec3{-3, 0, 0});
    bool announced = false;
    auto listener = Rx::Subscribe(MessageId::ShipMerged, [&](const std::any&) { announced = true; });
    // Without the last argument the drag also lets go, so this runs the whole gesture from press
    // to release.
    DragTo(*moved, still->transform().position());
    RunFor(0.5);
    EXPECT_TRUE(announced);
    ASSERT_EQ(G().GetShips().size(), 1u);
    EXPECT_EQ(G().GetShips()[0]->level, 3);
    EXPECT_EQ(Profile::Data().ships.size(), 1u);
    // The callback writes to a local variable, so it must be gone before the test returns.
    Rx::Unsubscribe(listener);
}

TEST_F(FleetTest, MergePartnerIsTheFirstInFleetOrder) {
    StartPlaying();
    Ship* first = PlaceShip(1, Centre() + engine::Vec3{1.2f, 0, 0});
    Ship* second = PlaceShip(1, Centre() + engine::Vec3{-1.2f, 0, 0});
    Ship* dragged = PlaceShip(1, Centre() + engine::Vec3{0, -3, 0});
    DragTo(*dragged, Centre() + engine::Vec3{0, -2.5f, 0}, false);
    // Hold both partners within reach and put the dragged ship between them.
    first->transform().SetPosition(Centre() + engine::Vec3{1.2f, 0, 0});
    // The second ship is nearer, at 1.0 against 1.2, and both are within the reach of 2. That the
    // first is still chosen shows that the order in the fleet decides, not the distance.
    second->transform().SetPosition(Centre() + engine::Vec3{-1.0f, 0, 0});
    dragged->transform().SetPosition(Centre());
    Frames(1);
    EXPECT_TRUE(dragged->Merging());
    EXPECT_TRUE(first->Merging());
    EXPECT_FALSE(second->Merging());
}

TEST_F(FleetTest, TwoShipsOfTheTopLevelNeverMergeYetCountAsMergeable) {
    StartPlaying();
    const int top = Config::Data().maxShipLevel;
    Ship* a = PlaceShip(top, Centre());
    Ship* b = PlaceShip(top, Centre() + engine::Vec3{-3, 0, 0});
    DragTo(*b, a->transform().position(), false);
    // Half a unit apart is well within reach, so the top level is the one thing that can prevent
    // the merge.
    b->transform().SetPosition(a->transform().position() + engine::Vec3{-0.5f, 0, 0});
    Frames(2);
    EXPECT_FALSE(b->Merging());
    // This query looks for equal levels without regard to the top one, so it answers true for a
    // pair that cannot merge.
    EXPECT_TRUE(G().HaveSomethingToMerge());
}

TEST_F(FleetTest, WhileAShipIsDraggedOnlyTheShipsItCanMergeWithAreHinted) {
    StartPlaying();
    const int top = Config::Data().maxShipLevel;
    Ship* dragged = PlaceShip(2, Centre() + engine::Vec3{0, -3, 0});
    Ship* partner = PlaceShip(2, Centre() + engine::Vec3{3, 0, 0});
    Ship* other = PlaceShip(3, Centre() + engine::Vec3{-3, 0, 0});
    Ship* topA = PlaceShip(top, Centre() + engine::Vec3{3, 3, 0});
    Ship* topB = PlaceShip(top, Centre() + engine::Vec3{-3, 3, 0});
    Frames(1);
    for (Ship* s : {dragged, partner, other, topA, topB}) EXPECT_FALSE(s->MergeHinted()) << "no drag, no hint";
    const engine::SpriteRenderer* body = partner->gameObject().GetComponentInChildren<engine::SpriteRenderer>(true);
    ASSERT_NE(body, nullptr);
    // The untinted colour is kept as the reference for both the tint and its full return after the
    // drag.
    const engine::Color normal = body->color;

    DragTo(*dragged, Centre() + engine::Vec3{0, -2.5f, 0}, false);
    Frames(1);
    EXPECT_TRUE(partner->MergeHinted());
    EXPECT_LT(body->color.r, normal.r - 0.1f) << "the partner is tinted";
    EXPECT_FALSE(dragged->MergeHinted()) << "not the held ship itself";
    EXPECT_FALSE(other->MergeHinted()) << "another level";
    EXPECT_FALSE(topA->MergeHinted());
    input.InjectPointerUp(0, ScreenOf(dragged->transform().position()));
    Frames(1);
    EXPECT_FALSE(partner->MergeHinted()) << "the hint ends with the drag";
    EXPECT_EQ(body->color.r, normal.r);

    // Two ships of equal level, one of them held: the same setup that gave a hint at level 2 must
    // give none here.
    DragTo(*topB, Centre() + engine::Vec3{-2.5f, 3, 0}, false);
    Frames(1);
    EXPECT_FALSE(topA->MergeHinted()) << "ships of the top level never merge";
    input.InjectPointerUp(0, ScreenOf(topB->transform().position()));

    // The held ship leaves the fleet in the middle of its drag: its partner's hint ends at once.
    DragTo(*dragged, Centre() + engine::Vec3{0, -2.5f, 0}, false);
    Frames(1);
    ASSERT_TRUE(partner->MergeHinted());
    // The finger is still down at this point, so the hint cannot be ending because of a release.
    G().RemoveShip(dragged);
    Frames(1);
    EXPECT_FALSE(partner->MergeHinted()) << "no ship is held any more";
}

TEST_F(FleetTest, ATapMakesAHalfSecondWeaponFireOnTheNextFrame) {
    StartScene([](ProfileData& p) { p.introPassed = true; });
    // The config is changed as a copy and handed back through SetData, which reports whether it
    // was accepted.
    ConfigData config = Config::Data();
    // A frequency of 2 shots a second gives the half second between shots that the test needs.
    for (WeaponData& wd : config.weapons)
        if (wd.id == EntityId::LightGun) wd.freq = Formula{.offset = 2};
    ASSERT_TRUE(Config::SetData(config));
    RunFor(0.6);
    ASSERT_FALSE(G().Enemies().empty());
    Ship* ship = PlaceShip(1, Centre());
    Frames(1);  // Start: the clocks exist from here
    ASSERT_TRUE(ship->bulletProducers.Contains(EntityId::LightGun));
    // With the clock set back to zero no shot is due on the next frame by itself, so the extra
    // bullet must come from the tap.
    ship->bulletProducers[EntityId::LightGun].time = 0;
    // Entries are kept by template path, so this counts bullets of this weapon alone; the number
    // is compared with the one after the tap.
    const std::size_t before = G().GetCombat().Bullets().Entries("Ships\\Bullets\\LightGun").size();
    bool forced = false;
    auto listener = Rx::Subscribe(MessageId::ShipForcedFire, [&](const std::any&) { forced = true; });
    Tap(*ship);
    Frames(1);
    EXPECT_TRUE(forced);
    EXPECT_EQ(G().GetCombat().Bullets().Entries("Ships\\Bullets\\LightGun").size(), before + 1);
    Rx::Unsubscribe(listener);
}

TEST_F(FleetTest, ConstructorBlocking) {
    struct Case {
        const char* what;
        int maxOnScreen;
        std::vector<int> levels;
        int constructorLevel;
        bool upgrade, merge;
    };
    // The constructor is blocked when its next ship could lead to no merge. With one slot left and
    // levels 2 and 3 on the field, a new ship of level 1 would fill it without a partner, so an
    // upgrade is asked for; with levels 1 and 3 it would find one, so building goes on. A full
    // field asks for a merge if two levels match and for an upgrade if none do. Over the limit it
    // asks for neither.
    const Case cases[] = {
        {"room to spare", 5, {1, 2}, 1, false, false},
        {"one slot left, no ship of the constructor's level", 3, {2, 3}, 1, true, false},
        {"one slot left, a partner for the new ship", 3, {1, 3}, 1, false, false},
        {"full, something to merge", 3, {1, 1, 2}, 1, false, true},
        {"full, nothing to merge", 3, {1, 2, 3}, 1, true, false},
        {"over the limit", 2, {1, 2, 3}, 1, false, false},
    };
    StartPlaying();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Loops over a copy because RemoveShip takes the ship out of the list being read. The
        // field must be empty before each case.
        for (Ship* s : std::vector<Ship*>(G().GetShips())) G().RemoveShip(s);
        ConfigData config = Config::Data();
        config.maxShipsOnScreen = c.maxOnScreen;
        ASSERT_TRUE(Config::SetData(config));
        Profile::Data().constructorLevel = c.constructorLevel;
        for (int level : c.levels) PlaceShip(level, Centre());
        EXPECT_EQ(G().NeedUpgradeConstructor(), c.upgrade);
        EXPECT_EQ(G().NeedMerge(), c.merge);
        // The build clock shows the block: it keeps its exact value while blocked and grows within
        // two frames otherwise.
        const float before = G().GetFleet().BuildElapsed();
        Frames(2);
        if (c.upgrade || c.merge) {
            EXPECT_EQ(G().GetFleet().BuildElapsed(), before);
            EXPECT_TRUE(G().Constructor().locked->activeSelf());
            // The lock shows for both reasons, the upgrade mark just for the one it names.
            EXPECT_EQ(G().Constructor().upgradeMark->activeSelf(), c.upgrade);
        } else {
            EXPECT_GT(G().GetFleet().BuildElapsed(), before);
            EXPECT_FALSE(G().Constructor().locked->activeSelf());
        }
    }
}

TEST_F(FleetTest, TheConstructorReleasesAShipEachPeriod) {
    StartPlaying();
    const float period = G().MaxTime();
    ASSERT_GT(period, 0);
    // A little more than one period, so the first ship is out and the second is not yet due.
    RunFor(period + 0.1);
    ASSERT_EQ(G().GetShips().size(), 1u);
    EXPECT_EQ(G().GetShips()[0]->level, Profile::Data().constructorLevel);
}

// The profile's copy of the fleet is what a restart brings back, so it must match the field
// after every way a ship comes or changes, not only at the next change.
TEST_F(FleetTest, TheSavedFleetMatchesTheFieldAfterEveryChange) {
    // Reads the levels from the profile and the next lambda reads them from the field, both in
    // fleet order, so the two lists can be compared directly.
    auto saved = [] {
        std::vector<int> out;
        for (const ProfileData::ShipData& ship : Profile::Data().ships) out.push_back(ship.level);
        return out;
    };
    auto live = [this] {
        std::vector<int> out;
        for (const Ship* ship : G().GetShips()) out.push_back(ship->level);
        return out;
    };
    StartPlaying();
    G().ReleaseShip(1);
    // No frame runs between a change and its check, so the copy has to be updated within the call
    // itself.
    EXPECT_EQ(saved(), std::vector<int>{1}) << "a released ship";
    G().SpawnShip(2, Centre());
    EXPECT_EQ(saved(), (std::vector<int>{1, 2})) << "a spawned ship";
    Profile::Data().constructorLevel = 3;
    // Raising the constructor to level 3 lifts the ships below it, here from levels 1 and 2 to 3
    // and 3.
    G().UpdateConstructionPoint(3);
    EXPECT_EQ(live(), (std::vector<int>{3, 3}));
    EXPECT_EQ(saved(), live()) << "ships upgraded in place";
}

TEST_F(FleetTest, BulletsTakeTheClosestEnemyWhenTheirTargetDies) {
    StartPlaying();
    RunFor(1);
    ASSERT_EQ(G().Enemies().size(), 3u);
    Ship* ship = PlaceShip(1, Centre());
    Frames(1);
    Enemy* target = G().GetClosestEnemy(ship->transform().position());
    // Fired directly rather than by the ship's own clock, so the bullet and its target are known
    // before the target dies.
    G().FireBullet(*ship, ship->transform().position(), EntityId::LightGun);
    auto& entries = G().GetCombat().Bullets().Entries("Ships\\Bullets\\LightGun");
    ASSERT_FALSE(entries.empty());
    // The pool holds its objects by their cacheable base type, so the bullet's model is reached
    // through a cast, which gives null for another type.
    auto* bullet = dynamic_cast<Bullet*>(entries.back()->obj.get());
    ASSERT_NE(bullet, nullptr);
    ASSERT_EQ(bullet->Model()->targetEnemy.get(), target);
    target->Damage(1e18);
    RunFor(0.05);
    Enemy* next = bullet->Model()->targetEnemy.get();
    EXPECT_NE(next, nullptr);
    // The handle must hold another live enemy; the old target serves as an address to compare with
    // and is not read.
    EXPECT_NE(next, target);
}

// Homing bullets (no launch direction) whose target dies before they set off go back to their
// pool; after the pool is cleared (as prestige does) the next shot reuses that very instance.
TEST_F(FleetTest, AHomingBulletWhoseTargetDiesFirstReturnsToItsPool) {
    StartPlaying();
    Ship* ship = PlaceShip(1, Centre());
    const auto enemyInSight = [&] { return G().GetClosestEnemy(ship->transform().position()) != nullptr; };
    // Both weapons go through the same steps, each with its own pool, named by its path.
    for (EntityId weapon : {EntityId::Drones, EntityId::Weapon5}) {
        SCOPED_TRACE(ToString(weapon));
        // The kill in the previous round may have left the field short of enemies, so the test
        // waits until there is one to aim at.
        ASSERT_TRUE(RunUntil(enemyInSight, 10));
        const std::string path = "Ships\\Bullets\\" + ToString(weapon);
        G().FireBullet(*ship, ship->transform().position(), weapon);
        const auto& entries = G().GetCombat().Bullets().Entries(path);
        ASSERT_EQ(entries.size(), 1u);
        // The instance is remembered across Clear, to tell reuse from a new object at the end.
        Cacheable<BulletModel>* fired = entries[0]->obj.get();
        G().GetClosestEnemy(ship->transform().position())->Damage(1e18);
        RunFor(0.1);
        // Marked destroyed means back in the pool: the object still exists, and the shot after
        // Clear brings it out again.
        EXPECT_TRUE(entries[0]->destroyed);
        G().GetCombat().Bullets().Clear();
        ASSERT_TRUE(RunUntil(enemyInSight, 10));
        EXPECT_NO_THROW(G().FireBullet(*ship, ship->transform().position(), weapon));
        // The list still has a single entry after the second shot, so the pool did not add another
        // bullet beside the old one.
        ASSERT_EQ(entries.size(), 1u);
        EXPECT_EQ(entries[0]->obj.get(), fired);
        EXPECT_TRUE(fired->gameObject().activeSelf());
    }
}

// A hit earns one point of experience and the damage's share, added in that order, and the
// experience is announced once for the hit.
TEST_F(FleetTest, AHitRaisesTheExperienceOnceByItsPointAndTheDamagesShare) {
    StartPlaying();
    RunFor(1);
    ASSERT_FALSE(G().Enemies().empty());
    Ship* ship = PlaceShip(1, Centre());
    Frames(1);
    // With no weapon clocks the ship cannot fire by itself, and a second hit cannot blur the
    // count.
    ship->bulletProducers.Clear();  // only the shot fired here
    Enemy* enemy = G().GetClosestEnemy(ship->transform().position());
    ASSERT_NE(enemy, nullptr);
    // Enough health to survive the shot, so the drop from 1e6 is the damage dealt and no kill adds
    // to the result.
    enemy->health = 1e6;
    ProfileData& profile = Profile::Data();
    profile.skillLevels.Set(EntityId::Team8, 3);  // a multiplier whose product is not whole
    const double exp = profile[EntityId::Exp];
    int announced = 0;
    auto listener = Rx::Subscribe(MessageId::EntityUpdate, [&](const std::any& message) {
        // Updates for other entities add 0, so this counts the announcements of experience alone.
        announced += Rx::OptionalValue<EntityId>(MessageId::EntityUpdate, message) == EntityId::Exp;
    });
    G().FireBullet(*ship, ship->transform().position(), EntityId::LightGun);
    ASSERT_TRUE(RunUntil([&] { return enemy->health < 1e6; }, 5));
    const double dealt = 1e6 - enemy->health;
    EXPECT_EQ(announced, 1);
    // Exact equality on doubles depends on the order of the additions: 1 is added to the old value
    // first, then the share, just as the sum is evaluated here.
    EXPECT_EQ(profile[EntityId::Exp], exp + 1 + profile.GetTeamMultiplier(EntityId::ForceExperience) * dealt);
}

// Balance values are remembered from frame to frame; an upgrade bought in the middle of a
// fight must count from the very next shot and the very next hit.
TEST_F(FleetTest, AnUpgradeMidFightCountsFromTheNextShotAndHit) {
    StartPlaying();
    RunFor(1);
    ASSERT_FALSE(G().Enemies().empty());
    Ship* ship = PlaceShip(3, Centre());
    Frames(1);
    ProfileData& profile = Profile::Data();
    const std::int32_t gun = profile.weaponLevels[EntityId::LightGun];
    const double before = ship->BulletForce(EntityId::LightGun);
    // Asking again with nothing changed must give the same value, whether it is remembered or
    // calculated anew.
    EXPECT_EQ(ship->BulletForce(EntityId::LightGun), before);
    // Written straight into the profile, without a notice to the ship, so a remembered force has
    // to find out for itself that the level has changed.
    profile.weaponLevels[EntityId::LightGun] = gun + 5;
    RunFor(0.1);
    const double after = ship->BulletForce(EntityId::LightGun);
    EXPECT_GT(after, before);
    // The expected force is worked out from the config alone: the weapon's damage at its new level
    // times the factor for a ship of level 3.
    EXPECT_EQ(after, Calc(RequireWeapon(EntityId::LightGun).damage, gun + 5) * Config::Data().shipForceByShipLevel.Calculate(3));

    Enemy* enemy = G().Enemies().front();
    // So much health that the enemy outlives both hits; a dead one would report 0 damage.
    enemy->health = 1e300;
    const std::int32_t team = profile.skillLevels.Get(EntityId::Team1, 0);
    const double dealt = enemy->Damage(100);
    // A base hit of 100 gains 10 for each level of the skill, so level 0 deals 100 and level 2
    // deals 120.
    EXPECT_DOUBLE_EQ(dealt, 100 + 10 * team);
    profile.skillLevels.Set(EntityId::Team1, team + 2);
    EXPECT_DOUBLE_EQ(enemy->Damage(100), dealt + 20) << "each level of the skill adds 10 %";
}

}  // namespace
}  // namespace nf::test
