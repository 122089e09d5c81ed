#include "gameplay/Gameplay.h"

#include <cmath>

#include "config/ConfigModule.h"
#include "framework/GameAssets.h"
#include "framework/Localization.h"
#include "framework/Log.h"
#include "framework/Parallax.h"
#include "framework/Screens.h"
#include "framework/Music.h"
#include "gameplay/DamageLabel.h"
#include "gameplay/Enemy.h"
#include "gameplay/FlyingChest.h"
#include "gameplay/IncomeModels.h"
#include "gameplay/Ship.h"
#include "gameplay/TemplatePaths.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Image.h"
#include "platform/ui/RichText.h"
#include "platform/ui/Slider.h"
#include "profile/ProfileHost.h"
#include "profile/ProfileModule.h"
#include "values/GameUtils.h"

namespace nf {

Gameplay* Gameplay::instance_ = nullptr;
GameplayServices Gameplay::services_;

GameplayServices Gameplay::InstallServices(GameplayServices services) {
    GameplayServices previous = std::move(services_);
    services_ = std::move(services);
    return previous;
}

void Gameplay::Report(const std::string& event) {
    if (services_.reportEvent) services_.reportEvent(event);
}

bool Gameplay::Paused() const {
    if (paused_) return true;
    if (Screens::Current()) return true;
    return rewardPopover && rewardPopover->activeInHierarchy();
}

float Gameplay::MaxTime() const { return Profile::Data().ConstructorTime(); }
std::int32_t Gameplay::lastShipLevel() const { return Profile::Data().shipsReached; }

// The background reads the controller's state through these; they look the controller up on
// each call, so they stay harmless after the scene is gone.
void Gameplay::InstallBackdropSources() {
    Parallax::SetPlaySource([] {
        const Gameplay* g = Instance();
        return g ? ParallaxPlay{g->Warping(), g->BossMode(), g->Paused()} : ParallaxPlay{};
    });
    Parallax::SetPlanetSource([](std::int32_t world) { return Profile::Data().RealWorldOf(world); });
}

void Gameplay::Awake() {
    instance_ = this;
    InstallBackdropSources();
    ConnectProfileHooks();
}

void Gameplay::OnDestroy() {
    if (instance_ == this) instance_ = nullptr;
    Common::OnDestroy();
}

void Gameplay::Start() {
    Music::Play("level1", true);
    StartRoutine(FindBounds());
    UpdateConstructionPoint();
    SubscribeTo<std::int32_t>(MessageId::UpdateConstructor, [this](std::int32_t level) { UpdateConstructionPoint(level); });
    Subscribe(MessageId::RemoveFreeChest, [this](const std::any&) {
        if (freeChestInstance_) engine().Destroy(freeChestInstance_.get());
    });
    hud_.Connect(*this, Profile::Data().world, fleet_.Summary());
}

void Gameplay::Init() {
    if (initialized_) return;
    initialized_ = true;
    ProfileData& profile = Profile::Data();
    tutorial_.Begin(!profile.introPassed);
    FleetChanged();  // the tutorial has fewer slots
    if (!tutorial_.Running()) {
        constructor_.Show();
        Screens::OpenMenu(screen::kGameMenu);
        fleet_.RestoreSaved(profile.ships);
        StartWorld(profile.world);
    } else {
        profile.ships.clear();
        QueueTutorial();
    }
    RegisterTimers();
    SubscribeTo<IncomePopupModelPtr>(MessageId::OfflineIncome,
                                     [this](const IncomePopupModelPtr& model) { AddAlert(AlertType::OfflineIncome, model); });
    profile.StartGameSession();
}

void Gameplay::RegisterTimers() {
    InvokeRepeating([this] { CheckEnemies(); }, 0, 0.2);
    InvokeRepeating([this] { CheckAlerts(); }, 0, 0.2);
    InvokeRepeating([this] { VeryRareUpdate(); }, 0, 30);
    InvokeRepeating([this] { UpdateAttentions(); }, 0, 1);
}

void Gameplay::Update() {
    const bool p = Paused();
    if (!p) {
        CheckOfflineIncome();
        OfferOwedReward();
    }
    Profile::Data().StampLastTimeUpdate();
    UpdateRoadMap();
    CheckLevelUp();
    // The reward offered above may have paused play; crediting the income opens nothing.
    const bool pausedNow = Paused();
    if (!pausedNow) PayTeamIncome();
    world_.RunBossClock(static_cast<float>(engine().Time().deltaTime), pausedNow);
    // The constructor's period changes with a purchase or a new balance, never within these steps.
    const float period = MaxTime();
    if (ConstructorOn() && !Paused()) UpdateConstructorTimer(period);
    KeepExperienceFloor();
    UpdateConstructorDisplay(period);
}

void Gameplay::CheckOfflineIncome() {
    ProfileData& profile = Profile::Data();
    std::optional<Resources> reward = profile.CheckOfflineIncome();
    if (!reward) return;
    // The time away is used up in the same save that keeps its reward owed, so a restart
    // neither loses it nor pays it a second time.
    profile.StampLastTimeUpdate();
    Reward(RewardOffer{*reward, "ui.offlineIncome", true});
}

void Gameplay::CheckLevelUp() {
    ProfileData& profile = Profile::Data();
    const std::int32_t level = profile.GetLevel(profile[EntityId::Exp]);
    if (profile.levelReached >= level) return;
    profile.ActualizeLevelThings();
    Publish(MessageId::UpdateAbilities);
    profile.levelReached = level;
    AddAlert(AlertType::NewLevel, level);
    // Kept in the profile's chest queue (and saved) until its popup credits it.
    profile.AddChest(Config::Data().GetChest(ChestType::Huge, level, profile));
    Profile::SaveLocalProfile();
}

void Gameplay::PayTeamIncome() {
    ProfileData& profile = Profile::Data();
    double income = 0;
    for (const EarningData& e : Config::Data().earnings) {
        const std::int32_t level = profile.earningLevels[e.id];
        if (level >= 1 && e.damage) income += e.damage->Calculate(level) * engine().Time().deltaTime;
    }
    CreditGold(income);
}

// The HUD hears of the raised experience through the bus.
void Gameplay::KeepExperienceFloor() {
    ProfileData& profile = Profile::Data();
    const double floor = profile.GetExperienceLevel(0);
    if (profile[EntityId::Exp] < floor) profile.SetItem(EntityId::Exp, floor);
}

void Gameplay::CallLeaderboard() {
    Report("LeaderboardOpened");
    if (services_.showLeaderboard) services_.showLeaderboard();
}

void Gameplay::OpenScreen(const std::string& popup) {
    // A button press must not throw into the frame.
    Screens::TryOpen(popup);
}

// The rules' rewards (quests, the star port) come here; with no game scene they stay owed in
// the profile and are offered when the scene runs again.
void Gameplay::ConnectProfileHooks() {
    ProfileHooks hooks = ProfileHost::Install({});
    // Ships the profile hands out (a star port purchase) land on the live field.
    hooks.releaseShip = [](std::int32_t level) {
        if (Gameplay* gameplay = Instance()) gameplay->ReleaseShip(level);
    };
    hooks.showReward = [](const RewardOffer& offer) {
        if (Gameplay* gameplay = Instance()) {
            gameplay->Reward(offer);
            return;
        }
        RewardOffer owed = offer;
        Profile::Data().OweReward(owed);
        Profile::SaveLocalProfile();
    };
    ProfileHost::Install(std::move(hooks));
}

void Gameplay::Reward(const RewardOffer& model) {
    RewardOffer offer = model;
    const bool replacesShown = offer.id != 0 && offer.id == shownOffer_ && RewardOnScreen();
    // Saved before it shows: a quit before the claim keeps it owed, not lost.
    Profile::Data().OweReward(offer);
    Profile::SaveLocalProfile();
    if (replacesShown) ShowReward(offer);
    else OfferOwedReward();
}

void Gameplay::OfferOwedReward() {
    const std::vector<RewardOffer>& owed = Profile::Data().owedRewards;
    if (owed.empty() || !rewardPopover || RewardOnScreen()) return;
    ShowReward(owed.front());
}

// An offer is on screen until its claim settles it, even while the popover fades out.
bool Gameplay::RewardOnScreen() const {
    return shownOffer_ != 0 && rewardPopover && rewardPopover->activeInHierarchy() &&
           Profile::Data().OwedReward(shownOffer_) != nullptr;
}

void Gameplay::ShowReward(const RewardOffer& offer) {
    if (!rewardPopover) return;
    shownOffer_ = offer.id;
    // Shown as a panel group, so it is drawn above the HUD and its buttons.
    Screens::ShowGroup(*rewardPopover, ModelObject(offer));
}

void Gameplay::AddMoney(double amount) {
    ProfileData& profile = Profile::Data();
    const double bonus = profile.moneyBoost.Active() ? profile.moneyBoost.level * 0.2 : 0.0;
    CreditGold(std::trunc(amount) + bonus * amount);
}

// A write announces the resource to its listeners; a credit that leaves the gold as it was
// (nothing owed, or too little to show in the sum) makes none.
void Gameplay::CreditGold(double credit) {
    ProfileData& profile = Profile::Data();
    const double gold = profile[EntityId::Gold];
    if (gold + credit != gold) profile.SetItem(EntityId::Gold, gold + credit);
}

double Gameplay::GetFleetTimeForce() const { return Profile::Data().TimeForce(); }
void Gameplay::SendFreeChest() {
    freeChestInstance_ = engine().Instantiate(freeChestTemplate, &gameObject());
    if (auto* chest = freeChestInstance_->GetComponent<FlyingChest>()) chest->JoinField(*this);
}

void Gameplay::UpdateAttentions() { Profile::Data().UpdateAttentions(); }

void Gameplay::VeryRareUpdate() {
    ProfileData& profile = Profile::Data();
    const bool adOrFirst = (services_.rewardedReady && services_.rewardedReady()) || profile.chestNumber == 0;
    const bool due = static_cast<double>(GameUtils::GetCurrentTimestamp()) - profile.lastTimeFreeChest > Config::Data().freeChestPeriod;
    if (!tutorial_.Running() && adOrFirst && due && !freeChestInstance_ && freeChestTemplate)
        SendFreeChest();
    profile.ActualizeLevelThings();
}

engine::Promise<void> Gameplay::WaitForMessage(MessageId message) {
    engine::Promise<void> promise;
    WaitOnce(message, [promise](const std::any&) { promise.Resolve(); });
    return promise;
}

}  // namespace nf
