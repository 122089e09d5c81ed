// Income for time rather than kills: the idle sources and the offline reward.
#include <algorithm>

#include "config/ConfigData.h"
#include "profile/ProfileData.h"
#include "profile/ProfileHost.h"

namespace nf {
namespace {

// Nearest whole number, halves to even; the rates are widened floats multiplied in order.
double Rounded(double value) { return static_cast<double>(RoundHalfToEven(value)); }

}  // namespace

Resources ProfileData::Calculate(double start, double end) const {
    const double force = TimeForce();
    Resources sum;
    for (const Idle* idle : Idles()) sum = GameUtils::Summ(sum, idle->Calculate(start, end, force));
    return sum;
}

Resources ProfileData::OfflineIncome(double seconds) const {
    const ConfigData& config = ProfileHost::Config();
    const auto rate = [](float value) { return static_cast<double>(value); };
    Resources income;
    income.Set(EntityId::Gold, Rounded(seconds * (TimeForce() * rate(config.offlineIncomeModifier)) *
                                       GetTeamMultiplier(EntityId::ForceOfflineIncome)));
    income.Set(EntityId::SkillPoint, Rounded(seconds * rate(config.skillPointsPerSecondsOffline) *
                                             GetTeamMultiplier(EntityId::ForceSkillPoints)));
    income.Set(EntityId::Gem, Rounded(seconds * rate(config.gemsPerSecondsOffline) *
                                      GetTeamMultiplier(EntityId::ForceBossGems)));
    income.Set(EntityId::Part, Rounded(seconds * rate(config.partsPerSecondsOffline) *
                                       GetTeamMultiplier(EntityId::ForceBossPart)));
    return income;
}

std::optional<Resources> ProfileData::CheckOfflineIncome() const {
    const ConfigData& config = ProfileHost::Config();
    const double away = GameUtils::GetCurrentTimestampFull() - lastTimeUpdate;
    if (lastTimeUpdate == 0 || !(away > config.offlineGap)) return std::nullopt;
    return UnpackRandomContent(OfflineIncome(std::min(config.maxOfflineTime, away)));
}

void ProfileData::StampLastTimeUpdate() {
    const double now = GameUtils::GetCurrentTimestampFull();
    // Only the step between two frames counts as played: a gap (the game was away, the
    // clock moved) is not play.
    constexpr double kLongestFrame = 5;
    const double step = now - lastTimeUpdate;
    if (lastTimeUpdate > 0 && step > 0 && step <= kLongestFrame) statistics[EntityId::Time] += step;
    double& best = statistics[EntityId::WorldsOpened];
    best = std::max(best, static_cast<double>(world));
    lastTimeUpdate = now;
}

}  // namespace nf
