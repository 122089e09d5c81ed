#pragma once
// The framework half of the player's record: resources, sound settings, save time stamps and
// generic attention marks. The game half (ProfileData) derives from it.
#include <cstdint>
#include <string>
#include <string_view>

#include "values/RecordCheck.h"
#include "values/EntityId.h"
#include "values/GameUtils.h"
#include "values/HashTable.h"
#include "values/JsonFwd.h"

namespace nf {

class ProfileData;

enum class AttentionType : std::int32_t { None = 0, Upgrade = 1, Unlock = 2, Warning = 3 };

class BaseProfileData {
public:
    // When true, AddResources and SpendResources leave the attention marks alone: the game
    // rebuilds them itself once a second and after purchases, which is far cheaper.
    static inline bool manuallyCheckUpdateAttentions = true;

    float settingsSounds = 1;  // 0 to 1
    float settingsMusic = 1;   // 0 to 1
    double updatedAt = 0;      // whole Unix seconds of the last local save or reset
    double lastOnline = 0;
    // (The language is kept by ProfileData alone: one member serves both halves.)
    HashTable<std::string, AttentionType> attentions;  // by dotted path; not saved

    virtual ~BaseProfileData() = default;

    // Publishes AttentionUpdate.
    virtual void UpdateAttentions();
    // Applied to a fresh record with the old one as `previous`; nothing here.
    virtual void ResetGame(const ProfileData& previous);
    // After loading: publishes UpdateSettings so the sound settings take effect.
    virtual void Migrate();

    // ---- resources: every caller goes through these ----
    // The amount held; 0 when absent.
    double operator[](EntityId id) const { return resources.Get(id, 0.0); }
    // Stores the amount, rebuilds the attention marks, then publishes EntityUpdate with `id`.
    void SetItem(EntityId id, double value);
    // Adds every entry of `res`, then publishes EntityUpdate.
    void AddResources(const Resources& res);
    // Subtracts `price` (Time left out), then publishes EntityUpdate. No affordability check:
    // amounts may go negative, callers ask IsEnough first.
    void SpendResources(const Resources& price);
    // Every entry of `res` except Time is held; an empty table is always enough.
    bool IsEnough(const Resources& res) const;
    Resources GetResourcesCopy() const { return resources; }

    // ---- generic attention marks ----
    // Marks every prefix of the dotted path: "a.b.c" marks a, a.b and a.b.c.
    void MakeAttention(std::string_view path, AttentionType type);
    // The mark of exactly `path`, else None.
    AttentionType CheckAttention(const std::string& path) const;

    friend bool operator==(const BaseProfileData&, const BaseProfileData&) = default;

    NF_JSON_FIELDS(resources, settingsSounds, settingsMusic, updatedAt, lastOnline)

protected:
    // The framework part of ProfileData::Check: amounts, volumes and time stamps.
    void CheckBase(RecordCheck& check);
    // For the record's own caches of what was worked out from the amounts.
    const Resources& HeldResources() const { return resources; }
    BaseProfileData() = default;
    BaseProfileData(const BaseProfileData&) = default;
    BaseProfileData& operator=(const BaseProfileData&) = default;
    BaseProfileData(BaseProfileData&&) = default;
    BaseProfileData& operator=(BaseProfileData&&) = default;

private:
    Resources resources;
};

}  // namespace nf
