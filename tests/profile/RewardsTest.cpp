// Chests, statistics, quests, the unpacking of generic parts and prestige.
#include <stdexcept>

#include "ProfileFixture.h"

namespace nf::testing {
namespace {

// Checks how chests, statistics, quests, generic parts and prestige change a profile, mostly by
// setting its fields, making one call and reading the fields back. Offers made to the player
// arrive in the fixture's rewards list and notifications in its messages list, so the order and
// number of both can be checked. Content that depends on chance is either compared after seeding
// the generator or held to bounds that suit any draw. Chest, quest and unpacking tests share one
// helper that sums the weapon parts in a table.
class RewardsTest : public ProfileFixture {
protected:
    // The weapon-part entries of a table, and their sum.
    static double WeaponParts(const Resources& table, std::size_t* kinds = nullptr) {
        double sum = 0;
        std::size_t count = 0;
        for (const auto& [id, amount] : table) {
            // Whatever is not named here counts as a weapon part, a generic Part too. Tests that
            // need the parts to be unpacked therefore check separately that Part is gone.
            if (id == EntityId::Gold || id == EntityId::Gem || id == EntityId::SkillPoint) continue;
            sum += amount;
            ++count;
        }
        if (kinds) *kinds = count;
        return sum;
    }
};

TEST_F(RewardsTest, TheFirstChestHasItsFixedContent) {
    // The fraction is there to be cut: the time of the chest is stored in whole seconds, so
    // lastTimeFreeChest below is kStart and not kStart + 0.75.
    clock->Set(kStart + 0.75);
    profile.GetFreeChest();
    ASSERT_EQ(profile.chests.size(), 1u);
    const Chest& chest = profile.chests[0];
    EXPECT_EQ(chest.type, ChestType::Free);
    EXPECT_EQ(chest.content.Get(EntityId::Gold), 7000);
    EXPECT_EQ(chest.content.Get(EntityId::Gem), 5);
    EXPECT_EQ(chest.content.Get(EntityId::SkillPoint), 10);
    std::size_t kinds = 0;
    const double parts = WeaponParts(chest.content, &kinds);
    EXPECT_EQ(kinds, 1u);
    // These two are the weapons open at the starting level, and the first chest puts its parts
    // into one of them.
    EXPECT_TRUE(chest.content.Contains(EntityId::LightGun) || chest.content.Contains(EntityId::Bomb));
    EXPECT_TRUE(parts == 7 || parts == 8) << parts;
    EXPECT_EQ(profile.chestNumber, 1);
    EXPECT_EQ(profile.lastTimeFreeChest, kStart);
}

TEST_F(RewardsTest, FreeChestIsDueAfterItsPeriod) {
    EXPECT_TRUE(profile.IsFreeChestDue()) << "a new profile gets one at once";
    // Cancelling restarts the period without adding a chest or raising the chest number, so the
    // next chest is still number 0.
    profile.CancelFreeChest();
    EXPECT_TRUE(profile.chests.empty());
    EXPECT_EQ(profile.chestNumber, 0);
    // Elapsed seconds, whether a chest is due, seconds left. The elapsed time is cut to whole
    // seconds, so 1799.5 leaves 1800 - 1799 = 1. At exactly 1800 nothing is left and yet no chest
    // is due; it takes 1801, where the count has gone to -1.
    const std::tuple<double, bool, std::int64_t> cases[] = {
        {0, false, 1800}, {1799.5, false, 1}, {1800, false, 0}, {1801, true, -1}};  // whole seconds
    for (const auto& [elapsed, due, left] : cases) {
        clock->Set(kStart + elapsed);
        EXPECT_EQ(profile.IsFreeChestDue(), due) << elapsed;
        EXPECT_EQ(profile.FreeChestSecondsLeft(), left) << elapsed;
    }
}

TEST_F(RewardsTest, NextChestTakesTheSecondCardOfAShuffledDeck) {
    config.chestDeck = {ChestType::Light, ChestType::Huge, ChestType::Epic};
    for (std::uint64_t seed : {1u, 2u, 3u, 4u, 5u, 6u}) {
        engine::SeedCurrentRandom(seed);
        // Makes the same shuffle the profile is about to make, then seeds again so that
        // GetNextChest starts from the same state. This holds only while the deck shuffle is the
        // first random draw in GetNextChest; a draw put before it would break the match.
        const ChestType expected = GameUtils::Randomize(config.chestDeck)[1];
        engine::SeedCurrentRandom(seed);
        profile.GetNextChest();
        EXPECT_EQ(profile.chests.back().type, expected) << seed;
    }
    EXPECT_EQ(profile.chestNumber, 6);
    // The shuffle works on a copy; the deck in the configuration keeps its order for later chests.
    EXPECT_EQ(config.chestDeck, (std::vector<ChestType>{ChestType::Light, ChestType::Huge, ChestType::Epic}));
    EXPECT_EQ(profile.chests[1].content.Get(EntityId::Gold), 8750) << "chest number 1: 7000·1.25";
}

TEST_F(RewardsTest, AChestDeckOfOneCardIsRefusedWithoutAddingAChest) {
    config.chestDeck = {ChestType::Light};
    // The card taken is the one at index 1, which a deck of one does not have. The throw has to
    // come before the chest is added and counted, as the two checks below show.
    EXPECT_THROW(profile.GetNextChest(), std::logic_error);
    EXPECT_TRUE(profile.chests.empty());
    EXPECT_EQ(profile.chestNumber, 0);
}

TEST_F(RewardsTest, StatisticsCountForLifetimeAndQuests) {
    for (int i = 0; i < 3; ++i) profile.RegisterStatistics(EntityId::Merge, 1);
    EXPECT_EQ(profile.statistics.Get(EntityId::Merge), 3);
    EXPECT_EQ(profile.questStatistics.Get(EntityId::Merge), 3);
    profile.RegisterStatistics(EntityId::Prestige, 2);  // no quest for it
    EXPECT_EQ(profile.questStatistics.Get(EntityId::Prestige), 2);

    config.quests[0].absolute = true;  // Merge
    // For an absolute quest the amount is the new value and not an addition: the lifetime count
    // goes from 3 to 40, not 43, and the quest counter stays at 3.
    profile.RegisterStatistics(EntityId::Merge, 40);
    EXPECT_EQ(profile.statistics.Get(EntityId::Merge), 40);
    EXPECT_EQ(profile.questStatistics.Get(EntityId::Merge), 3);
}

TEST_F(RewardsTest, QuestTargetsGrowWithTheirLevel) {
    struct Case {
        EntityId quest;
        std::int32_t level;
        double counted;
        bool completed;
        std::int32_t progress;
    };
    // The target is the base times the level: Merge asks for 10 and then 20, Boss for 5 and then
    // 10. Progress is a percentage cut to a whole number, so Bomb at 11 of 12 gives 91, and it is
    // not capped, so Merge at 14 of 10 gives 140.
    const Case cases[] = {
        {EntityId::Merge, 1, 14, true, 140}, {EntityId::Merge, 2, 4, false, 20},
        {EntityId::Boss, 2, 5, false, 50},   {EntityId::Boss, 1, 5, true, 100},
        {EntityId::Bomb, 1, 11, false, 91},  {EntityId::Bomb, 1, 12, true, 100},
    };
    for (const Case& c : cases) {
        profile.questLevels.Set(c.quest, c.level);
        profile.questStatistics.Set(c.quest, c.counted);
        EXPECT_EQ(profile.IsQuestCompleted(c.quest), c.completed) << ToString(c.quest) << c.level;
        EXPECT_EQ(profile.QuestProgress(c.quest), c.progress) << ToString(c.quest) << c.level;
    }
    // A quest whose level was never set counts as level 1.
    EXPECT_EQ(profile.GetQuestLevel(EntityId::Enemy), 1);
    // Gold has no quest in the configuration, and asking about it throws instead of answering
    // false.
    EXPECT_THROW(profile.IsQuestCompleted(EntityId::Gold), std::out_of_range);
}

TEST_F(RewardsTest, RewardingAQuestPaysItsLevelAndCarriesTheSurplus) {
    // Merge asks for 10 at level 1, so the claim takes 10 from the counter and leaves 4. Level 2
    // asks for 20, which makes those 4 a progress of 20 percent. The lifetime count is not
    // touched.
    profile.RegisterStatistics(EntityId::Merge, 14);
    profile.RewardQuest(EntityId::Merge);
    EXPECT_EQ(profile.questStatistics.Get(EntityId::Merge), 4);
    EXPECT_EQ(profile.statistics.Get(EntityId::Merge), 14);
    EXPECT_EQ(profile.GetQuestLevel(EntityId::Merge), 2);
    EXPECT_EQ(profile.QuestProgress(EntityId::Merge), 20);

    ASSERT_EQ(rewards.size(), 1u);
    EXPECT_EQ(rewards[0].titleKey, "ui.reward");
    EXPECT_TRUE(rewards[0].canMultiply);
    EXPECT_EQ(rewards[0].reward.Get(EntityId::Gold), 1500);
    // The generic parts are turned into parts of real weapons before the offer is shown.
    EXPECT_FALSE(rewards[0].reward.Contains(EntityId::Part));
    EXPECT_EQ(WeaponParts(rewards[0].reward), 8) << "5·1.5 = 7.5 rounds to 8";

    profile.RewardQuest(EntityId::Merge);
    EXPECT_EQ(rewards.size(), 1u) << "not completed: nothing happens";
    EXPECT_EQ(profile.GetQuestLevel(EntityId::Merge), 2);
}

// The reward is handed on only after the claim is counted, so a save made by the receiver
// cannot hold the reward owed next to a quest that is still claimable.
TEST_F(RewardsTest, AQuestRewardIsHandedOnAfterTheClaimIsCounted) {
    // Neither start value can pass the checks at the end, so a hook that is never called fails the
    // test.
    std::int32_t levelSeen = 0;
    double counterSeen = -1;
    // Install hands back the hooks that were in place. Taking them out, changing one and
    // installing them again keeps the others working.
    ProfileHooks hooks = ProfileHost::Install({});
    hooks.showReward = [&](const RewardOffer&) {
        levelSeen = profile.GetQuestLevel(EntityId::Merge);
        counterSeen = profile.questStatistics.Get(EntityId::Merge);
    };
    ProfileHost::Install(std::move(hooks));
    profile.RegisterStatistics(EntityId::Merge, 14);
    profile.RewardQuest(EntityId::Merge);
    EXPECT_EQ(levelSeen, 2);
    EXPECT_EQ(counterSeen, 4);
}

TEST_F(RewardsTest, OwedRewardsKeepTheirIdsAndSettleOnce) {
    RewardOffer first{{{EntityId::Gold, 10}}, "ui.offlineIncome", true};
    RewardOffer second{{{EntityId::Gem, 2}}};
    // The id is written back into the argument, which is why the offers are named variables and
    // not temporaries.
    profile.OweReward(first);
    profile.OweReward(second);
    EXPECT_EQ(first.id, 1);
    EXPECT_EQ(second.id, 2);

    // Carries the id of the first offer, so it takes that offer's place at index 0 and the list
    // stays at two.
    RewardOffer multiplied{{{EntityId::Gold, 50}}, "ui.reward", false, first.id};
    profile.OweReward(multiplied);  // the same offer: replaced in place, not owed twice
    ASSERT_EQ(profile.owedRewards.size(), 2u);
    EXPECT_EQ(profile.owedRewards[0], multiplied);

    EXPECT_TRUE(profile.SettleReward(first.id));
    // A second settling finds nothing and returns false, which lets a caller pay out only on true.
    // Id 0 belongs to no owed offer.
    EXPECT_FALSE(profile.SettleReward(first.id));
    EXPECT_FALSE(profile.SettleReward(0));
    ASSERT_EQ(profile.owedRewards.size(), 1u);
    RewardOffer third{{{EntityId::Gem, 1}}};
    profile.OweReward(third);
    EXPECT_EQ(third.id, 3) << "never the id of an offer still owed";
}

TEST_F(RewardsTest, AnAbsoluteQuestKeepsItsCounter) {
    config.quests[2].absolute = true;  // Boss, target 5 at level 1
    profile.RegisterStatistics(EntityId::Boss, 6);
    profile.RewardQuest(EntityId::Boss);
    EXPECT_EQ(rewards.size(), 1u);
    // The claim subtracts nothing here: 6 stays 6. As the value for an absolute quest lives in the
    // lifetime statistics, completion is judged by it, and 6 falls short of the 10 that level 2
    // asks for.
    EXPECT_EQ(profile.statistics.Get(EntityId::Boss), 6);
    EXPECT_EQ(profile.GetQuestLevel(EntityId::Boss), 2);
    EXPECT_FALSE(profile.IsQuestCompleted(EntityId::Boss)) << "level 2 asks for 10";
}

TEST_F(RewardsTest, PartsAreSplitOverUpToThreeUnlockedWeapons) {
    for (std::int32_t levelReached : {1, 9}) {
        profile.levelReached = levelReached;
        for (std::uint64_t seed = 0; seed < 40; ++seed) {
            engine::SeedCurrentRandom(seed);
            // The 7.9 parts are cut to 7 before the split, and the shares must add up to exactly
            // that for each seed.
            const Resources result = profile.UnpackRandomContent({{EntityId::Gold, 1000}, {EntityId::Part, 7.9}});
            EXPECT_EQ(result.Get(EntityId::Gold), 1000);
            EXPECT_FALSE(result.Contains(EntityId::Part));
            std::size_t kinds = 0;
            EXPECT_EQ(WeaponParts(result, &kinds), 7) << seed;
            // At level 1 two weapons are open, which is fewer than the limit of three; at level 9
            // the limit itself applies.
            EXPECT_LE(kinds, levelReached == 1 ? 2u : 3u);
            for (const auto& [id, amount] : result) {
                EXPECT_FALSE(profile.IsEntityLocked(id)) << ToString(id);
                // A share may be 0: a chosen weapon can be listed without getting a part.
                EXPECT_GE(amount, 0) << ToString(id);
            }
        }
    }
}

TEST_F(RewardsTest, ASingleReceiverIsSetToTheWholeAmount) {
    config.entityUnlockLevel.Set(EntityId::Bomb, 5);  // LightGun is the only open weapon
    // The share replaces the entry already in the table: LightGun ends at 7, not 107. Hence a
    // table without any parts still gains a LightGun entry of 0, as the next check shows.
    const Resources result = profile.UnpackRandomContent({{EntityId::LightGun, 100}, {EntityId::Part, 7}});
    EXPECT_EQ(result, (Resources{{EntityId::LightGun, 7}}));
    EXPECT_EQ(profile.UnpackRandomContent({{EntityId::Gem, 1}}), (Resources{{EntityId::Gem, 1}, {EntityId::LightGun, 0}}));
}

TEST_F(RewardsTest, WithoutAnOpenWeaponThePartsStayGeneric) {
    // Ten weapons that open at level 2, with the profile still at level 1, leave no receiver. The
    // table then comes back unchanged, so the parts are not lost.
    config.entityUnlockLevel = {{EntityId::LightGun, 2}, {EntityId::Bomb, 2}, {EntityId::Missle, 2},
                                {EntityId::Enforce, 2},  {EntityId::Freeze, 2}, {EntityId::Rage, 2},
                                {EntityId::Drones, 2},   {EntityId::Flamethrower, 2},
                                {EntityId::Blaster, 2},  {EntityId::Weapon5, 2}};
    const Resources prev{{EntityId::Gold, 10}, {EntityId::Part, 7}};
    EXPECT_EQ(profile.UnpackRandomContent(prev), prev);
}

TEST_F(RewardsTest, PrestigeOpensEveryTenWorldsLater) {
    // The first prestige needs world 100, and one already made moves that to 110. The limit itself
    // is enough: 99 fails and 100 passes.
    const std::tuple<double, std::int32_t, bool> cases[] = {{0, 99, false}, {0, 100, true}, {1, 109, false}, {1, 110, true}};
    for (const auto& [made, world, available] : cases) {
        profile.statistics.Set(EntityId::Prestige, made);
        profile.world = world;
        EXPECT_EQ(profile.IsPrestigeAvailable(), available) << made << " " << world;
    }
    // Three points per world: 120 gives 360 and 7 gives 21. Level 1 of Team7 lifts the 300 points
    // of world 100 to 330.
    const std::tuple<std::int32_t, std::int32_t, std::int32_t> points[] = {{120, 0, 360}, {100, 1, 330}, {7, 0, 21}};
    for (const auto& [world, team7, expected] : points) {
        profile.world = world;
        profile.skillLevels.Set(EntityId::Team7, team7);
        EXPECT_EQ(profile.SkillPointsForPrestige(), expected) << world;
    }
}

TEST_F(RewardsTest, PrestigeResetsTheRunAndKeepsTheRest) {
    profile.world = 120;
    profile.levelReached = 8;
    profile.chestNumber = 9;
    profile.constructorLevel = 6;
    profile.shipsBought.Set(4, 3);
    profile.UpdateShips(Fleet({4, 5}));
    profile.weaponLevels = {{EntityId::LightGun, 9}, {EntityId::Missle, 4}, {EntityId::Bomb, 2}};
    profile.skillLevels.Set(EntityId::Team1, 3);
    profile.chests.push_back(Chest{});
    profile.moneyBoost.level = 2;
    // The 5 skill points owned here survive and world 120 adds 3 × 120 = 360, hence the 365 below.
    // Gold and the weapon parts go to 0, while Gem, generic Part and Exp stay.
    profile.AddResources({{EntityId::Gold, 5e6}, {EntityId::SkillPoint, 5}, {EntityId::Missle, 12},
                          {EntityId::Gem, 40}, {EntityId::Part, 3}, {EntityId::Exp, 800000}});
    // Drops the notifications of the setup, so the positions and the count checked below belong to
    // the prestige alone.
    messages.clear();

    profile.MakePrestige();

    EXPECT_EQ(profile[EntityId::Gold], 0);
    EXPECT_EQ(profile[EntityId::SkillPoint], 365);
    EXPECT_EQ(profile[EntityId::Missle], 0);
    EXPECT_EQ(profile.world, 1);
    EXPECT_EQ(profile.weaponLevels, (HashTable<EntityId, std::int32_t>{{EntityId::LightGun, 1}}));
    // Back to 1 and not to the 0 of a new profile, so the next chest is not treated as the first
    // one again.
    EXPECT_EQ(profile.chestNumber, 1);
    EXPECT_EQ(profile.constructorLevel, 1);
    EXPECT_TRUE(profile.shipsBought.empty());
    EXPECT_TRUE(profile.ships.empty());
    EXPECT_EQ(profile.statistics.Get(EntityId::Prestige), 1);
    EXPECT_EQ(profile.PrestigeAvailableWorld(), 110);

    EXPECT_EQ(profile[EntityId::Gem], 40);
    EXPECT_EQ(profile[EntityId::Part], 3);
    EXPECT_EQ(profile[EntityId::Exp], 800000);
    EXPECT_EQ(profile.levelReached, 8);
    EXPECT_EQ(profile.skillLevels.Get(EntityId::Team1), 3);
    EXPECT_EQ(profile.chests.size(), 1u);
    EXPECT_EQ(profile.moneyBoost.level, 2);

    ASSERT_GE(messages.size(), 4u);
    EXPECT_EQ(messages[1], std::make_pair(ProfileMessage::EntityUpdate, std::optional<EntityId>(EntityId::Gold)));
    EXPECT_EQ(messages[3], std::make_pair(ProfileMessage::EntityUpdate, std::optional<EntityId>(EntityId::SkillPoint)));
    // One update for Gold, one for SkillPoint and one for each configured weapon, whether or not
    // the player had parts of it.
    EXPECT_EQ(Count(ProfileMessage::EntityUpdate), 2u + config.weapons.size());
}

}  // namespace
}  // namespace nf::testing
