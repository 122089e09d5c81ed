// Renders every screen of the screens library on the game scene, filled with a model, into
// PNGs to look at: screens-snapshot <out folder> [assets folder [language]]
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>

#include "../gameplay/SnapshotHost.h"
#include "config/ConfigModule.h"
#include "framework/Game.h"
#include "framework/Screens.h"
#include "gameplay/Gameplay.h"
#include "gameplay/IncomeModels.h"
#include "platform/Engine.h"
#include "platform/Random.h"
#include "platform/render/OffscreenRenderer.h"
#include "platform/system/App.h"
#include "platform/ui/Panels.h"
#include "profile/ProfileModule.h"
#include "scenes/sapce/SapceScene.h"
#include "screens/CenterPopup.h"
#include "screens/EarningsPopup.h"
#include "screens/RatePopup.h"
#include "screens/RewardPopover.h"
#include "screens/ShipShopPopup.h"
#include "screens/WeaponShopPopup.h"
#include "services/Ads.h"

namespace {

// Drives the snapshots: the Shoot functions edit the live profile, open a popup, run frames with
// Run and write the picture with Save. Nothing is drawn forward by Open or Save themselves, so a
// shot shows the state reached by the last Run. Engine and renderer are borrowed and must outlive
// the Shot.
struct Shot {
    engine::Engine& engine;
    engine::OffscreenRenderer& renderer;
    std::string folder;
    int failures = 0;

    // Steps the engine in fixed sixtieths of a second, not by the wall clock, so an animation is
    // caught at the same moment on each run. Run(1.0 / 60) gives exactly one step.
    void Run(double seconds) {
        for (double t = 0; t < seconds; t += 1.0 / 60) engine.Step(1.0 / 60);
    }
    // A picture that cannot be written is reported and counted, and the remaining shots still go
    // on; main turns the count into its exit code.
    void Save(const std::string& name) {
        std::string error;
        const std::string path = folder + "/" + name + ".png";
        if (!renderer.SaveFrame(path, &error)) {
            std::fprintf(stderr, "cannot save %s: %s\n", path.c_str(), error.c_str());
            ++failures;
        }
    }
    // Hands the popup its model and returns without running a frame, so callers must Run before
    // Save.
    void Open(const std::string& popup, nf::ModelObject model = {}) {
        nf::Screens::Open(popup, std::move(model));
    }
    // Lets half a second of frames pass after closing, so the next shot does not start in the same
    // frame as the close.
    void Close() {
        engine::ui::Panels::Instance().ClosePopup();
        Run(0.5);
    }
};

// The star port of a player at level 8 with a long run behind: one product sold, then a new
// offer waiting behind the refresh button, then a ship refused by a full fleet.
void ShootStarPort(Shot& s) {
    nf::ProfileData& p = nf::Profile::Data();
    // A full copy of the profile, taken because p refers to the live data; assigning it back at
    // the end undoes the edits below.
    const nf::ProfileData before = p;
    p.levelReached = 8;
    p.shipsReached = 9;
    p.constructorLevel = 3;
    p.world = 12;
    p.SetItem(nf::EntityId::Gold, 60000);
    p.SetItem(nf::EntityId::Gem, 2);
    // A fixed seed just before the offer is made keeps whatever is drawn from the current
    // generator the same from run to run.
    engine::SeedCurrentRandom(3);
    p.ActualizeSpaceport();
    // Recording the id is enough to show a product as sold; no price is taken. The offer must hold
    // at least two products for this index.
    p.boughtPortSlots.push_back(p.starPortProducts[1].id);
    s.Open(nf::ShipShopPopup::kName);
    s.Run(1);
    s.Save("ShipShopPopup-1-offer");
    // Replaces the offer while the popup is open, which is what brings up the waiting state of the
    // second picture.
    p.ActualizeSpaceport();
    s.Run(0.2);
    s.Save("ShipShopPopup-2-new-offer-waits");
    auto* shop = s.engine.FindIncludingInactive(nf::ShipShopPopup::kName)->GetComponent<nf::ShipShopPopup>();
    shop->Refresh();
    // The notice is raised directly by its text key, so the fleet need not really be full.
    shop->ShowNotice("port.fleetFull");
    s.Run(0.2);
    s.Save("ShipShopPopup-3-refreshed-with-notice");
    s.Close();
    p = before;
}

// A fresh run's arsenal and team, then a rich profile's: owned, locked and affordable entries.
void ShootWeaponsAndTeam(Shot& s) {
    nf::ProfileData& p = nf::Profile::Data();
    // Whatever the earlier shots left in the profile is what gets restored here, including the
    // gold and levels that ShootOther does not put back.
    const nf::ProfileData before = p;
    s.Open("WeaponShopPopup");
    s.Run(1);
    s.Save("WeaponShopPopup-fresh");
    s.Close();
    s.Open("EarningsPopup");
    s.Run(1);
    s.Save("EarningsPopup-fresh");
    s.Close();
    using nf::EntityId;
    p.levelReached = 5;
    // The whole map is replaced, so a weapon not named here, such as Blaster, has no level; that
    // makes it the locked example further down.
    p.weaponLevels = {{EntityId::LightGun, 7}, {EntityId::Missle, 3}, {EntityId::Enforce, 2}, {EntityId::Freeze, 1}};
    p.SetItem(EntityId::Gold, 250000);
    p.SetItem(EntityId::Enforce, 12);
    p.SetItem(EntityId::Missle, 2);
    p.SetItem(EntityId::SkillPoint, 40);
    p.skillLevels = {{EntityId::Team1, 3}, {EntityId::Team2, 1}, {EntityId::Team14, 2}};
    p.earningLevels = {{EntityId::Engineering, 4}};
    // Comes after all the edits, because the attention marks have to reflect the finished profile.
    p.UpdateAttentions();
    s.Open("WeaponShopPopup");
    s.Run(0.2);
    auto* shop = s.engine.FindIncludingInactive("WeaponShopPopup")->GetComponent<nf::WeaponShopPopup>();
    shop->Select(EntityId::Enforce);
    s.Run(1);
    s.Save("WeaponShopPopup-rich-ability");
    shop->Select(EntityId::Blaster);
    s.Run(0.2);
    s.Save("WeaponShopPopup-rich-locked");
    s.Close();
    s.Open("EarningsPopup");
    s.Run(1);
    s.Save("EarningsPopup-rich");
    // Team4 is missing from the skillLevels set above, so selecting it shows an entry still to be
    // hired.
    s.engine.FindIncludingInactive("EarningsPopup")->GetComponent<nf::EarningsPopup>()->Select(EntityId::Team4);
    s.Run(0.2);
    s.Save("EarningsPopup-rich-hire");
    s.Close();
    p = before;
}

// The constructor, boost, settings and reset popups, and the game screen with its shortcuts.
void ShootOther(Shot& s) {
    // The edits made here are not undone, so the gold, constructor level and boost carry over into
    // the shots that follow.
    nf::ProfileData& p = nf::Profile::Data();
    s.Save("GameScreen");
    p.constructorLevel = 3;
    p.SetItem(nf::EntityId::Gold, 1e6);
    s.Open("ConstructorPopup");
    s.Run(1);
    s.Save("ConstructorPopup");
    s.Close();
    // The configured top ship level gives the popup its state with nothing left to upgrade.
    p.constructorLevel = nf::Config::Data().maxShipLevel;
    s.Open("ConstructorPopup");
    s.Run(1);
    s.Save("ConstructorPopup-maximum");
    s.Close();
    p.SetItem(nf::EntityId::Gem, 1);
    s.Open("BoostPopup");
    s.Run(1);
    s.Save("BoostPopup-inactive");
    s.Close();
    // Two payments raise the boost to the level 2 named in the picture; the loop after that shot
    // pays until no upgrade is left.
    p.moneyBoost.Paid();
    p.moneyBoost.Paid();
    s.Open("BoostPopup");
    s.Run(1);
    s.Save("BoostPopup-level-2");
    s.Close();
    while (p.moneyBoost.CanUpgrade()) p.moneyBoost.Paid();
    s.Open("BoostPopup");
    s.Run(1);
    s.Save("BoostPopup-maximum");
    s.Close();
    s.Open("SettingsPopup");
    s.Run(1);
    s.Save("SettingsPopup");
    s.Close();
    s.Open("ResetPopup");
    s.Run(1);
    s.Save("ResetPopup");
    s.Close();
}

// The order matters: the functions share one profile, the popups are opened one after another, and
// the world set here is also seen by later shots.
void ShootAll(Shot& s) {
    nf::ProfileData& p = nf::Profile::Data();
    s.Open("BossPopup");
    s.Run(1);
    s.Save("BossPopup");
    s.Close();
    s.Open("PrestigePopup");
    s.Run(1);
    s.Save("PrestigePopup-not-available");
    s.Close();
    p.world = 160;
    s.Open("PrestigePopup");
    s.Run(1);
    s.Save("PrestigePopup-available");
    s.Close();
    // Back to the world main starts with, after the high one that made prestige available.
    p.world = 7;
    s.Open("RatePopup", engine::Promise<void>());
    s.Run(1);
    s.Save("RatePopup");
    s.engine.FindIncludingInactive("RatePopup")->GetComponent<nf::RatePopup>()->Rate();
    // One single frame after Rate(), to catch the loading state before it can move on.
    s.Run(1.0 / 60);
    s.Save("RatePopup-loading");
    s.Run(1);
    // The type is spelled out because the model carries a std::int32_t, not whatever a bare
    // literal would give.
    s.Open("LockedPopup", std::int32_t{5});
    s.Run(1);
    s.Save("LockedPopup");
    s.Close();
    p.chestNumber = 0;
    s.Open("FreeChestPopup");
    s.Run(1);
    s.Save("FreeChestPopup-free");
    s.Close();
    p.chestNumber = 3;
    s.Open("FreeChestPopup");
    s.Run(1);
    s.Save("FreeChestPopup-for-ad");
    s.Close();
    // The Part entry has a count of zero, so the pictures also show what the popup does with an
    // empty prize.
    nf::Chest chest{nf::ChestType::Epic, {{nf::EntityId::Gold, 12500}, {nf::EntityId::Gem, 5},
                                          {nf::EntityId::SkillPoint, 3}, {nf::EntityId::Part, 0}}};
    s.Open("ChestOpenPopup", chest);
    // The three waits add up: the pictures are taken about 0.6, 2.2 and 7.2 seconds after opening.
    s.Run(0.6);
    s.Save("ChestOpenPopup-1-opening");
    s.Run(1.6);
    s.Save("ChestOpenPopup-2-flying");
    s.Run(5);
    s.Save("ChestOpenPopup-3-done");
    s.Close();
    ShootStarPort(s);
    using nf::EntityId;
    auto income = std::make_shared<nf::IncomePopupModel>();
    income->income = {{EntityId::Gold, 48200}, {EntityId::SkillPoint, 18}, {EntityId::Gem, 2}};
    // The two sources add up to the total above: 36000 + 12200 = 48200 gold.
    income->detailed = {{"MainMoneyIdle", {{EntityId::Gold, 36000}}}, {"BoostedMoneyIdle", {{EntityId::Gold, 12200}}}};
    // One hour, two minutes and 5.9 seconds, so the text has to deal with a fraction.
    income->offlineTime = 3725.9;
    s.Open("IncomePopup", income);
    s.Run(1);
    s.Save("IncomePopup");
    s.Close();
    for (const auto& [id, count] : {std::pair{EntityId::Merge, 14.0}, {EntityId::Enemy, 130.0}, {EntityId::Boss, 3.0}})
        p.RegisterStatistics(id, count);
    s.Open("CenterPopup");
    s.Run(1);
    s.Save("CenterPopup");
    // Claiming the quest brings up the reward popover over the popup; the popover is then claimed
    // through Gameplay.
    s.engine.FindIncludingInactive(nf::QuestThumb::RowName(EntityId::Merge))->GetComponent<nf::QuestThumb>()->Reward();
    s.Run(2);
    s.Save("CenterPopup-claimed");
    nf::Gameplay::Instance()->rewardPopover->GetComponent<nf::RewardPopover>()->Claim();
    s.Run(1);
    s.Save("CenterPopup-after-claim");
    s.Close();
    ShootOther(s);
    nf::Gameplay::Instance()->Reward(nf::RewardOffer{{{nf::EntityId::Gold, 5000}, {nf::EntityId::Gem, 3},
                                                     {nf::EntityId::Exp, 0}}, "ui.reward", true});
    s.Run(0.4);
    s.Save("RewardPopover-1-popping");
    s.Run(1.5);
    s.Save("RewardPopover-2-shown");
    ShootWeaponsAndTeam(s);
}

}  // namespace

// Exit codes: 2 for missing arguments, 1 when preparation or any picture fails, 0 otherwise.
int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: screens-snapshot <out folder> [assets folder [language]]\n");
        return 2;
    }
    const std::string out = argv[1];
    std::filesystem::create_directories(out);
    auto renderer = nf::snapshot::Prepare("screens-snapshot", argc > 2 ? argv[2] : "assets");
    if (!renderer) return 1;
    // Answers true, so the rating shot sees a launch that succeeded.
    engine::app::SetUrlLauncher([](const std::string&) { return true; });  // never a browser from here
    int failures = 0;
    nf::snapshot::OnGameScene(
        *renderer,
        [] {
            nf::Ads::UseNetwork(nf::MakeAdNetwork(nf::AdsProvider::Instant));
            nf::Game::Registry().Provide("Ads", {.Initialize = &nf::Ads::Initialize, .OnQuit = {}, .OnFocusChanged = {}});
        },
        [language = std::string(argc > 3 ? argv[3] : "")](nf::ProfileData& p) {
            p.world = 7;
            if (!language.empty()) p.SetLanguage(language);
        },
        [&](engine::Engine& engine) {
            Shot shot{engine, *renderer, out};
            shot.Run(3);
            ShootAll(shot);
            // Copied out because the Shot ends with this callback, while the exit code is decided
            // after it.
            failures = shot.failures;
        });
    return failures == 0 ? 0 : 1;
}
