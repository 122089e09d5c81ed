// The star port: up to four random offers, renewed on a timer.
#include <algorithm>

#include "config/ConfigData.h"
#include "profile/ProfileData.h"
#include "profile/ProfileHost.h"
#include "profile/ProfileMath.h"

namespace nf {
namespace {

// Caps how many offers a renewal keeps; a shorter candidate list is kept whole.
constexpr std::size_t kOffers = 4;

PortSlotModel NewOffer(std::int64_t id, EntityId resource, double count, double gold) {
    PortSlotModel offer;
    offer.id = id;
    offer.resource = resource;
    offer.count = count;
    offer.price.Set(EntityId::Gold, gold);
    return offer;
}

// A ship offer costs a share of the fleet's firepower, but never less than the level's own base
// price: an empty or weak fleet (right after a prestige) would otherwise sell ships for nothing.
double ShipOfferGold(const ConfigData& config, std::int32_t level, double timeForce) {
    // The correction only shows once its factor passes 1: with a base of 1000, a factor of 0.4
    // still gives 1000, while 2.5 gives 2500.
    const double base = config.shipPriceByShipLevel.Calculate(level);
    return std::max(base * (timeForce * config.starPriceCorrection), base);
}

}  // namespace

std::int32_t ProfileData::SpaceportTimer() const {
    const double left = lastSpacePortArrival + ProfileHost::Config().spacePortTimer - GameUtils::GetCurrentTimestampFull();
    return profile_math::TruncateToInt(std::max(0.0, left));
}

std::vector<PortSlotModel> ProfileData::SpaceportCandidates() {
    const ConfigData& config = ProfileHost::Config();
    std::vector<PortSlotModel> candidates;
    const double force = TimeForce();
    // The upper bound is exclusive: constructorLevel 3 and shipsReached 6 offer levels 3, 4 and 5,
    // and equal values offer no ship.
    for (std::int32_t level = constructorLevel; level < shipsReached; ++level) {
        PortSlotModel& ship = candidates.emplace_back(NewOffer(GenerateNextId(), EntityId::None, 0,
                                                               ShipOfferGold(config, level, force)));
        ship.isShip = true;
        ship.level = level;
    }
    for (const WeaponData& weapon : config.weapons) {
        if (IsEntityLocked(weapon.id)) continue;
        // One upgrade price supplies both sides of the offer: its amount of the weapon's own
        // resource becomes the count, its gold the price.
        const Resources upgrade = GetWeaponUpdatePrice(weapon.id);
        candidates.push_back(NewOffer(GenerateNextId(), weapon.id, upgrade.Get(weapon.id, 0.0),
                                      upgrade.Get(EntityId::Gold, 0.0) * config.starPriceCorrectionResources));
    }
    // Count and price both grow with the world: world 3 sells 3 points for three times
    // skillPointsPrice. This offer has no condition, so the list is never empty.
    const float skillPointsGold = config.skillPointsPrice * static_cast<float>(world);
    candidates.push_back(NewOffer(GenerateNextId(), EntityId::SkillPoint, world, skillPointsGold));
    return candidates;
}

void ProfileData::ActualizeSpaceport() {
    lastSpacePortArrival = GameUtils::GetCurrentTimestampFull();
    std::vector<PortSlotModel> offers = GameUtils::Randomize(SpaceportCandidates());
    // Cutting after the shuffle is what makes the selection random; cutting first would favour the
    // low ship levels.
    if (offers.size() > kOffers) offers.resize(kOffers);
    starPortProducts = std::move(offers);
    // The bought ids belong to the replaced offers, so they go before listeners hear of the new
    // ones.
    boughtPortSlots.clear();
    ProfileHost::Publish(ProfileMessage::SpaceportUpdated);
    watchedSpaceport = false;
}

void ProfileData::BuySlot(const PortSlotModel& slot) {
    if (slot.isShip) ProfileHost::ReleaseShip(slot.level);
    boughtPortSlots.push_back(slot.id);
}

}  // namespace nf
