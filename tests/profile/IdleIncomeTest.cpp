// The bank, the money boost and the offline reward.
#include <limits>

#include "ProfileFixture.h"

namespace nf::testing {
namespace {

// The offline amounts below rest on a fleet with a firepower of 100, set in SetUp. Tests that need
// other figures replace the fleet first.
class IdleIncomeTest : public ProfileFixture {
protected:
    void SetUp() override {
        ProfileFixture::SetUp();
        // With this gun level a ship of level n counts 2^n, so levels 6, 5 and 2 give 100, and the
        // single ship of level 1 used further down gives 2.
        profile.UpdateShips(Fleet({6, 5, 2}));  // 64 + 32 + 4 with LightGun 1
    }

    // Adds up everything but Gold, SkillPoint and Gem. The total can thus be checked without
    // knowing which weapons the parts were turned into.
    static double WeaponParts(const Resources& table) {
        double sum = 0;
        for (const auto& [id, amount] : table)
            if (id != EntityId::Gold && id != EntityId::SkillPoint && id != EntityId::Gem) sum += amount;
        return sum;
    }
};

TEST_F(IdleIncomeTest, OfflineIncomePaysForTheCappedTimeAway) {
    ASSERT_EQ(profile.TimeForce(), 100);
    struct Case {
        double seconds, gold, skillPoints, gems, parts;
    };
    // An hour gives 18 skill points, one for 200 s, and 36 parts, one for 100 s. At 181 s these
    // would be 0.905 and 1.81, and 1 and 2 are expected, so fractions are not simply cut off.
    const Case cases[] = {{3600, 3600, 18, 2, 36}, {200, 200, 1, 0, 2}, {181, 181, 1, 0, 2}};
    for (const Case& c : cases)
        EXPECT_EQ(profile.OfflineIncome(c.seconds), (Resources{{EntityId::Gold, c.gold}, {EntityId::SkillPoint, c.skillPoints},
                                                               {EntityId::Gem, c.gems}, {EntityId::Part, c.parts}}))
            << c.seconds;

    // Together the two skills raise Gold by a tenth, from 3600 to 3960, and parts by half, from 36
    // to 54.
    profile.skillLevels.Set(EntityId::Team12, 1);
    profile.skillLevels.Set(EntityId::Team4, 5);
    const Resources boosted = profile.OfflineIncome(3600);
    EXPECT_EQ(boosted.Get(EntityId::Gold), 3960);
    EXPECT_EQ(boosted.Get(EntityId::Part), 54);
}

TEST_F(IdleIncomeTest, OnlyALongEnoughAbsencePays) {
    // The limit itself does not pay: 180 s gives nothing and 180.5 s does. The negative entry puts
    // the stamp 600 s in the future, as after the clock was set back.
    const std::pair<double, bool> cases[] = {{100, false}, {180, false}, {180.5, true}, {7200, true}, {-600, false}};
    for (const auto& [away, pays] : cases) {
        profile.lastTimeUpdate = kStart - away;
        EXPECT_EQ(profile.CheckOfflineIncome().has_value(), pays) << away;
        EXPECT_EQ(profile.lastTimeUpdate, kStart - away) << "the check leaves the stamp to the frame";
    }
    // A stamp of 0 means that no frame ever stamped the time, so it must not be taken for an
    // absence of decades.
    profile.lastTimeUpdate = 0;
    EXPECT_FALSE(profile.CheckOfflineIncome()) << "the game never ran";
}

TEST_F(IdleIncomeTest, TheOfflineRewardIsUnpackedAndCapped) {
    // Two hours away earn exactly what the 3600 s case above does, which shows the cap.
    profile.lastTimeUpdate = kStart - 7200;
    const std::optional<Resources> reward = profile.CheckOfflineIncome();
    ASSERT_TRUE(reward);
    EXPECT_EQ(reward->Get(EntityId::Gold), 3600);
    EXPECT_EQ(reward->Get(EntityId::SkillPoint), 18);
    EXPECT_EQ(reward->Get(EntityId::Gem), 2);
    // The check hands out weapon parts in place of the general Part entry, and their sum stays at
    // the 36 of the hour.
    EXPECT_FALSE(reward->Contains(EntityId::Part));
    EXPECT_EQ(WeaponParts(*reward), 36);

    profile.lastTimeUpdate = kStart - 200;
    EXPECT_TRUE(profile.CheckOfflineIncome()->Contains(EntityId::Gem)) << "zero entries are kept";
}

TEST_F(IdleIncomeTest, EveryFrameStampsTheTimeWithFractions) {
    // 0.375 is 3/8, which binary floating point holds exactly, so the stamp can be compared for
    // equality.
    clock->Set(kStart + 0.375);
    profile.StampLastTimeUpdate();
    EXPECT_EQ(profile.lastTimeUpdate, kStart + 0.375);
    EXPECT_FALSE(profile.CheckOfflineIncome());
}

// A purchase during a running period raises the level but leaves the end where it was. Level 1
// doubles the income and level 3 gives 2.5 times.
TEST_F(IdleIncomeTest, TheBoostStacksLevelsWithinOnePeriod) {
    BoostedMoneyIdle& boost = profile.moneyBoost;
    EXPECT_FALSE(boost.Active());
    EXPECT_EQ(boost.Multiplier(), 1);
    boost.Paid();
    EXPECT_EQ(boost.level, 1);
    EXPECT_EQ(boost.TimeLeft(), 3600);
    EXPECT_EQ(boost.Multiplier(), 2);
    // Buying again 100 s into the period shows that the end stays at 3600 s after the first
    // purchase and does not move to 3700.
    clock->Advance(100);
    boost.Paid();
    boost.Paid();
    EXPECT_EQ(boost.level, 3);
    EXPECT_EQ(boost.End(), kStart + 3600);
    EXPECT_EQ(boost.Multiplier(), 2.5);
    EXPECT_TRUE(boost.CanUpgrade());
    boost.Paid();
    boost.Paid();
    EXPECT_FALSE(boost.CanUpgrade()) << "five levels at most";

    // The end does not belong to the period: at exactly 3600 s the boost is already off. The level
    // is still 5, so activity has to be judged by the time and not by the level.
    clock->Set(kStart + 3600);
    EXPECT_FALSE(boost.Active());
    EXPECT_EQ(boost.Multiplier(), 1);
    EXPECT_TRUE(boost.CanUpgrade());
    EXPECT_EQ(boost.level, 5) << "kept until the next purchase";
    // The first purchase after the end starts over at level 1 with a full hour from now, hence the
    // end at 7200.
    boost.Paid();
    EXPECT_EQ(boost.level, 1);
    EXPECT_EQ(boost.End(), kStart + 7200);
}

TEST_F(IdleIncomeTest, IdleSourcesYieldOverTheirActivePart) {
    profile.UpdateShips(Fleet({1}));  // firepower 2
    EXPECT_EQ(profile.bank.Calculate(0, 10, profile.TimeForce()), (Resources{{EntityId::Gold, 20}}));
    EXPECT_EQ(profile.bank.End(), std::numeric_limits<double>::max());
    EXPECT_EQ(profile.Calculate(0, 10), (Resources{{EntityId::Gold, 20}}));

    profile.moneyBoost.Paid();  // active from kStart for an hour at level 1
    // The span from 0 to 10 lies long before the boost was bought, so nothing overlaps and the
    // result is empty.
    EXPECT_EQ(profile.moneyBoost.Calculate(0, 10, 2), Resources{});
    EXPECT_EQ(profile.moneyBoost.Calculate(kStart - 10, kStart + 10, 2), (Resources{{EntityId::Gold, 24}}));
    // The bank pays for the whole 20 s at firepower 2, which is 40. The boost adds 24 for the 10 s
    // after its purchase, making 64.
    EXPECT_EQ(profile.Calculate(kStart - 10, kStart + 10), (Resources{{EntityId::Gold, 64}}));

    const std::vector<const Idle*> idles = profile.Idles();
    ASSERT_EQ(idles.size(), 2u);
    EXPECT_EQ(idles[0]->VisualName(), "MainMoneyIdle");
    EXPECT_EQ(idles[1]->VisualName(), "BoostedMoneyIdle");
}

}  // namespace
}  // namespace nf::testing
