// Levels, unlocks, worlds, team multipliers, prices and firepower with the built-in balance.
#include <limits>
#include <stdexcept>

#include "ProfileFixture.h"

namespace nf::testing {
namespace {

// Checks the formulas of the profile against numbers worked out from the balance, without starting
// a host. A test sets levels, experience or ships on `profile`, or changes a field of `config`,
// and asks again, so an answer has to follow the present state of both. Several tests build on
// what their earlier lines have set, so the order of the statements matters. Exact comparison is
// used where the result is exact, and a tolerant one where decimal fractions leave rounding in a
// double.
class ProgressionTest : public ProfileFixture {};

TEST_F(ProgressionTest, LevelFollowsExperienceThresholds) {
    EXPECT_EQ(profile.GetExperienceLevel(1), 30000);
    EXPECT_EQ(profile.GetExperienceLevel(2), 90000);
    // GetExperienceLevel(n) is the experience at which level n ends, and that value already
    // belongs to the next level: 29999 gives 1, 30000 gives 2. Huge experience stops at level 999,
    // and NaN, which compares false with every threshold, must end there too.
    const std::pair<double, std::int32_t> cases[] = {
        {0, 1}, {29999, 1}, {30000, 2}, {89999.5, 2}, {90000, 3}, {1e300, 999},
        {std::numeric_limits<double>::quiet_NaN(), 999}};
    for (const auto& [exp, level] : cases) EXPECT_EQ(profile.GetLevel(exp), level) << exp;
}

// The level found last is kept while the experience grows inside its span: asked out of
// order, or after the balance changed its curve, the answer must still be the threshold's.
TEST_F(ProgressionTest, LevelIsRightInAnyOrderAndAfterTheCurveChanges) {
    // The order jumps down as well as up: 29999 comes right after 89999, so a level remembered
    // from the previous question would be too high if it were only ever raised.
    const std::pair<double, std::int32_t> asked[] = {{30000, 2}, {89999, 2}, {29999, 1}, {90000, 3},
                                                     {60000, 2}, {1e300, 999}, {0, 1}};
    for (const auto& [exp, level] : asked) EXPECT_EQ(profile.GetLevel(exp), level) << exp;

    EXPECT_EQ(profile.GetLevel(50000), 2);
    config.levelExp = Formula{.linearMultiplier = 10000};  // level n ends at 10000 n
    // Level 5 ends at 50000 on the new curve, so 50000 is already level 6, although the same
    // question gave 2 a moment ago.
    EXPECT_EQ(profile.GetLevel(50000), 6);
    EXPECT_EQ(profile.GetLevel(50001), 6);
    config.levelExp.linearMultiplier = 100000;
    // Level 1 now lasts until 100000. The experience is the same as in the question before, so
    // only a check against the present curve brings the level down from 6 to 1.
    EXPECT_EQ(profile.GetLevel(50001), 1);
}

TEST_F(ProgressionTest, WorldsGroupIntoPlanetsWhosePicturesWrap) {
    struct Case {
        std::int32_t world, planet;
        float progress;
        std::int32_t picture;
    };
    // Worlds count from 1 and five make a planet: world 7 is (7 - 1) / 5 + 1 = planet 2 with 1/5 =
    // 0.2 done. Pictures wrap after 60, so planet 61, reached at world 301, shows picture 1 again.
    const Case cases[] = {{1, 1, 0.0f, 1}, {5, 1, 0.8f, 1}, {6, 2, 0.0f, 2},
                          {7, 2, 0.2f, 2}, {300, 60, 0.8f, 60}, {301, 61, 0.0f, 1}};
    for (const Case& c : cases) {
        profile.world = c.world;
        EXPECT_EQ(profile.RealWorld(), c.planet) << c.world;
        EXPECT_FLOAT_EQ(profile.InWorldProgress(), c.progress) << c.world;
        EXPECT_EQ(profile.RealPlanetToShow(c.world), c.picture) << c.world;
    }
    EXPECT_EQ(profile.GetWorldComplexity(1), 2100);
}

TEST_F(ProgressionTest, ABalanceWithoutWorldsPerPlanetIsRefused) {
    config.worldsInSegment = 0;
    EXPECT_THROW(profile.RealWorld(), std::invalid_argument);
    EXPECT_THROW(profile.InWorldProgress(), std::invalid_argument);
    // The planet size is put back first, so that the exception below can only come from the
    // missing pictures.
    config.worldsInSegment = 5;
    config.planetThumbs = 0;
    EXPECT_THROW(profile.RealPlanetToShow(1), std::invalid_argument);
}

TEST_F(ProgressionTest, TeamSkillsAddTheirPercentPoints) {
    EXPECT_EQ(profile.GetTeamMultiplier(EntityId::ForceEnemyDamage), 1.0);
    profile.skillLevels.Set(EntityId::Team1, 3);
    // Points are summed and then divided by 100: Team1 at level 3 gives 30, hence 1 + 30/100. The
    // upgrade text below is the whole bonus at the next level, 40, not the 10 points gained.
    EXPECT_DOUBLE_EQ(profile.GetTeamMultiplier(EntityId::ForceEnemyDamage), 1.3);
    EXPECT_EQ(profile.GetTeamMultiplierText(EntityId::Team1), "+30%");
    EXPECT_EQ(profile.GetTeamUpgradeBonusText(EntityId::Team1), "+40%");

    // A skill at level 0 still counts with the offset of its formula. The 5 points are added to
    // the 30 of Team1, which gives 35 and a multiplier of 1.35, not 1.3 × 1.05.
    config.skills[1].bonus.Set(EntityId::ForceEnemyDamage, Formula{.offset = 5});  // Team2, level 0
    EXPECT_DOUBLE_EQ(profile.GetTeamUpgradeBonus(EntityId::ForceEnemyDamage), 35);
    EXPECT_DOUBLE_EQ(profile.GetTeamMultiplier(EntityId::ForceEnemyDamage), 1.35);
    EXPECT_EQ(profile.GetTeamMultiplier(EntityId::Gold), 1.0) << "no skill raises it";

    profile.skillLevels.Set(EntityId::Team14, 2);
    EXPECT_EQ(profile.GetCritProbability(), 25.0f);
    // GetTeamMultiplier takes the entity being raised, so Gold merely gives 1 there. The text
    // functions take the skill itself, and an entity that is no skill is an error.
    EXPECT_THROW(profile.GetTeamMultiplierText(EntityId::Gold), std::out_of_range);
}

TEST_F(ProgressionTest, WeaponUpgradeCostsGoldAndOwnParts) {
    using Price = Resources;
    profile.weaponLevels.Set(EntityId::Missle, 2);
    // The parentheses round each Price keep the commas inside its braces from splitting the
    // arguments of the macro.
    EXPECT_EQ(profile.GetWeaponUpdatePrice(EntityId::LightGun), (Price{{EntityId::Gold, 750}, {EntityId::LightGun, 3}}));
    EXPECT_EQ(profile.GetWeaponUpdatePrice(EntityId::Missle), (Price{{EntityId::Gold, 1575}, {EntityId::Missle, 7}}));
    EXPECT_EQ(profile.GetWeaponUpdatePrice(EntityId::Enforce), (Price{{EntityId::Gold, 600}, {EntityId::Enforce, 3}}))
        << "not owned: the price of level 1";

    config.weapons[0].priceEntity = EntityId::LightGun;
    // With the weapon's own parts as the currency, both halves of the price name the same entity.
    // The 3 parts remain alone and the 750 is not added to them.
    EXPECT_EQ(profile.GetWeaponUpdatePrice(EntityId::LightGun), (Price{{EntityId::LightGun, 3}}));
    EXPECT_THROW(profile.GetWeaponUpdatePrice(EntityId::Gold), std::out_of_range);
}

TEST_F(ProgressionTest, AWeaponIsAvailableWhenUnlockedAndItsPredecessorOwned) {
    EXPECT_TRUE(profile.IsWeaponAvailable(EntityId::LightGun)) << "first of the list";
    EXPECT_TRUE(profile.IsWeaponAvailable(EntityId::Gold)) << "not a weapon";
    EXPECT_FALSE(profile.IsWeaponAvailable(EntityId::Missle)) << "locked below level 2";
    profile.levelReached = 2;
    EXPECT_TRUE(profile.IsWeaponAvailable(EntityId::Missle));
    EXPECT_FALSE(profile.IsWeaponAvailable(EntityId::Bomb)) << "Missle is not owned";
    // An entry with level 0 counts as not owned, so Missle becomes unavailable again although its
    // unlock level is still reached.
    profile.weaponLevels.Set(EntityId::LightGun, 0);
    EXPECT_FALSE(profile.IsWeaponAvailable(EntityId::Missle));
}

TEST_F(ProgressionTest, EarningPriceIsNotRounded) {
    // No level is set yet, which counts as 0. The price grows by a tenth per level, so level 2
    // costs 0.1 × 1.1² = 0.121; rounding to whole gold would make both free.
    EXPECT_DOUBLE_EQ(profile.GetEarningUpdatePrice(EntityId::Engineering).Get(EntityId::Gold), 0.1);
    profile.earningLevels.Set(EntityId::Engineering, 2);
    EXPECT_DOUBLE_EQ(profile.GetEarningUpdatePrice(EntityId::Engineering).Get(EntityId::Gold), 0.121);
    EXPECT_THROW(profile.GetEarningUpdatePrice(EntityId::Gold), std::out_of_range);
}

TEST_F(ProgressionTest, FirepowerCountsOwnedShipWeaponsOnly) {
    const ProfileData::ShipData ship{.level = 3, .position = {}};
    EXPECT_EQ(ship.TimeForce(profile), 8) << "LightGun 1 at force 2^3; Bomb is an ability";
    profile.weaponLevels.Set(EntityId::Missle, 2);  // 0.3 × 2·(8·2)
    EXPECT_DOUBLE_EQ(ship.TimeForce(profile), 8 + 9.6);
    // The assignment replaces the whole map, so LightGun is gone as well, and Missle at level 0
    // adds nothing.
    profile.weaponLevels = {{EntityId::Missle, 0}};
    EXPECT_EQ(ship.TimeForce(profile), 0);

    profile.weaponLevels = {{EntityId::LightGun, 1}};
    profile.UpdateShips(Fleet({3, 1}));
    // The fleet's force is the sum over its ships: 2^3 + 2^1 = 10 with LightGun at level 1.
    EXPECT_EQ(profile.TimeForce(), 10);
}

TEST_F(ProgressionTest, ShipPriceGrowsWithShipsBoughtOfItsLevel) {
    const ProfileData::ShipData ship{.level = 1, .position = {}};
    EXPECT_EQ(ship.Price(profile), (Resources{{EntityId::Gold, 2200}}));
    profile.shipsBought.Set(1, 2);
    profile.UpdateShips(Fleet({1, 1, 1}));
    // The growth follows the 2 in shipsBought, not the three ships in the fleet: 2200 × 1.1² =
    // 2662. The small tail is what 1.1 held as a float leaves once the sum is done in double.
    EXPECT_DOUBLE_EQ(ship.Price(profile).Get(EntityId::Gold), 2662.0001153945936);
}

TEST_F(ProgressionTest, FleetQueriesAndTheConstructor) {
    EXPECT_EQ(profile.MaxShipLevel(), 0);
    EXPECT_FALSE(profile.IsShipAvailable(1));
    profile.UpdateShips(Fleet({2, 5, 3}));
    EXPECT_EQ(profile.MaxShipLevel(), 5);
    EXPECT_TRUE(profile.IsShipAvailable(5));
    EXPECT_FALSE(profile.IsShipAvailable(6));
    EXPECT_EQ(profile.MaxShipsOnScreen(), 20);

    EXPECT_EQ(profile.ConstructorTime(), 10.0f);
    profile.skillLevels.Set(EntityId::Team13, 5);
    // Level 5 speeds the work up by half, and the time is divided by that factor, not reduced by
    // half: about 6.67 instead of 10.
    EXPECT_EQ(profile.ConstructorTime(), 10.0f / 1.5f);

    EXPECT_EQ(profile.GenerateNextId(), 0);
    EXPECT_EQ(profile.GenerateNextId(), 1);
    // The number is handed out first and raised afterwards, so the stored value is the next free
    // id.
    EXPECT_EQ(profile._seq, 2);
}

TEST_F(ProgressionTest, UnlockLevelsLockEntities) {
    // The unlock level itself is already open: Starport is locked at 3 and free at 4.
    const std::tuple<EntityId, std::int32_t, bool> cases[] = {
        {EntityId::Starport, 3, true}, {EntityId::Starport, 4, false},
        {EntityId::LightGun, 1, false}, {EntityId::Drones, 8, true}, {EntityId::Drones, 9, false}};
    for (const auto& [entity, level, locked] : cases) {
        profile.levelReached = level;
        EXPECT_EQ(profile.IsEntityLocked(entity), locked) << ToString(entity) << " at " << level;
    }
}

TEST_F(ProgressionTest, LevelThingsGiveUnlockedEntitiesLevelOneAndKeepHigherLevels) {
    // Only the experience is given here: 30000 makes level 2, which unlocks Missle. Enforce must
    // not even get an entry with level 0.
    profile.AddResources({{EntityId::Exp, 30000}});
    clock->Set(kStart);
    profile.lastSpacePortArrival = kStart - 100;  // the star port timer still runs
    profile.ActualizeLevelThings();
    EXPECT_EQ(profile.GetWeaponLevel(EntityId::Missle), 1);
    EXPECT_FALSE(profile.weaponLevels.Contains(EntityId::Enforce));
    EXPECT_TRUE(profile.starPortProducts.empty());

    profile.weaponLevels.Set(EntityId::Missle, 5);
    profile.AddResources({{EntityId::Exp, 240000}});  // 270000: level 4
    // An arrival at time 0 lies so far back that the star port timer has run out by kStart. The
    // call then fills the products and moves the arrival to the present time.
    profile.lastSpacePortArrival = 0;
    profile.ActualizeLevelThings();
    EXPECT_EQ(profile.GetWeaponLevel(EntityId::Missle), 5);
    EXPECT_EQ(profile.weaponLevels.Get(EntityId::Starport), 1);
    EXPECT_EQ(profile.GetWeaponLevel(EntityId::Flamethrower), 1);
    EXPECT_FALSE(profile.starPortProducts.empty()) << "the timer had run out";
    EXPECT_EQ(profile.lastSpacePortArrival, kStart);
}

}  // namespace
}  // namespace nf::testing
