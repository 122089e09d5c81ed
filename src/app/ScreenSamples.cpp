/*
 * Keeps one table that pairs a screen's name with the function that opens it filled. The list of
 * names, the check, the message text and the opening itself all draw on that table, so a new row
 * is enough to make a screen known everywhere here. Most rows open the screen directly by name,
 * with or without a model, while the income and reward rows go through the game's own paths.
 */
#include "app/ScreenSamples.h"

#include <algorithm>
#include <functional>
#include <stdexcept>

#include "framework/Screens.h"
#include "framework/Rx.h"
#include "gameplay/Gameplay.h"
#include "gameplay/IncomeModels.h"
#include "gameplay/NewLevelSplash.h"
#include "gameplay/ScreenNames.h"
#include "platform/Promise.h"
#include "profile/ProfileModule.h"
#include "values/GameUtils.h"

namespace app {
namespace {

using nf::EntityId;
using Opener = std::function<void(nf::Gameplay&, const std::string& name)>;

void Plain(nf::Gameplay&, const std::string& name) { nf::Screens::Open(name); }

// Keeps a copy of the model inside the opener and hands it over under its exact type, which is why
// the locked screen's level is written as std::int32_t{12} and not as a bare 12.
template <class Model>
Opener With(Model model) {
    return [model](nf::Gameplay&, const std::string& name) {
        nf::Screens::Open(name, model);
    };
}

// What the profile would earn in an hour away, sent the way a sender of offline income would:
// the alert queue opens the screen.
void IncomeSample(nf::Gameplay&, const std::string&) {
    constexpr double kAway = 3600;
    const nf::ProfileData& profile = nf::Profile::Data();
    auto model = std::make_shared<nf::IncomePopupModel>();
    model->income = profile.OfflineIncome(kAway);
    // Read once, so every idle is measured over the same hour, from now - 3600 to now.
    const double now = nf::GameUtils::GetCurrentTimestampFull();
    for (const nf::Idle* idle : profile.Idles()) {
        nf::Resources earned = idle->Calculate(now - kAway, now, profile.TimeForce());
        // Idles that earned nothing get no line in the details. The total above comes from its own
        // call, not from adding these lines.
        if (!earned.empty()) model->detailed.push_back({idle->VisualName(), std::move(earned)});
    }
    model->offlineTime = kAway;
    nf::Rx::Publish(nf::MessageId::OfflineIncome, model);
}

struct Sample {
    std::string name;
    Opener open;
};

// Built on the first call and never changed afterwards, so pointers into it stay valid. Row order
// is the order in which names are listed.
const std::vector<Sample>& Samples() {
    static const std::vector<Sample> samples = {
        {nf::screen::kWeaponShop, Plain},
        {nf::screen::kEarnings, Plain},
        {nf::screen::kShipShop, Plain},
        {nf::screen::kConstructor, Plain},
        {nf::screen::kBoost, Plain},
        {nf::screen::kCenter, Plain},
        {nf::screen::kIncome, IncomeSample},
        {nf::screen::kSettings, Plain},
        {nf::screen::kReset, Plain},
        {nf::screen::kBoss, Plain},
        {nf::screen::kPrestige, Plain},
        {nf::screen::kFreeChest, Plain},
        {nf::screen::kRate, With(engine::Promise<void>())},
        {nf::screen::kLocked, With(std::int32_t{12})},
        {nf::screen::kChestOpen,
         With(nf::Chest{nf::ChestType::Epic, {{EntityId::Gold, 12500}, {EntityId::Gem, 5}, {EntityId::SkillPoint, 3}}})},
        {nf::screen::kNewLevel, With(nf::NewLevelSplashModel{})},
        {nf::screen::kNewPlanet, Plain},
        {nf::screen::kRewardPopover,
         [](nf::Gameplay& g, const std::string&) {
             // The reward goes through the running game, not through Screens::Open, so this row
             // ignores the name it is given.
             g.Reward(nf::RewardOffer{{{EntityId::Gold, 5000}, {EntityId::Gem, 3}}, "ui.reward", true});
         }},
    };
    return samples;
}

// Matches the exact name, case included; null means there is no such row.
const Sample* Find(const std::string& name) {
    const auto& samples = Samples();
    const auto found = std::find_if(samples.begin(), samples.end(), [&](const Sample& s) { return s.name == name; });
    return found == samples.end() ? nullptr : &*found;
}

}  // namespace

const std::vector<std::string>& OpenableScreens() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> out;
        for (const Sample& s : Samples()) out.push_back(s.name);
        return out;
    }();
    return names;
}

bool IsOpenable(const std::string& name) { return Find(name) != nullptr; }

std::string OpenableScreensText() {
    std::string text;
    // The separator is added only once there is text, so the list neither starts nor ends with a
    // comma.
    for (const std::string& name : OpenableScreens()) text += (text.empty() ? "" : ", ") + name;
    return text;
}

// An unknown name throws before anything opens; IsOpenable answers the same question without
// throwing. Whatever the opener throws passes through to the caller.
void OpenSample(nf::Gameplay& gameplay, const std::string& name) {
    const Sample* sample = Find(name);
    if (!sample) throw std::invalid_argument("no screen named '" + name + "'");
    sample->open(gameplay, name);
}

}  // namespace app
