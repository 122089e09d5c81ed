#pragma once
// What the profile record needs from the layers above it: the current balance record, the
// message bus, the translation language, the device language and two gameplay actions.
// The framework and gameplay install the real ones at start-up; until then the rules read the
// built-in balance and the record's announcements go nowhere.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "values/EntityId.h"
#include "values/GameUtils.h"
#include "values/JsonFwd.h"

namespace nf {

class ConfigData;

// The bus messages the profile announces, numbered as the bus's MessageId so the framework
// can forward them unchanged.
enum class ProfileMessage : std::int32_t {
    GlobalUpdate = 0,
    SwitchLanguage = 4,
    EntityUpdate = 5,
    AttentionUpdate = 18,
    UpdateSettings = 24,
    SpaceportUpdated = 28,
};

// A reward the profile hands to gameplay for the reward popover, which grants it. Once shown
// it stays owed in the profile (under its id, 0 until then) until the player claims it.
struct RewardOffer {
    Resources reward;
    std::string titleKey = "ui.reward";
    bool canMultiply = true;
    std::int64_t id = 0;

    friend bool operator==(const RewardOffer&, const RewardOffer&) = default;
    NF_JSON_FIELDS(reward, titleKey, canMultiply, id)
};

struct ProfileHooks {
    std::function<const ConfigData&()> config;
    std::function<void(ProfileMessage, std::optional<EntityId>)> publish;
    std::function<void(const std::string& code)> setTranslationLanguage;
    // The device language by name, as the configuration's language table keys it ("English").
    std::function<std::string()> systemLanguage;
    std::function<void(const RewardOffer&)> showReward;
    std::function<void(std::int32_t level)> releaseShip;
    // Changes whenever `config` starts to return another record or the record changes. Left
    // empty, nothing may be cached from the record (a test's record may be changed in place).
    std::function<std::uint64_t()> configVersion;
};

namespace ProfileHost {

// Replaces the hooks; a member left empty falls back to its default. Returns the previous set.
ProfileHooks Install(ProfileHooks hooks);

// The installed balance record, or the built-in defaults.
const ConfigData& Config();
// Names the record Config() returns as it is now: while the key stays the same, so does the
// record. Empty when the installed hooks cannot tell.
struct ConfigKey {
    std::uint64_t hooks = 0;   // which hooks were installed
    std::uint64_t record = 0;  // the record's version under them
    friend bool operator==(const ConfigKey&, const ConfigKey&) = default;
};
std::optional<ConfigKey> CurrentConfigKey();
void Publish(ProfileMessage message, std::optional<EntityId> entity = std::nullopt);
void SetTranslationLanguage(const std::string& code);
// Empty when unknown.
std::string SystemLanguage();
void ShowReward(const RewardOffer& offer);
void ReleaseShip(std::int32_t level);

}  // namespace ProfileHost
}  // namespace nf
