// What a sane balance record holds: the local "config.json" and every remote record pass
// here before they become current.
#include <algorithm>

#include "config/ConfigData.h"

namespace nf {
namespace {

// A table the rules look every key of up: a missing key takes the built-in entry.
template <class K, class T>
void Complete(RecordCheck& check, std::string_view field, HashTable<K, T>& table, const HashTable<K, T>& fallback) {
    // Walks the built-in table, not the record's, so extra keys of the record stay untouched and a
    // key already there keeps its value. A partsByChest holding just Free, for example, gains
    // Light 2, Medium 3, Huge 4 and Epic 6, with one report for each.
    for (const auto& [key, value] : fallback) {
        if (table.Contains(key)) continue;
        check.Fix(std::string(field) + "." + RecordCheck::KeyText(key), "is missing; the built-in entry used");
        table.Set(key, value);
    }
}

// The fallback handed over is a plain Formula{}, not the matching built-in curve. The loop binds
// by reference so that a repair lands in the record itself.
void CheckCurves(RecordCheck& check, std::string_view field, ResourcesFormula& curves) {
    for (auto& [id, formula] : curves) check.Curve(std::string(field) + "." + ToString(id), formula, Formula{});
}

// An unset curve is a valid state and stays unset; the test also guards the dereference.
void CheckOptionalCurve(RecordCheck& check, std::string_view field, std::optional<Formula>& formula) {
    if (formula) check.Curve(field, *formula, Formula{});
}

// Takes the record as const: these faults are only reported, with no default put in their place.
// One fault does not stop the tests after it, so a single pass can report all three.
void CheckRefusals(RecordCheck& check, const ConfigData& config) {
    // Accepts 1 up to and including `most`. For worldsInSegment, limited to 50, the value 50
    // passes, 51 takes the second branch and 0 the first.
    const auto countIn = [&](const char* field, std::int32_t value, std::int32_t most) {
        if (value <= 0) check.Refuse(field, std::string(field) + " must be positive, found " + std::to_string(value));
        else if (value > most)
            check.Refuse(field, std::string(field) + " must be at most " + std::to_string(most) + ", found " + std::to_string(value));
    };
    countIn("worldsInSegment", config.worldsInSegment, ConfigData::kMaxWorldsInSegment);
    countIn("planetThumbs", config.planetThumbs, ConfigData::kMaxPlanetThumbs);
    if (config.chestDeck.size() < 2)
        check.Refuse("chestDeck", "chestDeck needs at least 2 chests, found " + std::to_string(config.chestDeck.size()));
}

}  // namespace

void ConfigData::Check(RecordCheck& check) {
    CheckRefusals(check, *this);
    // Must stay ahead of the repairs, so that a refused record leaves here with its fields
    // unchanged.
    if (check.Refused()) return;
    // Source of most fallbacks below. It runs the full constructor, so it carries the built-in
    // tables too, and a default changed in the class needs no second edit here.
    const ConfigData fresh;
    constexpr double kSeconds = kMaxSeconds;

    check.AtMost("inboxMessages", inboxMessages, kMaxListEntries);
    check.Range("minAdLatency", minAdLatency, 0.0, kSeconds, fresh.minAdLatency);
    check.Range("adsTimeInterval", adsTimeInterval, 0.0f, static_cast<float>(kSeconds), fresh.adsTimeInterval);
    check.Range("offlineGap", offlineGap, 0.0, kSeconds, fresh.offlineGap);
    check.Range("maxOfflineTime", maxOfflineTime, 0.0, kSeconds, fresh.maxOfflineTime);
    check.Range("adMultiplier", adMultiplier, 0.0f, 1000.0f, fresh.adMultiplier);
    check.Range("skillPointsPerSecondsOffline", skillPointsPerSecondsOffline, 0.0f, 1000.0f, fresh.skillPointsPerSecondsOffline);
    check.Range("gemsPerSecondsOffline", gemsPerSecondsOffline, 0.0f, 1000.0f, fresh.gemsPerSecondsOffline);
    check.Range("partsPerSecondsOffline", partsPerSecondsOffline, 0.0f, 1000.0f, fresh.partsPerSecondsOffline);
    check.Range("offlineIncomeModifier", offlineIncomeModifier, 0.0f, 1000.0f, fresh.offlineIncomeModifier);
    check.Curve("prestigeUnlockWorld", prestigeUnlockWorld, fresh.prestigeUnlockWorld);
    check.Curve("bossCallGems", bossCallGems, fresh.bossCallGems);
    check.Range("maxBankLevel", maxBankLevel, 0, 1000, fresh.maxBankLevel);
    check.Range("maxShipLevel", maxShipLevel, 1, kMaxShipLevel, fresh.maxShipLevel);
    check.Range("maxShipsOnScreen", maxShipsOnScreen, 2, kMaxShipsOnScreen, fresh.maxShipsOnScreen);
    check.Range("boostedMoneyDuration", boostedMoneyDuration, 0.0, kSeconds, fresh.boostedMoneyDuration);
    check.Range("adUpgradeLatency", adUpgradeLatency, 0.0, kSeconds, fresh.adUpgradeLatency);
    check.Range("critProbability", critProbability, 0.0f, 100.0f, fresh.critProbability);
    check.Range("critMultiplier", critMultiplier, 0.0, 1e6, fresh.critMultiplier);
    check.AtMost("showStatistics", showStatistics, kMaxListEntries);
    check.Range("starPriceCorrection", starPriceCorrection, 0.0f, 1e6f, fresh.starPriceCorrection);
    check.Range("starPriceCorrectionResources", starPriceCorrectionResources, 0.0f, 1e6f, fresh.starPriceCorrectionResources);
    check.Range("skillPointsPrice", skillPointsPrice, 0.0f, 1e30f, fresh.skillPointsPrice);
    // The fallback amount is 0, not the 3 gems of a fresh record.
    check.Each("hurryUpPrice", hurryUpPrice, 0.0, 1e30, 0.0);
    check.AtMost("quests", quests, kMaxListEntries);
    for (QuestConfig& quest : quests) {
        // Falls back to the target of a bare QuestConfig, not to the quest's own entry in
        // DefaultQuests: a broken Bomb target does not return to 10·1.2^x.
        check.Curve("quests.target", quest.target, QuestConfig{}.target);
        CheckCurves(check, "quests.reward", quest.reward);
    }
    // Starts at 1 second, where the durations above may be 0; freeChestPeriod below follows the
    // same rule.
    check.Range("spacePortTimer", spacePortTimer, 1.0f, static_cast<float>(kSeconds), fresh.spacePortTimer);
    check.AtMost("skills", skills, kMaxListEntries);
    for (SkillConfig& skill : skills) {
        CheckCurves(check, "skills.bonus", skill.bonus);
        CheckCurves(check, "skills.price", skill.price);
    }
    check.AtMost("earnings", earnings, kMaxListEntries);
    for (EarningData& earning : earnings) {
        CheckOptionalCurve(check, "earnings.damage", earning.damage);
        CheckOptionalCurve(check, "earnings.price", earning.price);
        CheckOptionalCurve(check, "earnings.freq", earning.freq);
    }
    // GetAdId throws for a type its table lacks, so both tables are filled to cover at least the
    // built-in types.
    Complete(check, "adIds", adIds, fresh.adIds);
    Complete(check, "adTestIds", adTestIds, fresh.adTestIds);
    check.Range("freeChestPeriod", freeChestPeriod, 1.0, kSeconds, fresh.freeChestPeriod);
    check.AtMost("weapons", weapons, kMaxListEntries);
    for (WeaponData& weapon : weapons) {
        CheckOptionalCurve(check, "weapons.damage", weapon.damage);
        CheckOptionalCurve(check, "weapons.price", weapon.price);
        CheckOptionalCurve(check, "weapons.parts", weapon.parts);
        CheckOptionalCurve(check, "weapons.freq", weapon.freq);
        CheckOptionalCurve(check, "weapons.time", weapon.time);
    }
    check.Curve("bankTimeByLevel", bankTimeByLevel, fresh.bankTimeByLevel);
    check.Curve("waveTimeByWorld", waveTimeByWorld, fresh.waveTimeByWorld);
    check.Curve("worldComplexity", worldComplexity, fresh.worldComplexity);
    check.Each("entityUnlockLevel", entityUnlockLevel, 0, 100000, 1);
    check.Curve("waveCountByWorld", waveCountByWorld, fresh.waveCountByWorld);
    // Gold per wave divides by the wave count: at least one wave in every world (sampled
    // across the worlds a profile may reach).
    const auto tooFewWaves = [this] {
        // The negated >= also counts NaN as too few, which a plain < 1 would let through. A curve
        // of 10 - 0.01x gives 9.99, 9.9 and 9 at the first three worlds but 0 at 1000, so only the
        // last sample catches it.
        for (const double world : {1.0, 10.0, 100.0, 1000.0})
            if (!(waveCountByWorld.Calculate(world) >= 1)) return true;
        return false;
    };
    // Comes after the Curve check, so the samples are taken from a curve that has been through it.
    // The whole curve is replaced, not just raised to 1 where it dips.
    if (tooFewWaves()) {
        check.Fix("waveCountByWorld", "gives fewer than one wave; the default used");
        waveCountByWorld = fresh.waveCountByWorld;
    }
    check.Curve("constructionTimeByShipLevel", constructionTimeByShipLevel, fresh.constructionTimeByShipLevel);
    check.Curve("shipForceByShipLevel", shipForceByShipLevel, fresh.shipForceByShipLevel);
    check.Curve("shipCritChanceByShipLevel", shipCritChanceByShipLevel, fresh.shipCritChanceByShipLevel);
    check.Curve("shipPriceByShipLevel", shipPriceByShipLevel, fresh.shipPriceByShipLevel);
    check.Curve("constuctorPriceLevel", constuctorPriceLevel, fresh.constuctorPriceLevel);
    check.Curve("boostLevelPrice", boostLevelPrice, fresh.boostLevelPrice);
    check.Curve("shipPriceModify", shipPriceModify, fresh.shipPriceModify);
    check.Curve("waveGold", waveGold, fresh.waveGold);
    check.Curve("chestMultiplierByChestNumber", chestMultiplierByChestNumber, fresh.chestMultiplierByChestNumber);
    check.Curve("chestGemByChestNumber", chestGemByChestNumber, fresh.chestGemByChestNumber);
    check.Curve("chestSkillByChestNumber", chestSkillByChestNumber, fresh.chestSkillByChestNumber);
    check.Curve("chestGoldByChestNumber", chestGoldByChestNumber, fresh.chestGoldByChestNumber);
    // Fill first, range second: GetChest throws on a chest type without a count, and filled
    // entries then go through the same range test. The range fallback is 1 whatever the type, so a
    // bad Epic count does not get its built-in 6 back.
    Complete(check, "partsByChest", partsByChest, fresh.partsByChest);
    check.Each("partsByChest", partsByChest, 0, 100000, 1);
    check.Curve("chestPartsByChestNumber", chestPartsByChestNumber, fresh.chestPartsByChestNumber);
    // Only the upper limit is left to test; a deck of fewer than 2 chests was refused at the
    // start.
    check.AtMost("chestDeck", chestDeck, kMaxListEntries);
    check.Curve("levelExp", levelExp, fresh.levelExp);
    check.Curve("bankUpgradeCost", bankUpgradeCost, fresh.bankUpgradeCost);
}

}  // namespace nf
