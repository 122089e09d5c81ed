// World start and the boss's arrival. The rest of the boss fight (its countdown's end, the
// retry, the warp to a new planet and prestige) builds on these.
#include <string>

#include "config/ConfigModule.h"
#include "framework/GameAssets.h"
#include "framework/Parallax.h"
#include "framework/Music.h"
#include "framework/Sound.h"
#include "gameplay/Enemy.h"
#include "gameplay/Gameplay.h"
#include "gameplay/TemplatePaths.h"
#include "platform/GameObject.h"
#include "platform/Random.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Image.h"
#include "platform/ui/RichText.h"
#include "platform/ui/Slider.h"
#include "profile/ProfileModule.h"
#include "values/GameUtils.h"

namespace nf {

namespace {

std::string PlanetPath(std::int32_t picture) { return "Planets\\planet_" + std::to_string(picture); }

}  // namespace

// The background reads the controller's state through these; they look the controller up on
// each call, so they stay harmless after the scene is gone.
void Gameplay::InstallBackdropSources() {
    Parallax::SetPlaySource([] {
        const Gameplay* g = Instance();
        return g ? ParallaxPlay{g->warping, g->bossMode, g->Paused()} : ParallaxPlay{};
    });
    Parallax::SetPlanetSource([] { return Profile::Data().RealWorld(); });
}

void Gameplay::StartWorld(std::int32_t world) {
    ProfileData& profile = Profile::Data();
    const ConfigData& config = Config::Data();
    bossBeated_ = false;
    if (services_.reportLevelEvent) services_.reportLevelEvent("level_start", world);
    if (services_.reportScore) services_.reportScore(world);
    Report("NewWorld");
    Report("NewWorld_" + std::to_string(world));
    if (planetRenderer) {
        planetRenderer->sprite = GameAssets::LoadSprite(PlanetPath(profile.RealPlanetToShow(world)));
        engine::Vec3 at = planetRenderer->transform().localPosition();
        engine::Random& random = engine::CurrentRandom();
        at.x = random.Range(-3.0f, 3.0f);
        at.z = random.Range(-3.0f, 3.0f);
        planetRenderer->transform().SetLocalPosition(at);
    }
    if (worldMeter) worldMeter->SetActive(true);
    if (bossMeter) bossMeter->SetActive(false);
    bossMode = false;
    profile.world = world;
    Profile::SaveLocalProfile();
    wave.clear();
    UpdatePlanets();
    Music::Play("level" + std::to_string((world - 1) / config.worldsInSegment % 8 + 1), true);
    ComposeWave(world);
    UpdateRoadMap();
}

void Gameplay::UpdatePlanets() {
    ProfileData& profile = Profile::Data();
    const std::int32_t real = profile.RealWorld();
    const std::int32_t picture = profile.RealPlanetToShow(profile.world);
    if (planet1text) planet1text->text = std::to_string(real);
    if (planet2text) planet2text->text = std::to_string(real + 1);
    if (planet1) planet1->sprite = GameAssets::LoadSprite(PlanetPath(picture));
    if (planet2) planet2->sprite = GameAssets::LoadSprite(PlanetPath(picture % Config::Data().planetThumbs + 1));
}

void Gameplay::StartBoss(std::int32_t world) {
    ProfileData& profile = Profile::Data();
    profile.canBossRetry = false;
    Publish(MessageId::BossUpdate);
    Music::Stop();
    Sound::Play("Impact Aliens_0" + std::to_string(GameUtils::RandomRange(1, 7)));
    const std::int32_t track = (profile.world - 1) % 3 + 1;
    Delay(2.5f).Then([track] { Music::Play("boss" + std::to_string(track), true); });
    if (bossTimeSlider) bossTimeSlider->SetValue(1);
    if (bossSlider) bossSlider->SetValue(1);
    if (bossAttackSplash) {
        bossAttackSplash->SetActive(true);
        engine::Ref<engine::GameObject> splash = bossAttackSplash;
        Delay(2.5f).Then([splash] { if (splash) splash->SetActive(false); });
    }
    if (worldMeter) worldMeter->SetActive(true);
    if (bossMeter) bossMeter->SetActive(true);
    bossMode = true;
    engine::Template made = GameAssets::LoadTemplate("boss" + std::to_string((world - 1) % 3 + 1), templates::kEnemies);
    Enemy* boss = made ? engine().Instantiate(made, &gameObject())->GetComponent<Enemy>() : nullptr;
    if (!boss) return;
    boss->transform().SetPosition({0, 30, 0});
    boss->health = currentComplexity * (1 - profile.bossCheat);
    bossTime = bossMaxTime = static_cast<float>(profile.GetTeamMultiplier(EntityId::ForcePursuitTime) * 30);
    boss->isBoss = true;
    boss->JoinField(*this);
    enemies_.Add(boss);
}

void Gameplay::UpdateBossTimer() {
    bool frozen = false;
    const std::vector<Enemy*>& enemies = Enemies();
    for (const Enemy* enemy : enemies) frozen = frozen || enemy->IsFreeze();
    if (bossTimeSliderFill) bossTimeSliderFill->color = frozen ? timerFrozen : timerNormal;
    if (!bossMode || frozen || Paused()) return;
    bossTime = std::max(0.0f, bossTime - static_cast<float>(engine().Time().deltaTime));
    if (bossTime == 0 && !enemies.empty() && enemies[0]->health > 0) BossWins();
}

void Gameplay::BossWins() {
    ProfileData& profile = Profile::Data();
    Report("BossWins_" + std::to_string(profile.world));
    profile.canBossRetry = true;
    Speech("mentor", "bosswins", 2);
    AddAlert(AlertType::Interstitial);
    Enemy* boss = enemies_.Empty() ? nullptr : Enemies()[0];
    enemies_.Clear();
    if (boss) boss->Retreat();
    profile.bossCheat = std::min(0.8f, profile.bossCheat + 0.2f);
    Publish(MessageId::BossUpdate);
    StartWorld(profile.world);
}

void Gameplay::DiedAsBoss(Enemy&) {
    ProfileData& profile = Profile::Data();
    if (services_.reportLevelEvent) services_.reportLevelEvent("level_finish", profile.world);
    Report("BossKilled_" + std::to_string(profile.world));
    profile.RegisterStatistics(EntityId::Boss, 1);
    Music::Play("win", true);
    Speech("mentor", "youwins", 2);
    bossBeated_ = true;
    bossMode = false;
    profile.bossCheat = 0;
    profile.canBossRetry = false;
    Publish(MessageId::BossUpdate);
    profile.GetNextChest();
    profile.world += 1;
    UpdatePlanets();
    // Reaching a new planet goes through the warp, which starts that world behind the curtain.
    if (profile.planetsDiscovered < profile.RealWorld()) {
        profile.planetsDiscovered = std::max(profile.planetsDiscovered, profile.RealWorld());
        Report("NewWorld_" + std::to_string(profile.planetsDiscovered));
        AddCustomAlert([this] { return WarpToNewPlanet(); });
        return;
    }
    StartWorld(profile.world);
    Publish(MessageId::WorldChanged, profile.world);
    AddAlert(AlertType::Interstitial);
}

void Gameplay::ShowTitle() {
    if (!titleSplash) return;
    if (Common* title = titleSplash->GetComponent<Common>()) title->Populate(ModelObject(Profile::Data().world));
    titleSplash->SetActive(true);
    engine::Ref<engine::GameObject> splash = titleSplash;
    Delay(4).Then([splash] { if (splash) splash->SetActive(false); });
}

}  // namespace nf
