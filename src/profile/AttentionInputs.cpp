/*
 * Remembers the inputs from which a set of marks was computed and decides whether those marks
 * still hold. A rebuild calls StartNoting, reports its comparisons of held amounts with prices
 * through NoteAmount, and ends with Take, which copies the watched values. Unchanged then compares
 * the current values with those copies. One resource amount may differ without forcing a rebuild,
 * as long as it stays in the range where the noted comparisons come out the same.
 */
#include "profile/AttentionInputs.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>

#include "config/ConfigData.h"
#include "profile/ProfileData.h"

namespace nf {

template <class V>
void AttentionInputs::Entries<V>::Watch(EntityId id) {
    const auto i = static_cast<std::size_t>(static_cast<std::uint32_t>(id));
    // An id beyond the bit set is not recorded; Watched answers true for it anyway, so a change
    // there costs a rebuild instead of being missed.
    if (i < kIds) ids_.set(i);
}

template <class V>
void AttentionInputs::Entries<V>::Clear() {
    ids_.reset();
    seen_.clear();
}

template <class V>
bool AttentionInputs::Entries<V>::Watched(EntityId id) const {
    const auto i = static_cast<std::size_t>(static_cast<std::uint32_t>(id));
    return i >= kIds || ids_[i];
}

// Bit for bit, so a NaN read the same way counts as the same (and -0 is not 0).
template <class V>
bool AttentionInputs::Entries<V>::SameValue(V a, V b) {
    if constexpr (std::is_same_v<V, double>) return std::memcmp(&a, &b, sizeof a) == 0;
    else return a == b;
}

// Keeps the table's iteration order, which Same and SameButOne rely on when they compare position
// by position.
template <class V>
void AttentionInputs::Entries<V>::Take(const HashTable<EntityId, V>& table) {
    seen_.clear();
    for (const auto& [id, value] : table)
        if (Watched(id)) seen_.emplace_back(id, value);
}

// Walks table and copy in step, skipping unwatched ids. With 3 and 7 remembered, an added watched
// 9 finds the copy used up, and a missing 7 leaves it unfinished; both give false. The same
// entries in another order also give false, which only costs a rebuild.
template <class V>
bool AttentionInputs::Entries<V>::Same(const HashTable<EntityId, V>& table) const {
    std::size_t i = 0;
    for (const auto& [id, value] : table) {
        if (!Watched(id)) continue;
        if (i == seen_.size() || seen_[i].first != id || !SameValue(seen_[i].second, value)) return false;
        ++i;
    }
    return i == seen_.size();
}

// Allows one differing value but no added, removed or reordered entry. `changed` is an index into
// seen_, or npos when nothing differs; after a false result it means nothing.
template <class V>
bool AttentionInputs::Entries<V>::SameButOne(const HashTable<EntityId, V>& table, std::size_t& changed) const {
    changed = std::string::npos;
    std::size_t i = 0;
    for (const auto& [id, value] : table) {
        if (!Watched(id)) continue;
        if (i == seen_.size() || seen_[i].first != id) return false;
        if (!SameValue(seen_[i].second, value)) {
            if (changed != std::string::npos) return false;
            changed = i;
        }
        ++i;
    }
    return i == seen_.size();
}

// Not a pure query: when it accepts a moved amount it also updates the remembered one. The cheap
// comparisons come before the walks through the tables.
bool AttentionInputs::Unchanged(const ProfileData& profile, const Resources& held, std::uint64_t marksStamp) {
    if (!taken_ || marksStamp != marksStamp_ || !config_) return false;
    if (profile.watchedSpaceport != watchedSpaceport_ || profile.levelReached != levelReached_ ||
        profile.constructorLevel != constructorLevel_)
        return false;
    if (ProfileHost::CurrentConfigKey() != config_) return false;
    std::size_t moved = std::string::npos;
    if (!resources_.SameButOne(held, moved)) return false;
    // These must match exactly, since ranges are noted for resource amounts alone.
    if (!(weaponLevels_.Same(profile.weaponLevels) && skillLevels_.Same(profile.skillLevels) &&
          questLevels_.Same(profile.questLevels) && questStatistics_.Same(profile.questStatistics) &&
          statistics_.Same(profile.statistics)))
        return false;
    if (moved == std::string::npos) return true;
    const EntityId id = resources_.IdAt(moved);
    const double now = held.Get(id, 0.0);
    if (!Within(id, now)) return false;
    // Without this, a second resource moving later would look like two changes and force a
    // rebuild. The bounds stay as they are, because the comparisons behind them still have the
    // same results.
    resources_.Replace(moved, now);
    return true;
}

// The marks are about to change under the last Take: it no longer holds, whatever happens.
void AttentionInputs::StartNoting() {
    taken_ = false;
    // Visits just the slots used last time instead of the whole array; their old limits are
    // overwritten when the id is noted again.
    for (std::size_t i = 0; i < notedCount_; ++i) bounds_[static_cast<std::size_t>(noted_[i])].noted = false;
    notedCount_ = 0;
    unboundedAmounts_ = false;
}

// A price that is NaN holds for every amount, so it bounds nothing; a held NaN holds for every
// price, which no other amount does.
void AttentionInputs::NoteAmount(EntityId id, double held, double atLeast) {
    const auto i = static_cast<std::size_t>(static_cast<std::uint32_t>(id));
    // No range can describe these cases, so Within refuses every amount until the next
    // StartNoting.
    if (i >= kIds || std::isnan(held)) {
        unboundedAmounts_ = true;
        return;
    }
    Bounds& b = bounds_[i];
    if (!b.noted) {
        // Starts with a range open at both ends, which each comparison can only narrow. An id
        // enters noted_ once, however many prices it is compared with.
        b = {-std::numeric_limits<double>::infinity(), std::numeric_limits<double>::infinity(), true};
        noted_[notedCount_++] = id;
    }
    if (std::isnan(atLeast)) return;
    // Holding 120 against prices of 100, 150 and 200 gives from = 100 and below = 150. At 149 the
    // same prices are affordable; at 150 one more is, so the upper end is excluded.
    if (held < atLeast) b.below = std::min(b.below, atLeast);
    else b.from = std::max(b.from, atLeast);
}

// An amount the rebuild never compared (its prices were not reached) changes nothing.
bool AttentionInputs::Within(EntityId id, double held) const {
    if (unboundedAmounts_ || std::isnan(held)) return false;
    const auto i = static_cast<std::size_t>(static_cast<std::uint32_t>(id));
    if (i >= kIds) return false;
    const Bounds& b = bounds_[i];
    return !b.noted || (b.from <= held && held < b.below);
}

// More than is read is harmless (a change there only costs a rebuild); less would not be.
void AttentionInputs::WatchWhatTheMarksRead(const ConfigData& config) {
    // Emptied first, so ids from the previous config do not stay watched.
    for (auto* entries : {&resources_, &statistics_, &questStatistics_}) entries->Clear();
    for (auto* entries : {&weaponLevels_, &skillLevels_, &questLevels_}) entries->Clear();
    resources_.Watch(EntityId::Gold);  // the constructor
    for (const WeaponData& weapon : config.weapons) {
        resources_.Watch(weapon.priceEntity);
        resources_.Watch(weapon.id);
        weaponLevels_.Watch(weapon.id);
    }
    for (const SkillConfig& skill : config.skills) {
        // Only which resources pay matters here, so the formula is not evaluated.
        for (const auto& [id, formula] : skill.price) resources_.Watch(id);
        skillLevels_.Watch(skill.id);
    }
    for (const QuestConfig& quest : config.quests) {
        statistics_.Watch(quest.id);
        questStatistics_.Watch(quest.id);
        questLevels_.Watch(quest.id);
    }
    for (auto* entries : {&resources_, &statistics_, &questStatistics_}) entries->MakeRoom();
    for (auto* entries : {&weaponLevels_, &skillLevels_, &questLevels_}) entries->MakeRoom();
}

// Expects the same amounts that were passed to NoteAmount since StartNoting, or the copies and the
// bounds would describe different states. Without a current config nothing is taken, and Unchanged
// answers false until a later Take succeeds.
void AttentionInputs::Take(const ProfileData& profile, const Resources& held, std::uint64_t marksStamp) {
    const std::optional<ProfileHost::ConfigKey> config = ProfileHost::CurrentConfigKey();
    taken_ = config.has_value();
    if (!taken_) return;
    // Has to come before the copies below, which are filtered by the watched ids. While the config
    // key stays the same, the lists are reused.
    if (config != config_) WatchWhatTheMarksRead(ProfileHost::Config());
    config_ = config;
    marksStamp_ = marksStamp;
    watchedSpaceport_ = profile.watchedSpaceport;
    levelReached_ = profile.levelReached;
    constructorLevel_ = profile.constructorLevel;
    resources_.Take(held);
    statistics_.Take(profile.statistics);
    questStatistics_.Take(profile.questStatistics);
    weaponLevels_.Take(profile.weaponLevels);
    skillLevels_.Take(profile.skillLevels);
    questLevels_.Take(profile.questLevels);
}

}  // namespace nf
