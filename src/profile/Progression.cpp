// Levels, unlocks, worlds, team multipliers, weapon and ship prices, firepower.
#include <algorithm>
#include <iterator>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>

#include "config/ConfigData.h"
#include "profile/ProfileData.h"
#include "profile/ProfileHost.h"
#include "profile/ProfileMath.h"

namespace nf {
namespace {

// GetLevel returns this when no threshold of levels 1 to 998 lies above the experience; the curve
// is not evaluated for 999 itself.
constexpr std::int32_t kMaxLevel = 999;

// A configured entity may leave a formula out. Asking for a missing one throws with the entity and
// the formula's name; otherwise the reference points into the config entry and lives as long as
// that does.
const Formula& Required(const std::optional<Formula>& formula, EntityId id, const char* what) {
    if (!formula) throw std::invalid_argument(ToString(id) + " has no " + what + " formula");
    return *formula;
}

const WeaponData& WeaponOf(const ConfigData& config, EntityId id) {
    const WeaponData* weapon = config.GetWeaponData(id);
    if (!weapon) throw std::out_of_range("no weapon configured for " + ToString(id));
    return *weapon;
}

const SkillConfig& SkillOf(const ConfigData& config, EntityId id) {
    for (const SkillConfig& skill : config.skills)
        if (skill.id == id) return skill;
    throw std::out_of_range("no team skill configured for " + ToString(id));
}

// Shows the first entry of skill.bonus, rounded, so a skill that raises several parameters is
// described by that one. A bonus of 15 reads "+15%".
std::string BonusText(const SkillConfig& skill, std::int32_t level) {
    if (skill.bonus.empty()) throw std::invalid_argument(ToString(skill.id) + " has no bonus parameter");
    // Appended piecewise: "+" + std::string trips a false -Wrestrict in g++ 12 release builds.
    std::string text = "+";
    text += std::to_string(skill.bonus.begin()->second.CalculateRound(level));
    text += '%';
    return text;
}

}  // namespace

// ---- experience, levels and unlocks ----

double ProfileData::GetExperienceLevel(std::int32_t level) const {
    // The experience at which `level` is left, not the one at which it begins: GetLevel moves on
    // as soon as the experience equals this value.
    return static_cast<double>(ProfileHost::Config().levelExp.CalculateRound(level));
}

// The level is asked for every frame and after each hit, with an experience that only grows.
// A level found for `exp` holds for any experience from `exp` up to its threshold: every
// lower level's threshold is at most `exp`. Keyed by the curve, so a new balance misses.
namespace {
// A remembered answer of GetLevel, good for from <= exp < below on a copy of the curve it was
// found with. Level 0 marks a span not filled yet, since real levels start at 1.
struct LevelSpan {
    Formula curve;
    double from = 0;
    double below = 0;
    std::int32_t level = 0;
};
}  // namespace

// Returns the first level whose threshold is still above `exp`. With thresholds of 100 for level 1
// and 250 for level 2, 99 gives level 1 and 100 gives level 2. The scan relies on thresholds that
// do not fall as the level rises.
std::int32_t ProfileData::GetLevel(double exp) const {
    static LevelSpan span;  // main thread only, as the profile
    const Formula& curve = ProfileHost::Config().levelExp;
    if (span.level != 0 && span.curve.SameCurve(curve) && exp >= span.from && exp < span.below) return span.level;
    std::int32_t found = kMaxLevel;
    // Stays infinite when the scan reaches kMaxLevel, so the top level's span holds for any
    // further growth.
    double below = std::numeric_limits<double>::infinity();
    for (std::int32_t level = 1; level < kMaxLevel; ++level) {
        const double threshold = GetExperienceLevel(level);
        if (exp < threshold) {
            found = level;
            below = threshold;
            break;
        }
    }
    // `from` is the experience asked for, not the level's lower threshold. With thresholds 100 and
    // 250, a call with 120 stores 120 to 250 for level 2; 200 is then answered at once, while 110
    // scans again although it is level 2 too.
    span = {curve, exp, below, found};
    return found;
}

// Works from the level the current experience gives, not from levelReached. Calling it again at
// the same level leaves weaponLevels as it was.
void ProfileData::ActualizeLevelThings() {
    const std::int32_t level = GetLevel((*this)[EntityId::Exp]);
    // Each entity whose unlock level is reached gets at least level 1; the max keeps a level that
    // was already raised.
    for (const auto& [entity, unlockLevel] : ProfileHost::Config().entityUnlockLevel)
        if (level >= unlockLevel) weaponLevels.Set(entity, std::max(1, weaponLevels.Get(entity, 0)));
    if (SpaceportTimer() == 0) ActualizeSpaceport();
}

// Compares with the stored levelReached, so an entity opens here only once that field has been
// raised. An entity without a configured unlock level counts as 0.
bool ProfileData::IsEntityLocked(EntityId entity) const {
    return levelReached < ProfileHost::Config().entityUnlockLevel.Get(entity, 0);
}

// ---- worlds and planets ----

std::int32_t ProfileData::RealWorld() const { return RealWorldOf(world); }

// Worlds count from 1, hence the shift before and after the division. With 10 worlds in a segment,
// worlds 1 to 10 give 1 and world 11 gives 2.
std::int32_t ProfileData::RealWorldOf(std::int32_t someWorld) const {
    const std::int32_t segment = profile_math::RequirePositive(ProfileHost::Config().worldsInSegment, "worldsInSegment");
    return (someWorld - 1) / segment + 1;
}

// The share of the segment already behind the player. With a segment of 10, world 11 gives 0 and
// world 13 gives 0.2; the last world gives 0.9, so 1 is not reached.
float ProfileData::InWorldProgress() const {
    const std::int32_t segment = profile_math::RequirePositive(ProfileHost::Config().worldsInSegment, "worldsInSegment");
    return static_cast<float>((world - 1) % segment) / static_cast<float>(segment);
}

// Segments take the thumbs in turn and start over after the last. With segments of 10 and 4
// thumbs, world 31 shows thumb 4 and world 41 shows thumb 1 again.
std::int32_t ProfileData::RealPlanetToShow(std::int32_t currentWorld) const {
    const ConfigData& config = ProfileHost::Config();
    const std::int32_t segment = profile_math::RequirePositive(config.worldsInSegment, "worldsInSegment");
    const std::int32_t thumbs = profile_math::RequirePositive(config.planetThumbs, "planetThumbs");
    return ((currentWorld - 1) / segment) % thumbs + 1;
}

double ProfileData::GetWorldComplexity(std::int32_t worldNumber) const {
    return ProfileHost::Config().worldComplexity.Calculate(worldNumber);
}

// ---- team skills ----

double ProfileData::GetTeamUpgradeBonus(EntityId parameter) const {
    // Adds up every skill that carries the parameter. A skill without a stored level is evaluated
    // at level 0, so a formula that is not zero there counts before the skill is bought.
    double sum = 0;
    for (const SkillConfig& skill : ProfileHost::Config().skills)
        if (const Formula* bonus = skill.bonus.Find(parameter))
            sum += bonus->Calculate(skillLevels.Get(skill.id, 0));
    return sum;
}

// Turns the summed percentage into a factor: a bonus of 25 gives 1.25, and no bonus gives 1.
double ProfileData::GetTeamMultiplier(EntityId parameter) const {
    return (100 + GetTeamUpgradeBonus(parameter)) / 100;
}

std::string ProfileData::GetTeamMultiplierText(EntityId skill) const {
    return BonusText(SkillOf(ProfileHost::Config(), skill), skillLevels.Get(skill, 0));
}

// The bonus one level above the current one, where GetTeamMultiplierText gives the current
// level's.
std::string ProfileData::GetTeamUpgradeBonusText(EntityId skill) const {
    return BonusText(SkillOf(ProfileHost::Config(), skill), skillLevels.Get(skill, 0) + 1);
}

// The team bonus is added to the base as it stands, not applied as a factor, so both must be in
// the same unit.
float ProfileData::GetCritProbability() const {
    return static_cast<float>(ProfileHost::Config().critProbability + GetTeamUpgradeBonus(EntityId::ForceCrit));
}

// ---- weapons and earnings ----

std::int32_t ProfileData::GetWeaponLevel(EntityId id) const { return weaponLevels.Get(id, 0); }

// The two parts of the price read different levels: at weapon level 3 the currency comes from the
// price formula at 3, and the weapon's own parts from the parts formula at 4.
Resources ProfileData::GetWeaponUpdatePrice(EntityId id) const {
    const WeaponData& weapon = WeaponOf(ProfileHost::Config(), id);
    const std::int32_t level = GetWeaponLevel(id);
    Resources price;
    price.Set(weapon.priceEntity, static_cast<double>(Required(weapon.price, id, "price").CalculateRound(level)));
    price.Set(weapon.id, static_cast<double>(Required(weapon.parts, id, "parts").CalculateRound(level + 1)));
    return price;
}

// The order of config.weapons matters: a weapon opens only when it is unlocked and the one listed
// before it has a level.
bool ProfileData::IsWeaponAvailable(EntityId id) const {
    const std::vector<WeaponData>& weapons = ProfileHost::Config().weapons;
    const auto it = std::find_if(weapons.begin(), weapons.end(), [id](const WeaponData& w) { return w.id == id; });
    // The first weapon has no predecessor, so it must leave before std::prev. An id that is not in
    // the list counts as available too.
    if (it == weapons.end() || it == weapons.begin()) return true;
    return !IsEntityLocked(id) && GetWeaponLevel(std::prev(it)->id) != 0;
}

// Unlike the weapon price, this one is not rounded.
Resources ProfileData::GetEarningUpdatePrice(EntityId id) const {
    const EarningData* earning = ProfileHost::Config().GetEarningData(id);
    if (!earning) throw std::out_of_range("no earning configured for " + ToString(id));
    return {{earning->priceEntity, Required(earning->price, id, "price").Calculate(earningLevels.Get(id, 0))}};
}

// ---- ships and the constructor ----

double ProfileData::ShipData::TimeForce(const ProfileData& profile) const {
    const ConfigData& config = ProfileHost::Config();
    const double force = config.shipForceByShipLevel.Calculate(level);
    double sum = 0;
    for (const WeaponData& weapon : config.weapons) {
        const std::int32_t weaponLevel = profile.GetWeaponLevel(weapon.id);
        // The skip comes before Required, so weapons of other types, or without a level, may lack
        // freq and damage formulas.
        if (weapon.type != WeaponType::InShip || weaponLevel <= 0) continue;
        // Frequency times damage. The ship's force scales the argument of the damage formula, not
        // its result: force 1.5 and weapon level 2 evaluate damage at 3.
        sum += Required(weapon.freq, weapon.id, "freq").Calculate(weaponLevel) *
               Required(weapon.damage, weapon.id, "damage").Calculate(force * weaponLevel);
    }
    return sum;
}

// The second factor depends on how many ships of this same level were bought; purchases of other
// levels do not change it.
Resources ProfileData::ShipData::Price(const ProfileData& profile) const {
    const ConfigData& config = ProfileHost::Config();
    return {{EntityId::Gold, config.shipPriceByShipLevel.Calculate(level) *
                                 config.shipPriceModify.Calculate(profile.shipsBought.Get(level, 0))}};
}

double ProfileData::TimeForce() const {
    double sum = 0;
    for (const ShipData& ship : ships) sum += ship.TimeForce(*this);
    return sum;
}

// Gives 0 without ships, so IsShipAvailable then refuses every level from 1 up.
std::int32_t ProfileData::MaxShipLevel() const {
    std::int32_t highest = 0;
    for (const ShipData& ship : ships) highest = std::max(highest, ship.level);
    return highest;
}

bool ProfileData::IsShipAvailable(std::int32_t level) const { return MaxShipLevel() >= level; }

std::int32_t ProfileData::MaxShipsOnScreen() const { return ProfileHost::Config().maxShipsOnScreen; }

// The team bonus shortens the time by division: 60 seconds with a bonus of 50 become 40, not 30.
float ProfileData::ConstructorTime() const {
    const auto seconds = static_cast<float>(ProfileHost::Config().constructionTimeByShipLevel.Calculate(constructorLevel));
    return seconds / static_cast<float>(GetTeamMultiplier(EntityId::ForceConstruct));
}

void ProfileData::UpdateShips(std::vector<ShipData> liveShips) { ships = std::move(liveShips); }

// _seq holds the next id to hand out, so it has to be kept with the profile's other state for ids
// to stay unique.
std::int64_t ProfileData::GenerateNextId() { return _seq++; }

}  // namespace nf
