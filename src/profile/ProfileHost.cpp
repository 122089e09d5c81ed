/*
 * Forwards the profile's calls to one process-wide set of hooks, which Install swaps as a whole. A
 * call whose hook is empty does nothing or returns a default: the built-in balance or an empty
 * language name. CurrentConfigKey lets callers cache what they derive from the balance record.
 */
#include "profile/ProfileHost.h"

#include <utility>

#include "config/ConfigData.h"

namespace nf::ProfileHost {
namespace {

ProfileHooks& Hooks() {
    static ProfileHooks hooks;
    return hooks;
}

std::uint64_t& Installs() {
    static std::uint64_t installs = 0;
    return installs;
}

const ConfigData& BuiltInConfig() {
    static const ConfigData defaults;
    return defaults;
}

}  // namespace

ProfileHooks Install(ProfileHooks hooks) {
    // Counted on each install, so keys made under different hook sets differ even when both report
    // the same version, as {1, 7} and {2, 7} do.
    ++Installs();
    return std::exchange(Hooks(), std::move(hooks));
}

const ConfigData& Config() { return Hooks().config ? Hooks().config() : BuiltInConfig(); }

std::optional<ConfigKey> CurrentConfigKey() {
    if (!Hooks().config) return ConfigKey{Installs(), 0};  // the built-in defaults never change
    if (!Hooks().configVersion) return std::nullopt;
    return ConfigKey{Installs(), Hooks().configVersion()};
}

void Publish(ProfileMessage message, std::optional<EntityId> entity) {
    if (Hooks().publish) Hooks().publish(message, entity);
}

void SetTranslationLanguage(const std::string& code) {
    if (Hooks().setTranslationLanguage) Hooks().setTranslationLanguage(code);
}

std::string SystemLanguage() { return Hooks().systemLanguage ? Hooks().systemLanguage() : std::string(); }

void ShowReward(const RewardOffer& offer) {
    if (Hooks().showReward) Hooks().showReward(offer);
}

void ReleaseShip(std::int32_t level) {
    if (Hooks().releaseShip) Hooks().releaseShip(level);
}

}  // namespace nf::ProfileHost
