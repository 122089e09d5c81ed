// Chests, statistics, quests and the unpacking of generic parts.
#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "config/ConfigData.h"
#include "profile/ProfileData.h"
#include "profile/ProfileHost.h"
#include "profile/ProfileMath.h"
#include "values/GameUtils.h"

namespace nf {
namespace {

// The most weapons that one reward's generic parts are split among.
constexpr std::size_t kPartReceivers = 3;

double Now() { return static_cast<double>(GameUtils::GetCurrentTimestamp()); }

const QuestConfig* FindQuest(const ConfigData& config, EntityId id) {
    for (const QuestConfig& quest : config.quests)
        if (quest.id == id) return &quest;
    return nullptr;
}

}  // namespace

// ---- chests ----

void ProfileData::AddChest(Chest chest) { chests.push_back(std::move(chest)); }

void ProfileData::GetNextChest() {
    const ConfigData& config = ProfileHost::Config();
    if (config.chestDeck.size() < 2) throw std::logic_error("the chest deck needs at least two entries");
    // The type is the second entry of the randomized deck, hence the minimum of two checked above.
    const ChestType type = GameUtils::Randomize(config.chestDeck)[1];
    // The chest is made with the current number, and the counter moves on afterwards. Free chests
    // use the same counter.
    AddChest(config.GetChest(type, chestNumber, *this));
    ++chestNumber;
}

void ProfileData::GetFreeChest() {
    AddChest(ProfileHost::Config().GetChest(ChestType::Free, chestNumber, *this));
    lastTimeFreeChest = Now();
    ++chestNumber;
}

// Starts the waiting period again without giving a chest.
void ProfileData::CancelFreeChest() { lastTimeFreeChest = Now(); }

bool ProfileData::IsFreeChestDue() const {
    return Now() - lastTimeFreeChest > ProfileHost::Config().freeChestPeriod;
}

// Goes negative once the chest is overdue: with a period of 3600 and 3700 seconds gone it gives
// -100. At exactly 3600 it gives 0, while IsFreeChestDue still says no.
std::int64_t ProfileData::FreeChestSecondsLeft() const {
    return static_cast<std::int64_t>(ProfileHost::Config().freeChestPeriod - (Now() - lastTimeFreeChest));
}

// ---- statistics and quests ----

void ProfileData::RegisterStatistics(EntityId id, double value) {
    const QuestConfig* quest = FindQuest(ProfileHost::Config(), id);
    // An absolute quest keeps the latest value instead of a sum, and QuestCounter reads it from
    // `statistics`. Everything else, ids without a quest included, adds to both the running total
    // and the counter that claims reduce.
    if (quest && quest->absolute) {
        statistics.Set(id, value);
        return;
    }
    statistics[id] += value;
    questStatistics[id] += value;
}

std::int32_t ProfileData::GetQuestLevel(EntityId id) const { return std::max(1, questLevels.Get(id, 0)); }

const QuestConfig& ProfileData::QuestOf(EntityId quest) const {
    const QuestConfig* config = FindQuest(ProfileHost::Config(), quest);
    if (!config) throw std::out_of_range("no quest configured for " + ToString(quest));
    return *config;
}

double ProfileData::QuestCounter(const QuestConfig& quest) const {
    return (quest.absolute ? statistics : questStatistics).Get(quest.id, 0.0);
}

std::int64_t ProfileData::QuestTarget(const QuestConfig& quest) const {
    return quest.target.CalculateRound(GetQuestLevel(quest.id));
}

bool ProfileData::IsQuestCompleted(EntityId quest) const {
    const QuestConfig& config = QuestOf(quest);
    return static_cast<double>(QuestTarget(config)) <= QuestCounter(config);
}

std::int32_t ProfileData::QuestProgress(EntityId quest) const {
    const QuestConfig& config = QuestOf(quest);
    // Whole percent, cut off rather than rounded and not capped: 2 of 3 gives 66, and 15 of 10
    // gives 150.
    return profile_math::TruncateToInt(QuestCounter(config) / static_cast<double>(QuestTarget(config)) * 100);
}

void ProfileData::RewardQuest(EntityId quest) {
    if (!IsQuestCompleted(quest)) return;
    const QuestConfig& config = QuestOf(quest);
    const std::int32_t level = GetQuestLevel(quest);
    // Taken before the level is raised, since QuestTarget reads the stored level.
    const auto target = static_cast<double>(QuestTarget(config));
    const RewardOffer offer{UnpackRandomContent(config.GetDetailedReward(level)), "ui.reward", true};
    // The claim is counted before the reward is handed on, so a save made on the way holds
    // the raised level together with the reward it now owes.
    if (!config.absolute) questStatistics[quest] -= target;
    questLevels.Set(quest, level + 1);
    ProfileHost::ShowReward(offer);
}

// ---- rewards owed ----

void ProfileData::OweReward(RewardOffer& offer) {
    // Id 0 means not yet recorded. An offer with a known id replaces its entry, so owing it twice
    // does not double it.
    for (RewardOffer& owed : owedRewards)
        if (offer.id != 0 && owed.id == offer.id) {
            owed = offer;
            return;
        }
    std::int64_t last = 0;
    for (const RewardOffer& owed : owedRewards) last = std::max(last, owed.id);
    // One above the highest id still owed: 3 and 7 give 8, and an empty list gives 1. It is
    // written into the caller's offer, which can then be settled by it.
    offer.id = last + 1;
    owedRewards.push_back(offer);
}

// Returns false for an id no longer owed, so a caller can tell a repeated claim from the first.
bool ProfileData::SettleReward(std::int64_t id) {
    const auto it = std::find_if(owedRewards.begin(), owedRewards.end(), [id](const RewardOffer& o) { return o.id == id; });
    if (it == owedRewards.end()) return false;
    owedRewards.erase(it);
    return true;
}

// Points into owedRewards, so it must not be held across a call that adds or removes entries.
const RewardOffer* ProfileData::OwedReward(std::int64_t id) const {
    for (const RewardOffer& owed : owedRewards)
        if (owed.id == id) return &owed;
    return nullptr;
}

Resources ProfileData::UnpackRandomContent(const Resources& prev) const {
    std::vector<EntityId> receivers;
    for (const WeaponData& weapon : GameUtils::Randomize(ProfileHost::Config().weapons))
        if (receivers.size() < kPartReceivers && !IsEntityLocked(weapon.id)) receivers.push_back(weapon.id);
    // With no unlocked weapon the generic parts stay in the reward as they are.
    if (receivers.empty()) return prev;

    Resources result;
    for (const auto& [id, amount] : prev)
        if (id != EntityId::Part) result.Set(id, amount);
    double total = std::trunc(prev.Get(EntityId::Part, 0.0));
    // Each receiver but the last draws a whole share of what is left, and the last takes the rest,
    // so no part is lost: of 10 parts, draws of 4 and 3 leave 3.
    for (std::size_t i = 0; i + 1 < receivers.size(); ++i) {
        if (total <= 0) continue;
        // min: a float draw near a large total may round above it.
        const double share = std::min(
            total, std::trunc(static_cast<double>(GameUtils::RandomFloatInclusive(0.0f, static_cast<float>(total)))));
        if (share <= 0) continue;
        result.Set(receivers[i], share);
        total -= share;
    }
    result.Set(receivers.back(), total);
    return result;
}

}  // namespace nf
