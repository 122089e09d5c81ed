// The star port's timer, offers and sales.
#include <set>

#include "ProfileFixture.h"

namespace nf::testing {
namespace {

// Checks how the star port counts down to a renewal, builds its offers and records a sale.
// ActualizeSpaceport turns the profile's progress into candidates, ships first, then weapon parts
// and skill points, gives each an id from a running counter and keeps four after a shuffle. The
// tests therefore set levels so that the candidates are few and known, or renew over many seeds
// and collect what turns up. Buying works on a slot passed in and does not need it to be on offer.
class StarPortTest : public ProfileFixture {
protected:
    // The pointer leads into the profile's own list, so it must be fetched again after each
    // renewal. It is null when the shuffle left the resource out.
    const PortSlotModel* OfferOf(EntityId resource) const {
        for (const PortSlotModel& slot : profile.starPortProducts)
            if (!slot.isShip && slot.resource == resource) return &slot;
        return nullptr;
    }
};

TEST_F(StarPortTest, TimerCountsDownWholeSeconds) {
    EXPECT_EQ(profile.SpaceportTimer(), 0) << "a new profile renews at once";
    // Seconds since the arrival and seconds left of 1800, cut to whole numbers: 0.25 leaves
    // 1799.75 and shows 1799. Below zero the result is held at 0, but an arrival 100 s in the
    // future is not limited and shows 1900.
    const std::pair<double, std::int32_t> cases[] = {{1799.5, 0}, {1000, 800}, {0.25, 1799}, {5000, 0}, {-100, 1900}};
    for (const auto& [ago, left] : cases) {
        profile.lastSpacePortArrival = kStart - ago;
        EXPECT_EQ(profile.SpaceportTimer(), left) << ago;
    }
}

TEST_F(StarPortTest, FewCandidatesAreAllOfferedWithTheirPrices) {
    clock->Set(kStart + 0.5);
    // Ships on offer run from the constructor level up to one below shipsReached, so 3 and 4 leave
    // level 3 alone. With two open weapons and the skill points that makes four candidates for
    // four slots, and the shuffle can drop none.
    profile.constructorLevel = 3;
    profile.shipsReached = 4;
    profile.world = 12;
    profile.UpdateShips(Fleet({3}));  // firepower 8
    profile.boughtPortSlots = {40, 41};
    profile.watchedSpaceport = true;
    profile.ActualizeSpaceport();

    ASSERT_EQ(profile.starPortProducts.size(), 4u) << "ship 3, LightGun, Bomb, skill points";
    std::set<std::int64_t> ids;
    for (const PortSlotModel& slot : profile.starPortProducts) ids.insert(slot.id);
    EXPECT_EQ(ids, (std::set<std::int64_t>{0, 1, 2, 3}));
    EXPECT_EQ(profile._seq, 4);

    const PortSlotModel* ship = nullptr;
    for (const PortSlotModel& slot : profile.starPortProducts)
        if (slot.isShip) ship = &slot;
    ASSERT_NE(ship, nullptr);
    EXPECT_EQ(ship->level, 3);
    EXPECT_EQ(ship->id, 0) << "ships are made first";
    EXPECT_NEAR(ship->price.Get(EntityId::Gold), 2662, 1e-4) << "firepower 8 asks less than the level's own price";

    ASSERT_NE(OfferOf(EntityId::LightGun), nullptr);
    // Prices are for the whole lot: 3 parts at 750 make 2250, and the 12 skill points below at
    // 15000 make 180000.
    EXPECT_EQ(OfferOf(EntityId::LightGun)->count, 3);
    EXPECT_EQ(OfferOf(EntityId::LightGun)->price, (Resources{{EntityId::Gold, 2250}}));
    ASSERT_NE(OfferOf(EntityId::SkillPoint), nullptr);
    EXPECT_EQ(OfferOf(EntityId::SkillPoint)->count, 12);
    EXPECT_EQ(OfferOf(EntityId::SkillPoint)->price, (Resources{{EntityId::Gold, 180000}}));
    EXPECT_EQ(OfferOf(EntityId::SkillPoint)->ToString(), "SkillPoint:12");

    EXPECT_TRUE(profile.boughtPortSlots.empty());
    EXPECT_FALSE(profile.watchedSpaceport);
    // Unlike the time of the free chest, the arrival keeps its fraction of a second.
    EXPECT_EQ(profile.lastSpacePortArrival, kStart + 0.5);
    EXPECT_EQ(Count(ProfileMessage::SpaceportUpdated), 1u);
}

TEST_F(StarPortTest, ManyCandidatesGiveFourDistinctNewOffers) {
    profile.levelReached = 4;
    profile.constructorLevel = 3;
    profile.shipsReached = 6;
    profile.weaponLevels.Set(EntityId::Missle, 2);
    std::set<EntityId> resources;
    std::set<std::int32_t> shipLevels;
    // Ids start at 0, so the first renewal needs a lower bound below that.
    std::int64_t highestId = -1;
    for (std::uint64_t seed = 0; seed < 60; ++seed) {
        engine::SeedCurrentRandom(seed);
        profile.ActualizeSpaceport();
        ASSERT_EQ(profile.starPortProducts.size(), 4u);
        // Kept apart from highestId during the loop, so that the four slots are compared with the
        // previous renewal and not with one another.
        std::int64_t newest = highestId;
        std::set<std::int64_t> ids;
        for (const PortSlotModel& slot : profile.starPortProducts) {
            EXPECT_GT(slot.id, highestId);
            ids.insert(slot.id);
            newest = std::max(newest, slot.id);
            if (slot.isShip) shipLevels.insert(slot.level);
            else resources.insert(slot.resource);
        }
        EXPECT_EQ(ids.size(), 4u);
        highestId = newest;
    }
    // With four of nine candidates kept per renewal, 60 seeds are enough for each candidate to
    // turn up, so the two sets list the whole pool.
    EXPECT_EQ(shipLevels, (std::set<std::int32_t>{3, 4, 5}));
    EXPECT_EQ(resources, (std::set<EntityId>{EntityId::LightGun, EntityId::Missle, EntityId::Bomb,
                                             EntityId::Enforce, EntityId::Flamethrower, EntityId::SkillPoint}));
    // Three ships, five weapons and the skill points make nine candidates. Each uses up an id even
    // when it is not kept, so ids on offer may have gaps.
    EXPECT_EQ(profile._seq, 60 * 9);
}

// Ships cost a share of the fleet's firepower (base × firepower × 0.01), never less than the
// level's own base price, so a fleet emptied by a prestige does not get them for nothing.
TEST_F(StarPortTest, ShipPricesFollowTheFirepowerDownToTheLevelsOwnPrice) {
    profile.constructorLevel = 3;
    profile.shipsReached = 4;  // one ship offer, level 3: base 2662
    struct Case {
        const char* fleet;
        std::vector<ProfileData::ShipData> ships;
        double gold;
    };
    // Firepower 1024 gives 2662 × 1024 × 0.01 = 27258.88. Firepower 8 would give 212.96, which is
    // below the level's own 2662, so that is asked instead; the empty fleet ends at the same
    // price.
    const Case cases[] = {
        {"strong: firepower 1024", Fleet({10}), 2662 * 10.24},
        {"weak: firepower 8", Fleet({3}), 2662},
        {"empty", {}, 2662},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fleet);
        profile.UpdateShips(c.ships);
        profile.ActualizeSpaceport();
        const PortSlotModel* ship = nullptr;
        for (const PortSlotModel& slot : profile.starPortProducts)
            if (slot.isShip) ship = &slot;
        ASSERT_NE(ship, nullptr);
        EXPECT_NEAR(ship->price.Get(EntityId::Gold), c.gold, 1e-3);
    }
}

TEST_F(StarPortTest, AfterAPrestigeTheShipOffersStillCostTheirLevelsPrice) {
    // The prestige sets the constructor level back to 1 but leaves shipsReached at 9, which widens
    // the pool to levels 1 to 8 just when the fleet is empty. That is where the lower limit on the
    // price matters.
    profile.shipsReached = 9;
    profile.constructorLevel = 6;
    profile.UpdateShips(Fleet({8, 8, 7}));
    profile.MakePrestige();  // constructor back to 1, the fleet gone
    profile.ActualizeSpaceport();
    std::size_t ships = 0;
    for (const PortSlotModel& slot : profile.starPortProducts) {
        if (!slot.isShip) continue;
        ++ships;
        EXPECT_NEAR(slot.price.Get(EntityId::Gold), config.shipPriceByShipLevel.Calculate(slot.level), 1e-6) << slot.level;
        EXPECT_GT(slot.price.Get(EntityId::Gold), 2000);
    }
    EXPECT_GT(ships, 0u) << "levels 1 to 8 are candidates; the shuffle keeps some";
}

TEST_F(StarPortTest, PartOffersFollowTheWeaponLevel) {
    profile.levelReached = 2;
    profile.weaponLevels.Set(EntityId::Missle, 2);
    profile.constructorLevel = 6;  // no ship offers
    profile.shipsReached = 6;
    profile.ActualizeSpaceport();  // LightGun, Missle, Bomb, skill points
    ASSERT_NE(OfferOf(EntityId::Missle), nullptr);
    // At weapon level 2 the lot is 7 parts at 675 each, 4725 in all.
    EXPECT_EQ(OfferOf(EntityId::Missle)->count, 7);
    EXPECT_EQ(OfferOf(EntityId::Missle)->price, (Resources{{EntityId::Gold, 4725}}));
    EXPECT_EQ(OfferOf(EntityId::Missle)->ToString(), "Missle:7");

    config.weapons[1].priceEntity = EntityId::Gem;
    // Prices are worked out when the offers are made, so the changed configuration shows only
    // after another renewal.
    profile.ActualizeSpaceport();
    EXPECT_EQ(OfferOf(EntityId::Missle)->price, (Resources{{EntityId::Gold, 0}})) << "not priced in Gold";
}

TEST_F(StarPortTest, BuyingDeliversShipsAndRecordsTheSale) {
    PortSlotModel ship;
    ship.isShip = true;
    ship.level = 5;
    ship.id = 11;
    PortSlotModel parts;
    parts.resource = EntityId::Missle;
    parts.count = 12;
    parts.id = 12;
    EXPECT_EQ(ship.ToString(), "ship5");

    // The ship goes straight out through the release hook and is not added to shipsBought. For
    // parts the sale only notes the slot id, and nothing is credited here. Both ids are kept in
    // the order of purchase until the next renewal clears them.
    profile.BuySlot(ship);
    profile.BuySlot(parts);
    EXPECT_EQ(releasedShips, std::vector<std::int32_t>{5});
    EXPECT_EQ(profile.boughtPortSlots, (std::vector<std::int64_t>{11, 12}));
    EXPECT_TRUE(profile.shipsBought.empty());
    EXPECT_EQ(profile[EntityId::Missle], 0) << "the reward popover credits the parts";
}

}  // namespace
}  // namespace nf::testing
