#pragma once
// The controller of the game scene. It owns the parts (Fleet, Wave, Combat, AlertQueue, the
// world flow, the play field, the tutorial's gates and the HUD) and answers to the names the
// rest of the game calls it by, handing each on to its part. Units and views are joined to it
// when spawned (FieldLink); screens and the bot find it through Instance().
#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "config/ConfigData.h"
#include "framework/Common.h"
#include "framework/ObjectCache.h"
#include "gameplay/AlertQueue.h"
#include "gameplay/Combat.h"
#include "gameplay/ConstructorView.h"
#include "gameplay/Fleet.h"
#include "gameplay/GameplayHud.h"
#include "gameplay/GameplayTypes.h"
#include "gameplay/PlayField.h"
#include "gameplay/ScreenNames.h"
#include "gameplay/TutorialGates.h"
#include "gameplay/UnitList.h"
#include "gameplay/Wave.h"
#include "gameplay/WorldFlow.h"
#include "platform/Engine.h"
#include "platform/Object.h"
#include "platform/Routine.h"
#include "profile/ProfileData.h"
#include "profile/ProfileHost.h"
#include "profile/ProfileModule.h"
#include "values/HashTable.h"

namespace engine::ui {
class Image;
}  // namespace engine::ui

namespace nf {

class SpaceObject;
struct SpeechBubbleModel;

// The outside services the scene reports to; the program installs them, tests observe them.
struct GameplayServices {
    std::function<void(const std::string& event)> reportEvent;
    std::function<void(const std::string& event, std::int32_t levelNumber)> reportLevelEvent;
    std::function<void(std::int32_t score)> reportScore;
    std::function<void()> showLeaderboard;
    std::function<void()> showInterstitial;
    std::function<bool()> rewardedReady;
};

class Gameplay : public Common {
public:
    static constexpr const char* kChestPopup = screen::kChestOpen;

    static Gameplay* Instance() { return instance_; }
    // Replaces the services; members left empty do nothing. Returns the previous set.
    static GameplayServices InstallServices(GameplayServices services);

    // ---- scene references ----
    engine::Template freeChestTemplate;
    engine::Ref<engine::GameObject> newShipSplash, rewardPopover;
    engine::Ref<engine::ui::Image> mergedShip;

    // The level, experience and resource texts; rewritten by the bus only.
    GameplayHud& Hud() { return hud_; }

    // ---- properties ----
    bool Paused() const;
    bool HudOn() const { return !tutorial_.Running(); }
    bool CanMove() const { return tutorial_.CanMove(); }
    bool CanFire() const { return tutorial_.CanFire(); }
    bool ConstructorOn() const { return tutorial_.ConstructorRuns(); }
    // The first-run tutorial and its gates.
    TutorialGates& Tutorial() { return tutorial_; }
    const TutorialGates& Tutorial() const { return tutorial_; }
    // The flying free chest while it is out.
    engine::GameObject* FreeChest() const { return freeChestInstance_.get(); }
    bool BossMode() const { return wave_.BossMode(); }
    bool BossBeated() const { return wave_.BossBeaten(); }
    // True while the curtain is down for a warp or prestige.
    bool Warping() const { return world_.Warping(); }
    float MaxTime() const;
    std::int32_t lastShipLevel() const;
    bool Initialized() const { return initialized_; }

    // ---- lifecycle ----
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void Init();

    // ---- screens ----
    void OpenWeapons() { OpenScreen(screen::kWeaponShop); }
    void OpenEarnings() { OpenScreen(screen::kEarnings); }
    void OpenShop() { OpenScreen(screen::kShipShop); }
    void OpenConstructor() { OpenScreen(screen::kConstructor); }
    void OpenBoost() { OpenScreen(screen::kBoost); }
    void OpenCenter() { OpenScreen(screen::kCenter); }
    void CallBoss() { OpenScreen(screen::kBoss); }
    void CallPrestige() { OpenScreen(screen::kPrestige); }
    void OpenFreeChestPopup() { OpenScreen(screen::kFreeChest); }
    void CallLeaderboard();
    // Shows the reward popover with `model`, which stays owed in the saved profile until the
    // player claims it. An offer that arrives while another is on screen waits its turn; the
    // same offer again (multiplied) replaces it on screen.
    void Reward(const RewardOffer& model);
    // Shows the oldest owed reward when the popover is free (each unpaused frame).
    void OfferOwedReward();
    void ReleaseWave() {}
    void MakeGalaxy() {}

    // ---- economy and timers ----
    void AddMoney(double amount);
    double GetFleetTimeForce() const;
    void UpdateAttentions();
    void VeryRareUpdate();
    void UpdateRoadMap() { world_.UpdateRoadMap(static_cast<float>(engine().Time().deltaTime)); }
    engine::Promise<void> WaitForMessage(MessageId message);

    // ---- effects and labels ----
    // The bullet pool, the effects and the floating labels.
    Combat& GetCombat() { return combat_; }
    const Combat& GetCombat() const { return combat_; }
    void Fx(const std::string& name, engine::Vec3 position) { combat_.Fx(name, position); }
    void Fx(const std::string& name, engine::Vec3 position, engine::GameObject* /*target*/) { Fx(name, position); }
    void DamageLabel(double damage, engine::Vec3 position, bool crit) { combat_.DamageLabel(damage, position, crit); }
    void GoldLabel(double money, engine::Vec3 position) { combat_.GoldLabel(money, position); }

    // ---- alerts ----
    AlertQueue& Alerts() { return alerts_; }
    void AddAlert(AlertType type, std::any model = {}) { alerts_.Add(type, std::move(model)); }
    void AddCustomAlert(AlertAction action) { alerts_.AddCustom(std::move(action)); }
    void Speech(std::string_view avatar, std::string_view text, float timeout, AlertAction custom = {});
    void CheckAlerts();
    engine::Promise<void> ExecuteAlert(const Alert& alert);

    // ---- field, wave and enemies ----
    // The bounds of the fleet's and the enemies' areas.
    PlayField& Field() { return field_; }
    const PlayField& Field() const { return field_; }
    engine::Routine FindBounds();
    engine::Vec3 CorrectPlayerPosition(engine::Vec3 p) const;
    engine::Vec3 CorrectPlayerOPosition(engine::Vec3 p) const;
    engine::Vec3 CorrectEnemyPosition(engine::Vec3 p) const;
    engine::Vec2 ClosestPoint(const Ship& origin) const;
    engine::Vec2 EnemyClosestPoint(const Enemy& origin) const;
    Enemy* GetClosestEnemy(engine::Vec3 pos) const;
    Enemy* SpawnEnemy(const EnemyData& data) { return wave_.Spawn(data); }
    void ComposeWave(std::int32_t world) { wave_.Compose(world); }
    // Sends the wave down and calls the boss once it is fought away.
    void CheckEnemies();
    // The enemies of the world: the waiting wave, the live enemies, the boss and its clock.
    Wave& GetWave() { return wave_; }
    const Wave& GetWave() const { return wave_; }

    // ---- fleet ----
    // The ships, the saved fleet, the slots and the constructor's clock.
    Fleet& GetFleet() { return fleet_; }
    const Fleet& GetFleet() const { return fleet_; }
    Ship* SpawnShip(std::int32_t level, engine::Vec3 position) { return fleet_.Spawn(level, position); }
    Ship* RestoreShip(std::int32_t level, engine::Vec3 position) { return fleet_.Restore(level, position); }
    void ReleaseShip(std::int32_t level);
    void RemoveShip(Ship* ship) { fleet_.Remove(ship); }
    void Merged(Ship* merged);
    // The live ships and enemies in the order they came; valid until either list changes.
    const std::vector<Ship*>& GetShips() const { return fleet_.Ships(); }
    std::size_t GetShipsCount() const { return fleet_.Count(); }
    const std::vector<Enemy*>& Enemies() const { return wave_.Enemies(); }
    std::int32_t GetMaxSlots() const { return fleet_.MaxSlots(); }
    std::int32_t FresShipsSlots() const { return fleet_.FreeSlots(); }
    bool HaveShipWithLevel(std::int32_t level) const { return fleet_.HaveShipWithLevel(level); }
    bool HaveSomethingToMerge() const { return fleet_.HaveSomethingToMerge(); }
    bool BuyLocked(std::int32_t level) const { return fleet_.BuyLocked(level); }
    bool NeedUpgradeConstructor() const { return fleet_.NeedUpgradeConstructor(); }
    bool NeedMerge() const { return fleet_.NeedMerge(); }
    void UpgradeOutdated() { UpgradeOutdated(Profile::Data().constructorLevel); }
    // Every ship below `constructorLevel` becomes one of that level, in place.
    void UpgradeOutdated(std::int32_t constructorLevel) { fleet_.UpgradeOutdated(constructorLevel); }
    void UpdateConstructionPoint() { UpdateConstructionPoint(Profile::Data().constructorLevel); }
    // The constructor's button: its countdown, lock, upgrade mark and the level it builds.
    ConstructorView& Constructor() { return constructor_; }
    const ConstructorView& Constructor() const { return constructor_; }
    // The constructor now builds ships of `constructorLevel`.
    void UpdateConstructionPoint(std::int32_t constructorLevel);

    // ---- combat ----
    void FireBullet(Ship& model, engine::Vec3 position, EntityId weaponId);
    void ExecuteAbility(const WeaponData& wd);
    void Died(SpaceObject& obj);

    // ---- worlds and bosses ----
    // The world's start, the road map, the boss, the warp and prestige.
    WorldFlow& World() { return world_; }
    const WorldFlow& World() const { return world_; }
    void StartWorld(std::int32_t world) { world_.Start(world); }
    void UpdatePlanets() { world_.UpdatePlanets(); }
    void StartBoss(std::int32_t world) { world_.StartBoss(world); }
    void BossWins() { world_.BossWins(); }
    // The boss popup calls these once the player has paid or confirmed.
    void RetryBoss() { world_.RetryBoss(); }
    void DoPrestige() { world_.DoPrestige(); }
    void ShowTitle() { world_.ShowTitle(); }

    // Tells the HUD (through the bus) what the fleet is now.
    void FleetChanged();

    // The services as installed (empty members do nothing).
    static const GameplayServices& Services() { return services_; }
    static void Report(const std::string& event);

private:
    void OpenScreen(const std::string& popup);
    static void InstallBackdropSources();
    void QueueTutorial();
    void RegisterTimers();
    void CheckOfflineIncome();
    void SendFreeChest();
    bool RewardOnScreen() const;
    void ShowReward(const RewardOffer& offer);
    // The profile shows its rewards and releases its ships through the live controller.
    static void ConnectProfileHooks();
    void CheckLevelUp();
    void PayTeamIncome();
    void CreditGold(double credit);
    void UpdateConstructorTimer(float period);
    void KeepExperienceFloor();
    void UpdateConstructorDisplay(float period);
    void DiedInWave(Enemy& enemy);
    engine::Vec3 ConstructorWorldPoint() const;
    engine::Promise<void> ExecuteNewShip(std::int32_t level);
    engine::Promise<void> ExecuteSpeech(const Alert& alert);
    std::shared_ptr<SpeechBubbleModel> FreeSpeechModel();
    void OpenChest(const Chest& chest);

    // Checked handles: a unit destroyed by any path drops out of its list by itself.
    GameplayHud hud_;
    PlayField field_;
    ConstructorView constructor_;  // the bounds before anything moves
    TutorialGates tutorial_;
    engine::Ref<engine::GameObject> freeChestInstance_;
    Fleet fleet_{*this};
    Combat combat_{*this};
    Wave wave_{*this};
    WorldFlow world_{*this};
    // The bubbles' models, taken again once no alert, view or close handler holds them.
    std::vector<std::shared_ptr<SpeechBubbleModel>> speechModels_;
    AlertQueue alerts_{[this](const Alert& alert) { return ExecuteAlert(alert); }};

    static Gameplay* instance_;
    static GameplayServices services_;
    bool paused_ = false;
    bool initialized_ = false;
    std::int64_t shownOffer_ = 0;  // the owed offer the popover shows
};

}  // namespace nf
