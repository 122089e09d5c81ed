/*
 * Pins down the numbers and names of the entity ids and the ways to convert between them. The
 * first tests fix each number and check that the list of all ids has no gaps but the known ones.
 * The next take ids to text and back, including numbers that no id has and text that must be
 * refused. The last ones cover the two converters, where the custom one gives all weapons a shared
 * name.
 */
#include "values/EntityId.h"

#include <gtest/gtest.h>

#include <set>
#include <sstream>

namespace nf {
namespace {

// The numbers are written out as literals, so inserting or reordering an id in the enum fails here
// instead of quietly shifting those after it.
TEST(EntityId, FixedNumbers) {
    EXPECT_EQ(ToInt(EntityId::None), 0);
    EXPECT_EQ(ToInt(EntityId::Gold), 1);
    EXPECT_EQ(ToInt(EntityId::Gem), 2);
    EXPECT_EQ(ToInt(EntityId::Exp), 3);
    EXPECT_EQ(ToInt(EntityId::Time), 4);
    EXPECT_EQ(ToInt(EntityId::Part), 5);
    EXPECT_EQ(ToInt(EntityId::EnemyKilled), 6);
    EXPECT_EQ(ToInt(EntityId::BossKilled), 7);
    EXPECT_EQ(ToInt(EntityId::ShotInitiated), 8);
    EXPECT_EQ(ToInt(EntityId::LightGun), 9);
    EXPECT_EQ(ToInt(EntityId::Bomb), 10);
    EXPECT_EQ(ToInt(EntityId::MachineGun), 11);
    EXPECT_EQ(ToInt(EntityId::Missle), 12);
    EXPECT_EQ(ToInt(EntityId::Flamethrower), 13);
    EXPECT_EQ(ToInt(EntityId::Blaster), 14);
    EXPECT_EQ(ToInt(EntityId::GarbageCollector), 15);
    EXPECT_EQ(ToInt(EntityId::MergeRecycler), 16);
    EXPECT_EQ(ToInt(EntityId::Engineering), 17);
    // The numbering jumps from 17 to 20; 18 and 19 belong to no id, and later tests use them as
    // unassigned examples.
    EXPECT_EQ(ToInt(EntityId::SkillPoint), 20);
    EXPECT_EQ(ToInt(EntityId::Team1), 21);
    // Team1 to Team15 take 21 to 35, so team n has the number n + 20.
    EXPECT_EQ(ToInt(EntityId::Team15), 35);
    EXPECT_EQ(ToInt(EntityId::ForceConstruct), 36);
    EXPECT_EQ(ToInt(EntityId::ForceEnemyDamage), 37);
    EXPECT_EQ(ToInt(EntityId::ForceEnemyGold), 38);
    EXPECT_EQ(ToInt(EntityId::ForceBossGold), 39);
    EXPECT_EQ(ToInt(EntityId::ForceBossGems), 40);
    EXPECT_EQ(ToInt(EntityId::ForceBossPart), 41);
    EXPECT_EQ(ToInt(EntityId::ForceBossDamage), 42);
    EXPECT_EQ(ToInt(EntityId::ForceAbilityDamage), 43);
    EXPECT_EQ(ToInt(EntityId::ForceAbilitySpeed), 44);
    EXPECT_EQ(ToInt(EntityId::ForcePursuitTime), 45);
    EXPECT_EQ(ToInt(EntityId::ForceSkillPoints), 46);
    EXPECT_EQ(ToInt(EntityId::ForceExperience), 47);
    EXPECT_EQ(ToInt(EntityId::ForceLevelChest), 48);
    EXPECT_EQ(ToInt(EntityId::ForceOfflineIncome), 49);
    EXPECT_EQ(ToInt(EntityId::ForceCrit), 50);
    EXPECT_EQ(ToInt(EntityId::Enforce), 51);
    EXPECT_EQ(ToInt(EntityId::Enemy), 52);
    EXPECT_EQ(ToInt(EntityId::Boss), 53);
    EXPECT_EQ(ToInt(EntityId::FreeChest), 54);
    EXPECT_EQ(ToInt(EntityId::Prestige), 55);
    EXPECT_EQ(ToInt(EntityId::PlayerLevel), 56);
    EXPECT_EQ(ToInt(EntityId::WorldsOpened), 57);
    EXPECT_EQ(ToInt(EntityId::TeamUpgrade), 58);
    EXPECT_EQ(ToInt(EntityId::WeaponUpgrade), 59);
    EXPECT_EQ(ToInt(EntityId::Merge), 60);
    EXPECT_EQ(ToInt(EntityId::BuyPortSlot), 61);
    EXPECT_EQ(ToInt(EntityId::BuildShip), 62);
    EXPECT_EQ(ToInt(EntityId::Weapon5), 63);
    EXPECT_EQ(ToInt(EntityId::Freeze), 64);
    EXPECT_EQ(ToInt(EntityId::Rage), 65);
    EXPECT_EQ(ToInt(EntityId::Drones), 66);
    EXPECT_EQ(ToInt(EntityId::Starport), 67);
}

TEST(EntityId, AllIdsAreTheAssignedNumbers) {
    auto all = AllEntityIds();
    // 0 to 67 is 68 numbers, less the unassigned 18 and 19.
    ASSERT_EQ(all.size(), 66u);
    // A set drops duplicates. The loop below finds 66 different numbers and the list has 66
    // entries, so no id is repeated and none lies outside 0 to 67.
    std::set<int> numbers;
    for (EntityId id : all) numbers.insert(ToInt(id));
    for (int n = 0; n <= 67; ++n) EXPECT_EQ(numbers.contains(n), n != 18 && n != 19) << n;
    // EntityFromInt takes a number that has no id without complaint; IsDefined is what tells the
    // two apart.
    EXPECT_FALSE(IsDefined(EntityFromInt(18)));
    EXPECT_FALSE(IsDefined(EntityFromInt(68)));
    EXPECT_TRUE(IsDefined(EntityId::Starport));
}

TEST(EntityId, NamesRoundTrip) {
    for (EntityId id : AllEntityIds()) {
        const std::string name = ToString(id);
        // Stops at an id without a name, because looking up an empty name cannot lead back to it.
        ASSERT_FALSE(name.empty());
        // Both readers must accept names. They differ on digits, as the test after this one shows.
        EXPECT_EQ(EntityFromName(name), id) << name;
        EXPECT_EQ(ParseEntityId(name), id) << name;
    }
    EXPECT_EQ(ToString(EntityId::Gold), "Gold");
    // This spelling is the one that counts: the lookup refuses "Missile".
    EXPECT_EQ(ToString(EntityId::Missle), "Missle");
    EXPECT_EQ(ToString(EntityId::Team12), "Team12");
    EXPECT_EQ(ToString(EntityId::ForceOfflineIncome), "ForceOfflineIncome");
    EXPECT_EQ(EntityName(EntityId::Starport), "Starport");
}

TEST(EntityId, UnassignedAndUnknown) {
    // For a number without an id, ToString falls back to its digits while EntityName gives an
    // empty text.
    EXPECT_EQ(ToString(EntityFromInt(18)), "18");
    EXPECT_EQ(EntityName(EntityFromInt(19)), "");
    EXPECT_EQ(EntityFromName("gold"), std::nullopt);  // case-sensitive
    EXPECT_EQ(EntityFromName("Missile"), std::nullopt);
    EXPECT_EQ(EntityFromName(""), std::nullopt);
    // EntityFromName knows names only, so digits are refused here although ParseEntityId accepts
    // them.
    EXPECT_EQ(EntityFromName("18"), std::nullopt);
    // Digits are turned into an id without asking whether the number is assigned, so negative ones
    // pass too.
    EXPECT_EQ(ParseEntityId("18"), EntityFromInt(18));
    EXPECT_EQ(ParseEntityId("1"), EntityId::Gold);
    EXPECT_EQ(ParseEntityId("-3"), EntityFromInt(-3));
    // The whole text has to be a number; a valid start is not enough.
    EXPECT_EQ(ParseEntityId("1x"), std::nullopt);
    EXPECT_EQ(ParseEntityId(""), std::nullopt);
    EXPECT_EQ(ParseEntityId("+"), std::nullopt);
    // Too large for a 32-bit int, whose limit is 2147483647, so it is refused rather than wrapped
    // to some other id.
    EXPECT_EQ(ParseEntityId("99999999999"), std::nullopt);
}

TEST(EntityId, TeamSkills) {
    EXPECT_EQ(TeamSkill(1), EntityId::Team1);
    EXPECT_EQ(TeamSkill(15), EntityId::Team15);
    // Teams count from 1 to 15. The numbers on either side give no value, not the ids that happen
    // to lie next to the team range.
    EXPECT_EQ(TeamSkill(0), std::nullopt);
    EXPECT_EQ(TeamSkill(16), std::nullopt);
}

TEST(EntityId, Stream) {
    std::ostringstream os;
    // Streaming gives the same text as ToString, digits for an unassigned number included.
    os << EntityId::Gem << ' ' << EntityFromInt(19);
    EXPECT_EQ(os.str(), "Gem 19");
}

TEST(EntityNameConverter, PlainNames) {
    EntityNameConverter c;
    EXPECT_EQ(c.Convert(EntityId::Gold), "Gold");
    EXPECT_EQ(c.Convert(EntityId::LightGun), "LightGun");
}

TEST(CustomEntityNameConverter, WeaponsArePartsIcons) {
    CustomEntityNameConverter c;
    for (EntityId w : {EntityId::LightGun, EntityId::Bomb, EntityId::MachineGun, EntityId::Missle,
                       EntityId::Flamethrower, EntityId::Blaster, EntityId::Enforce,
                       EntityId::Weapon5, EntityId::Freeze, EntityId::Rage, EntityId::Drones})
        EXPECT_EQ(c.Convert(w), "Part") << ToString(w);
    // Equals the number of ids in the loop above, so a weapon added to the converter has to be
    // added there as well.
    EXPECT_EQ(c.parts.size(), 11u);
    EXPECT_EQ(c.Convert(EntityId::Gold), "Gold");
    // Part gives "Part" because that is its own name, so the result alone does not tell a weapon
    // from a part.
    EXPECT_EQ(c.Convert(EntityId::Part), "Part");
    EXPECT_EQ(c.Convert(EntityId::SkillPoint), "SkillPoint");
    const EntityNameConverter& base = c;  // virtual dispatch
    EXPECT_EQ(base.Convert(EntityId::Rage), "Part");
}

}  // namespace
}  // namespace nf
