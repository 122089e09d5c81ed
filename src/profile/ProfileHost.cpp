#include "profile/ProfileHost.h"

#include <utility>

#include "config/ConfigData.h"

namespace nf::ProfileHost {
namespace {

ProfileHooks& Hooks() {
    static ProfileHooks hooks;
    return hooks;
}

const ConfigData& BuiltInConfig() {
    static const ConfigData defaults;
    return defaults;
}

}  // namespace

ProfileHooks Install(ProfileHooks hooks) { return std::exchange(Hooks(), std::move(hooks)); }

const ConfigData& Config() { return Hooks().config ? Hooks().config() : BuiltInConfig(); }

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
