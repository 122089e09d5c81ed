#pragma once
// What the game's attention marks were last rebuilt from. The marks are rebuilt on every
// resource write (each hit's experience among them) and almost never change: when every value
// the rebuild reads is bit for bit what it was, and the record's marks are still the ones that
// rebuild made, the marks stand and the rebuild is skipped.
//
// The inputs: the balance record (by ProfileHost::CurrentConfigKey), the star port's flag, the
// player and constructor levels, and the entries of the record's tables that the configured
// weapons, skills and quests read (amounts, levels, quest counters). A table is compared entry
// by entry in its own order, leaving out the keys no mark reads, so a write of an amount no
// price asks for (experience) costs a walk over a few short tables.
//
// The rebuild reads amounts only to compare them with prices (NoteAmount): when one amount is
// all that changed, and the new amount falls on the same side of every price it was compared
// with, every comparison comes out as before and so would the marks. The income paid each
// frame moves the gold alone, and mostly between two prices. Main thread only.
#include <array>
#include <bitset>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "profile/ProfileHost.h"
#include "values/EntityId.h"
#include "values/HashTable.h"

namespace nf {

class ConfigData;
class ProfileData;

class AttentionInputs {
public:
    // True when `marksStamp` names the marks the last Take made and nothing they read changed
    // (or one amount moved, within its bounds: it is taken as the one seen then).
    bool Unchanged(const ProfileData& profile, const Resources& held, std::uint64_t marksStamp);
    // After a rebuild of `profile`'s marks, which now carry `marksStamp`.
    void Take(const ProfileData& profile, const Resources& held, std::uint64_t marksStamp);
    void Forget() { taken_ = false; }

    // Called by the rebuild, before Take, for each amount it compares: `held` of `id` against
    // the price `atLeast`, held when !(held < atLeast).
    void NoteAmount(EntityId id, double held, double atLeast);
    // The rebuild read amounts some other way: any change of one rebuilds.
    void NoteUnboundedAmounts() { unboundedAmounts_ = true; }
    // Before a rebuild: no amount compared yet.
    void StartNoting();

private:
    static constexpr std::size_t kIds = 128;  // past every EntityId; a larger one is always watched

    // The entries of one table under the watched keys, in the table's order.
    template <class V>
    class Entries {
    public:
        void Watch(EntityId id);
        void Clear();
        // Room for an entry under every watched key, so taking the entries never allocates.
        void MakeRoom() { seen_.reserve(ids_.count()); }
        void Take(const HashTable<EntityId, V>& table);
        bool Same(const HashTable<EntityId, V>& table) const;

        // Whether `table` holds the same entries but for at most one value, whose place is
        // `changed` then (npos when none differs).
        bool SameButOne(const HashTable<EntityId, V>& table, std::size_t& changed) const;
        // The value seen at `at` (a place SameButOne named) is now `value`.
        void Replace(std::size_t at, V value) { seen_[at].second = value; }
        EntityId IdAt(std::size_t at) const { return seen_[at].first; }

    private:
        bool Watched(EntityId id) const;
        static bool SameValue(V a, V b);
        std::bitset<kIds> ids_;
        std::vector<std::pair<EntityId, V>> seen_;  // keeps its room: a steady frame allocates nothing
    };

    // The amounts of one id that compare with every price as the held one did: [from, below).
    struct Bounds {
        double from;
        double below;
        bool noted = false;
    };
    void WatchWhatTheMarksRead(const ConfigData& config);
    bool Within(EntityId id, double held) const;

    bool taken_ = false;
    std::optional<ProfileHost::ConfigKey> config_;  // the record the watched keys come from
    std::uint64_t marksStamp_ = 0;
    bool watchedSpaceport_ = false;
    std::int32_t levelReached_ = 0;
    std::int32_t constructorLevel_ = 0;
    Entries<double> resources_, statistics_, questStatistics_;
    Entries<std::int32_t> weaponLevels_, skillLevels_, questLevels_;
    // By id, of the last rebuild; fixed, so noting a price never allocates.
    std::array<Bounds, kIds> bounds_{};
    std::array<EntityId, kIds> noted_{};  // the ids with bounds, to clear
    std::size_t notedCount_ = 0;
    bool unboundedAmounts_ = false;
};

}  // namespace nf
