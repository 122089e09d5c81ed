#pragma once
// A profile under test: a manual clock, a seeded random source, the default balance (which a
// test may change) and hooks that record what the profile announces.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "config/ConfigData.h"
#include "platform/Clock.h"
#include "platform/Random.h"
#include "profile/ProfileData.h"
#include "profile/ProfileHost.h"

namespace nf::testing {

class ProfileFixture : public ::testing::Test {
protected:
    static constexpr double kStart = 1'700'000'000.0;

    void SetUp() override {
        previousClock_ = engine::SetCurrentClock(clock);
        engine::SeedCurrentRandom(20240611);
        previousHooks_ = ProfileHost::Install(ProfileHooks{
            .config = [this]() -> const ConfigData& { return config; },
            .publish = [this](ProfileMessage m, std::optional<EntityId> e) { messages.emplace_back(m, e); },
            .setTranslationLanguage = [this](const std::string& code) { translationLanguages.push_back(code); },
            .systemLanguage = [this] { return systemLanguage; },
            .showReward = [this](const RewardOffer& offer) { rewards.push_back(offer); },
            .releaseShip = [this](std::int32_t level) { releasedShips.push_back(level); },
            .configVersion = nullptr,  // tests change the balance in place: nothing is cached from it
        });
    }

    void TearDown() override {
        ProfileHost::Install(std::move(previousHooks_));
        engine::SetCurrentClock(previousClock_);
        BaseProfileData::manuallyCheckUpdateAttentions = true;
    }

    std::size_t Count(ProfileMessage message) const {
        return static_cast<std::size_t>(std::count_if(messages.begin(), messages.end(),
                                                      [message](const auto& m) { return m.first == message; }));
    }

    // A fleet of ships of these levels, in order.
    static std::vector<ProfileData::ShipData> Fleet(std::initializer_list<std::int32_t> levels) {
        std::vector<ProfileData::ShipData> fleet;
        for (std::int32_t level : levels) fleet.push_back({.level = level, .position = {}});
        return fleet;
    }

    std::shared_ptr<engine::ManualClock> clock = std::make_shared<engine::ManualClock>(kStart);
    ConfigData config;
    ProfileData profile;
    std::vector<std::pair<ProfileMessage, std::optional<EntityId>>> messages;
    std::vector<std::string> translationLanguages;
    std::string systemLanguage;
    std::vector<RewardOffer> rewards;
    std::vector<std::int32_t> releasedShips;

private:
    std::shared_ptr<engine::Clock> previousClock_;
    ProfileHooks previousHooks_;
};

}  // namespace nf::testing
