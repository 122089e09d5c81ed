// What a sane profile holds. Every record read from outside (the saved file, its backup, the
// cloud copy) passes here before it is used, and every record before it is saved, so a value
// broken by arithmetic (a NaN, an overflow) never reaches a file.
#include <limits>

#include "config/ConfigData.h"
#include "profile/ProfileData.h"
#include "profile/ProfileHost.h"

namespace nf {
namespace {

using Level = std::int32_t;

// Relies on Free and Epic being the first and last values of ChestType; a number cast from a file
// can lie outside them.
bool IsKnownChest(ChestType type) { return type >= ChestType::Free && type <= ChestType::Epic; }

// Start and length only make sense together, so when either had to be replaced the whole source
// goes back to the fallback, including fields a derived source adds.
template <class Source>
void CheckIdle(RecordCheck& check, std::string_view field, Source& idle, const Source& fallback) {
    // The permanent source spans the whole double range, so only non-finite values are wrong.
    const double started = idle.started, length = idle.length;
    check.Finite(std::string(field) + ".started", idle.started, fallback.started);
    check.Finite(std::string(field) + ".length", idle.length, fallback.length);
    // The originals are compared with what the checks left. A NaN differs from everything, itself
    // included, so a replaced NaN is noticed here too.
    if (idle.started != started || idle.length != length) idle = fallback;
}

}  // namespace

// The part of the check for the fields of the base record. A broken volume becomes full volume,
// and a broken time becomes 0.
void BaseProfileData::CheckBase(RecordCheck& check) {
    check.Each("resources", resources, 0.0, ProfileData::kMaxAmount, 0.0);
    check.Range("settingsSounds", settingsSounds, 0.0f, 1.0f, 1.0f);
    check.Range("settingsMusic", settingsMusic, 0.0f, 1.0f, 1.0f);
    check.Range("updatedAt", updatedAt, 0.0, ProfileData::kMaxTime, 0.0);
    check.Range("lastOnline", lastOnline, 0.0, ProfileData::kMaxTime, 0.0);
}

// Works field by field and repairs in place, so one bad value costs only itself and the rest of
// the record survives. Most fallbacks come from a default record, which keeps them in step with
// the initial values in the header.
void ProfileData::Check(RecordCheck& check) {
    const ConfigData& config = ProfileHost::Config();
    // At least 1, even if the balance says 0: the ranges from 1 to maxShip below would otherwise
    // be empty, with no value that fits.
    const Level maxShip = std::max(1, config.maxShipLevel);
    const ProfileData fresh;

    CheckBase(check);

    check.Range("lastSpacePortArrival", lastSpacePortArrival, 0.0, kMaxTime, fresh.lastSpacePortArrival);
    check.Range("lastTimeUpdate", lastTimeUpdate, 0.0, kMaxTime, fresh.lastTimeUpdate);
    // Up to 2^53 a double still holds every whole number exactly. It also leaves GenerateNextId
    // far from overflowing the 64-bit counter.
    check.Range<std::int64_t>("_seq", _seq, 0, std::int64_t{1} << 53, fresh._seq);
    check.AtMost("starPortProducts", starPortProducts, kMaxListEntries);
    for (PortSlotModel& slot : starPortProducts) {
        // 0 is allowed here, unlike for ships of the fleet, because a resource offer leaves its
        // level at the default 0.
        check.Range("starPortProducts.level", slot.level, 0, maxShip, 1);
        check.Range("starPortProducts.count", slot.count, 0.0, kMaxAmount, 0.0);
        check.Each("starPortProducts.price", slot.price, 0.0, kMaxAmount, 0.0);
    }
    check.AtMost("boughtPortSlots", boughtPortSlots, kMaxListEntries);
    // An empty code is what Migrate takes as "none set", and it then looks up the system's
    // language. A code of 16 characters stays, one of 17 is cleared.
    if (currentLanguage.size() > kMaxLanguageCode) {
        check.Fix("currentLanguage", "is longer than " + std::to_string(kMaxLanguageCode) + " characters; the device language used");
        currentLanguage.clear();
    }
    check.Range("lastTimeFreeChest", lastTimeFreeChest, 0.0, kMaxTime, fresh.lastTimeFreeChest);
    check.Range("chestNumber", chestNumber, 0, kMaxItemLevel, fresh.chestNumber);
    check.Each("statistics", statistics, 0.0, kMaxAmount, 0.0);
    check.Range("shipsReached", shipsReached, 1, maxShip, fresh.shipsReached);
    check.Each("questStatistics", questStatistics, 0.0, kMaxAmount, 0.0);
    check.Each("questLevels", questLevels, 0, kMaxItemLevel, 1);
    check.Range("bossCheat", bossCheat, 0.0f, 1.0f, fresh.bossCheat);
    check.Range("levelReached", levelReached, 1, kMaxPlayerLevel, fresh.levelReached);
    check.Range("planetsDiscovered", planetsDiscovered, 1, kMaxWorld, fresh.planetsDiscovered);

    check.AtMost("chests", chests, kMaxListEntries);
    // A chest of unknown type has no sensible default, so it is removed instead of being turned
    // into another kind. The others keep their order, which matters since the list is oldest
    // first.
    std::erase_if(chests, [&](Chest& chest) {
        check.Each("chests.content", chest.content, 0.0, kMaxAmount, 0.0);
        if (IsKnownChest(chest.type)) return false;
        check.Fix("chests.type", std::to_string(static_cast<int>(chest.type)) + " is no kind of chest; that chest is dropped");
        return true;
    });
    check.Range("world", world, 1, kMaxWorld, fresh.world);
    check.Range("bankLevel", bankLevel, 0, kMaxItemLevel, fresh.bankLevel);
    check.Range("lastTimeAdShown", lastTimeAdShown, 0.0, kMaxTime, fresh.lastTimeAdShown);
    check.Range("constructorLevel", constructorLevel, 1, maxShip, fresh.constructorLevel);
    // The table is keyed by ship level, so it needs no more entries than there are levels.
    check.AtMost("shipsBought", shipsBought, static_cast<std::size_t>(maxShip));
    check.Each("shipsBought", shipsBought, 0, kMaxItemLevel, 0);
    check.Each("weaponLevels", weaponLevels, 0, kMaxItemLevel, 0);
    check.Each("skillLevels", skillLevels, 0, kMaxItemLevel, 0);

    check.AtMost("ships", ships, static_cast<std::size_t>(std::max(1, config.maxShipsOnScreen)));
    for (ShipData& ship : ships) {
        check.Range("ships.level", ship.level, 1, maxShip, 1);
        // Positions have no limits here; they only have to be finite numbers.
        check.Finite("ships.position.x", ship.position.x, 0.0f);
        check.Finite("ships.position.y", ship.position.y, 0.0f);
        check.Finite("ships.position.z", ship.position.z, 0.0f);
    }
    CheckIdle(check, "bank", bank, fresh.bank);
    CheckIdle(check, "moneyBoost", moneyBoost, fresh.moneyBoost);
    // Comes after CheckIdle, which may have replaced the whole boost together with its level.
    check.Range("moneyBoost.level", moneyBoost.level, 0, BoostedMoneyIdle::kMaxLevel, 0);
    check.AtMost("lastTimeAdUpgrade", lastTimeAdUpgrade, kMaxListEntries);
    check.Each("lastTimeAdUpgrade", lastTimeAdUpgrade, 0.0, kMaxTime, 0.0);
    check.Each("earningLevels", earningLevels, 0, kMaxItemLevel, 0);
    // Notations count from 0, so the last valid one is kNumberNotations - 1. Migrate casts this
    // number straight to the enum.
    check.Range("numberNotation", numberNotation, 0, kNumberNotations - 1, fresh.numberNotation);
}

}  // namespace nf
