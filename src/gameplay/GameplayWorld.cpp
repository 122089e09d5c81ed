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
    // With no controller alive the lambda returns a default ParallaxPlay, so the background always
    // gets a valid state.
    Parallax::SetPlaySource([] {
        const Gameplay* g = Instance();
        return g ? ParallaxPlay{g->warping, g->BossMode(), g->Paused()} : ParallaxPlay{};
    });
    Parallax::SetPlanetSource([] { return Profile::Data().RealWorld(); });
}

// Begins `world`, whether it is a new one or the same one again after a lost boss fight. The
// argument is written to the profile only partway through, so the code above that point has to use
// `world`, while UpdatePlanets, which reads profile.world, has to come after it.
void Gameplay::StartWorld(std::int32_t world) {
    ProfileData& profile = Profile::Data();
    const ConfigData& config = Config::Data();
    wave_.BeginWorld();
    if (services_.reportLevelEvent) services_.reportLevelEvent("level_start", world);
    if (services_.reportScore) services_.reportScore(world);
    Report("NewWorld");
    Report("NewWorld_" + std::to_string(world));
    if (planetRenderer) {
        planetRenderer->sprite = GameAssets::LoadSprite(PlanetPath(profile.RealPlanetToShow(world)));
        // Only x and z are drawn anew, each between -3 and 3, so the planet keeps the height set
        // in the scene.
        engine::Vec3 at = planetRenderer->transform().localPosition();
        engine::Random& random = engine::CurrentRandom();
        at.x = random.Range(-3.0f, 3.0f);
        at.z = random.Range(-3.0f, 3.0f);
        planetRenderer->transform().SetLocalPosition(at);
    }
    if (worldMeter) worldMeter->SetActive(true);
    // The boss meter may still be on from a fight that has just ended.
    if (bossMeter) bossMeter->SetActive(false);
    profile.world = world;
    Profile::SaveLocalProfile();
    UpdatePlanets();
    // One track covers a whole segment, and eight tracks repeat. With 10 worlds in a segment,
    // world 25 gives 24 / 10 = 2 and plays "level3", while world 81 gives 8 % 8 = 0 and is back at
    // "level1". The division needs worldsInSegment to be non-zero.
    Music::Play("level" + std::to_string((world - 1) / config.worldsInSegment % 8 + 1), true);
    ComposeWave(world);
    UpdateRoadMap();
}

// Shows the current planet and the next one. The labels count planets without wrapping, while the
// pictures come from a limited set and repeat.
void Gameplay::UpdatePlanets() {
    ProfileData& profile = Profile::Data();
    const std::int32_t real = profile.RealWorld();
    const std::int32_t picture = profile.RealPlanetToShow(profile.world);
    if (planet1text) planet1text->text = std::to_string(real);
    if (planet2text) planet2text->text = std::to_string(real + 1);
    if (planet1) planet1->sprite = GameAssets::LoadSprite(PlanetPath(picture));
    // Pictures are numbered from 1, so taking the remainder before adding 1 gives the next one:
    // with 60 pictures, 5 leads to 6 and 60 wraps to 1.
    if (planet2) planet2->sprite = GameAssets::LoadSprite(PlanetPath(picture % Config::Data().planetThumbs + 1));
}

void Gameplay::StartBoss(std::int32_t world) {
    ProfileData& profile = Profile::Data();
    // The retry is withdrawn before BossUpdate goes out, so listeners that read the profile see
    // the new value. BossWins offers it again.
    profile.canBossRetry = false;
    Publish(MessageId::BossUpdate);
    Music::Stop();
    Sound::Play("Impact Aliens_0" + std::to_string(GameUtils::RandomRange(1, 7)));
    // Three boss tracks take turns: worlds 1, 2 and 3 play tracks 1, 2 and 3, and world 4 plays
    // track 1 again. The number is fixed here and captured by value, so a change of world during
    // the delay doesn't alter it.
    const std::int32_t track = (profile.world - 1) % 3 + 1;
    Delay(2.5f).Then([track] { Music::Play("boss" + std::to_string(track), true); });
    if (bossTimeSlider) bossTimeSlider->SetValue(1);
    if (bossSlider) bossSlider->SetValue(1);
    if (bossAttackSplash) {
        bossAttackSplash->SetActive(true);
        // The callback holds its own Ref and tests it, because the splash may be gone when the
        // delay ends.
        engine::Ref<engine::GameObject> splash = bossAttackSplash;
        Delay(2.5f).Then([splash] { if (splash) splash->SetActive(false); });
    }
    if (worldMeter) worldMeter->SetActive(true);
    if (bossMeter) bossMeter->SetActive(true);
    wave_.SpawnBoss(world);
}

// The slider's colour is set before the early return, so it follows the frozen state even while
// the clock itself stands still. The clock advances only in a boss fight that is neither frozen
// nor paused, and when RunBossClock returns true the player has lost.
void Gameplay::UpdateBossTimer() {
    const bool frozen = wave_.Frozen();
    if (bossTimeSliderFill) bossTimeSliderFill->color = frozen ? timerFrozen : timerNormal;
    if (!wave_.BossMode() || frozen || Paused()) return;
    if (wave_.RunBossClock(static_cast<float>(engine().Time().deltaTime))) BossWins();
}

// The player ran out of time. The world number stays as it is and the same world starts again, now
// with a retry on offer.
void Gameplay::BossWins() {
    ProfileData& profile = Profile::Data();
    Report("BossWins_" + std::to_string(profile.world));
    profile.canBossRetry = true;
    Speech("mentor", "bosswins", 2);
    AddAlert(AlertType::Interstitial);
    // The boss is fetched before the wave is released, so it can still be told to retreat
    // afterwards.
    Enemy* boss = wave_.Front();
    wave_.Release();
    if (boss) boss->Retreat();
    // Each loss adds 0.2 up to a ceiling of 0.8, reached after four losses in a row from 0.
    // Killing the boss sets it back to 0.
    profile.bossCheat = std::min(0.8f, profile.bossCheat + 0.2f);
    Publish(MessageId::BossUpdate);
    StartWorld(profile.world);
}

// The player won. Everything reported up to the increment of profile.world refers to the world
// just beaten, so that increment must stay below the reports.
void Gameplay::DiedAsBoss(Enemy&) {
    ProfileData& profile = Profile::Data();
    if (services_.reportLevelEvent) services_.reportLevelEvent("level_finish", profile.world);
    Report("BossKilled_" + std::to_string(profile.world));
    profile.RegisterStatistics(EntityId::Boss, 1);
    Music::Play("win", true);
    Speech("mentor", "youwins", 2);
    wave_.BossKilled();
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
        // On this path StartWorld, the WorldChanged message and the interstitial below are all
        // skipped.
        return;
    }
    StartWorld(profile.world);
    // Sent after StartWorld, so listeners find the new world already in the profile and its wave
    // composed.
    Publish(MessageId::WorldChanged, profile.world);
    AddAlert(AlertType::Interstitial);
}

void Gameplay::ShowTitle() {
    if (!titleSplash) return;
    // Filled in before it is activated, so the title appears with the current world's number.
    if (Common* title = titleSplash->GetComponent<Common>()) title->Populate(ModelObject(Profile::Data().world));
    titleSplash->SetActive(true);
    engine::Ref<engine::GameObject> splash = titleSplash;
    Delay(4).Then([splash] { if (splash) splash->SetActive(false); });
}

}  // namespace nf
