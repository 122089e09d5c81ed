// World start, the road map, the boss's arrival, its countdown and its end either way. The warp
// to a new planet and prestige are in WorldWarp.cpp.
#include "gameplay/WorldFlow.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "config/ConfigModule.h"
#include "framework/GameAssets.h"
#include "framework/Music.h"
#include "framework/Sound.h"
#include "gameplay/Enemy.h"
#include "gameplay/Gameplay.h"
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

// `prefix` and then `number` into `out`, whose storage is kept.
const std::string& Numbered(std::string& out, const char* prefix, std::int32_t number) {
    // Room for the longest 32-bit value, -2147483648, which is 11 characters, and the terminator.
    char digits[12];
    const int written = std::snprintf(digits, sizeof digits, "%d", number);
    out.assign(prefix).append(digits, static_cast<std::size_t>(written));
    return out;
}

}  // namespace

// The result refers to a kept buffer that the next call overwrites, so each path has to be used
// before another is built.
const std::string& WorldFlow::PlanetPath(std::int32_t picture) { return Numbered(planetPath_, "Planets\\planet_", picture); }

const std::string& WorldFlow::ImpactSound(std::int32_t variant) { return Numbered(impactSound_, "Impact Aliens_0", variant); }

// Clears the old boss state first and composes the new wave near the end. Enemies still on the
// field are not removed here, so a caller that wants it empty has to see to that.
void WorldFlow::Start(std::int32_t world) {
    ProfileData& profile = Profile::Data();
    const ConfigData& config = Config::Data();
    const GameplayServices& services = Gameplay::Services();
    Wave& wave = field_.GetWave();
    wave.BeginWorld();
    if (services.reportLevelEvent) services.reportLevelEvent("level_start", world);
    if (services.reportScore) services.reportScore(world);
    Gameplay::Report("NewWorld");
    Gameplay::Report("NewWorld_" + std::to_string(world));
    if (planetRenderer) {
        // Uses the parameter, since profile.world still holds the previous world at this point.
        planetRenderer->sprite = GameAssets::LoadSprite(PlanetPath(profile.RealPlanetToShow(world)));
        engine::Vec3 at = planetRenderer->transform().localPosition();
        engine::Random& random = engine::CurrentRandom();
        at.x = random.Range(-3.0f, 3.0f);
        at.z = random.Range(-3.0f, 3.0f);
        planetRenderer->transform().SetLocalPosition(at);
    }
    if (worldMeter) worldMeter->SetActive(true);
    if (bossMeter) bossMeter->SetActive(false);
    // Has to come before the save, which would otherwise store the old world, and before
    // UpdatePlanets, which reads it.
    profile.world = world;
    Profile::SaveLocalProfile();
    UpdatePlanets();
    // The track changes once per segment and repeats after eight. With 10 worlds in a segment,
    // worlds 1 to 10 play level1, 11 to 20 level2, and 81 starts over at level1.
    Music::Play("level" + std::to_string((world - 1) / config.worldsInSegment % 8 + 1), true);
    wave.Compose(world);
    field_.UpdateRoadMap();
}

void WorldFlow::UpdatePlanets() {
    ProfileData& profile = Profile::Data();
    const std::int32_t real = profile.RealWorld();
    const std::int32_t picture = profile.RealPlanetToShow(profile.world);
    if (planet1text) planet1text->text = std::to_string(real);
    if (planet2text) planet2text->text = std::to_string(real + 1);
    if (planet1) planet1->sprite = GameAssets::LoadSprite(PlanetPath(picture));
    // The next picture wraps round: with 8 thumbs, 3 is followed by 4 and 8 by 1.
    if (planet2) planet2->sprite = GameAssets::LoadSprite(PlanetPath(picture % Config::Data().planetThumbs + 1));
}

void WorldFlow::UpdateRoadMap(float frameTime) {
    const Wave& wave = field_.GetWave();
    const float share = wave.Share();
    // One world fills one part of the segment: with 5 worlds in it, half the wave's damage adds
    // 0.1.
    const float target = Profile::Data().InWorldProgress() + share / static_cast<float>(Config::Data().worldsInSegment);
    if (roadmapSlider) {
        // Closes part of the gap each frame; a frame of 0.02 seconds covers a tenth of it.
        float v = engine::Lerp(roadmapSlider->value(), target, frameTime * 5);
        // Before a wave is composed the share is 0 / 0, which is not a number. Stored in the
        // slider, it would spoil every later step, as each one starts from the slider's value.
        if (std::isnan(v)) v = 0;
        roadmapSlider->SetValue(engine::Clamp01(v));
    }
    if (wave.BossMode() && wave.Front()) {
        if (bossSlider) bossSlider->SetValue(wave.BossHealthShare());
        if (bossTimeSlider) bossTimeSlider->SetValue(wave.BossTimeShare());
    }
}

void WorldFlow::ShowTitle() {
    if (!titleSplash) return;
    if (Common* title = titleSplash->GetComponent<Common>()) title->Populate(ModelObject(Profile::Data().world));
    titleSplash->SetActive(true);
    // The delayed call captures a checked handle rather than this object, so it does nothing if
    // the splash is gone by then.
    engine::Ref<engine::GameObject> splash = titleSplash;
    field_.Delay(4).Then([splash] { if (splash) splash->SetActive(false); });
}

// Prepares sound, splash and meters, then brings the boss in. The boss's health comes from the
// last composed wave, so that world must have been started before.
void WorldFlow::StartBoss(std::int32_t world) {
    ProfileData& profile = Profile::Data();
    profile.canBossRetry = false;
    field_.Publish(MessageId::BossUpdate);
    Music::Stop();
    Sound::Play(ImpactSound(GameUtils::RandomRange(1, 7)));
    // The same three-step cycle as the boss's name, so world 5 gets both boss2 and its track.
    const std::int32_t track = (profile.world - 1) % 3 + 1;
    field_.Delay(2.5f).Then([track] { Music::Play("boss" + std::to_string(track), true); });
    // Both bars jump to full here; UpdateRoadMap sets them to the real shares once the boss is on
    // the field.
    if (bossTimeSlider) bossTimeSlider->SetValue(1);
    if (bossSlider) bossSlider->SetValue(1);
    if (bossAttackSplash) {
        bossAttackSplash->SetActive(true);
        engine::Ref<engine::GameObject> splash = bossAttackSplash;
        field_.Delay(2.5f).Then([splash] { if (splash) splash->SetActive(false); });
    }
    if (worldMeter) worldMeter->SetActive(true);
    if (bossMeter) bossMeter->SetActive(true);
    field_.GetWave().SpawnBoss(world);
}

void WorldFlow::RunBossClock(float frameTime, bool paused) {
    Wave& wave = field_.GetWave();
    const bool frozen = wave.Frozen();
    // Tinted before the early return, so the colour also follows the freeze while the clock is
    // paused.
    if (bossTimeSliderFill) bossTimeSliderFill->color = frozen ? timerFrozen : timerNormal;
    if (!wave.BossMode() || frozen || paused) return;
    if (wave.RunBossClock(frameTime)) BossWins();
}

void WorldFlow::BossWins() {
    ProfileData& profile = Profile::Data();
    Wave& wave = field_.GetWave();
    Gameplay::Report("BossWins_" + std::to_string(profile.world));
    profile.canBossRetry = true;
    field_.Speech("mentor", "bosswins", 2);
    field_.AddAlert(AlertType::Interstitial);
    // The boss has to be fetched before Release empties the list. It is let go, not destroyed, so
    // that it can retreat.
    Enemy* boss = wave.Front();
    wave.Release();
    if (boss) boss->Retreat();
    // Each loss makes the next boss weaker: 0.2, 0.4, 0.6, then 0.8, where it stays, leaving the
    // boss a fifth of its full health.
    profile.bossCheat = std::min(0.8f, profile.bossCheat + 0.2f);
    field_.Publish(MessageId::BossUpdate);
    // The same world begins again with a new wave. Start also saves the profile, so the changes to
    // it come first.
    Start(profile.world);
}

// Works in two halves: up to the increment of profile.world the reports concern the beaten world,
// after it everything concerns the next one.
void WorldFlow::BossKilled() {
    ProfileData& profile = Profile::Data();
    const GameplayServices& services = Gameplay::Services();
    if (services.reportLevelEvent) services.reportLevelEvent("level_finish", profile.world);
    Gameplay::Report("BossKilled_" + std::to_string(profile.world));
    profile.RegisterStatistics(EntityId::Boss, 1);
    Music::Play("win", true);
    field_.Speech("mentor", "youwins", 2);
    // Keeps Wave::Check from calling the boss again until the next world begins.
    field_.GetWave().BossKilled();
    profile.bossCheat = 0;
    profile.canBossRetry = false;
    field_.Publish(MessageId::BossUpdate);
    profile.GetNextChest();
    profile.world += 1;
    UpdatePlanets();
    // Reaching a new planet goes through the warp, which starts that world behind the curtain.
    if (profile.planetsDiscovered < profile.RealWorld()) {
        // Raised before the warp is queued, so the same planet does not count as new a second
        // time.
        profile.planetsDiscovered = std::max(profile.planetsDiscovered, profile.RealWorld());
        Gameplay::Report("NewWorld_" + std::to_string(profile.planetsDiscovered));
        field_.AddCustomAlert([this] { return WarpToNewPlanet(); });
        return;
    }
    Start(profile.world);
    // Sent after Start, so listeners find the new world already in the profile and its wave
    // composed.
    field_.Publish(MessageId::WorldChanged, profile.world);
    field_.AddAlert(AlertType::Interstitial);
}

void WorldFlow::RetryBoss() {
    Wave& wave = field_.GetWave();
    // The field and the queue are emptied first so that the boss stands alone: Front() takes the
    // first enemy on the list for the boss, and a leftover one would be measured in its place.
    wave.DestroyAll();
    wave.ClearWaiting();
    StartBoss(Profile::Data().world);
    Profile::Data().canBossRetry = false;
    field_.Publish(MessageId::BossUpdate);
}

}  // namespace nf
