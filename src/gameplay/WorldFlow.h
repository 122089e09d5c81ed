#pragma once
// The world flow: starting a world and its wave, the boss's arrival and countdown, the boss's
// kill or win, the road map, and the two sequences behind the white curtain (the warp to a
// newly reached planet, and prestige). The controller owns one and hands the names the rest
// of the game calls on to it.
#include <cstdint>
#include <string>

#include "platform/Math.h"
#include "platform/Object.h"
#include "platform/Promise.h"

namespace engine {
class GameObject;
class SpriteRenderer;
namespace ui {
class Image;
class ParticleEffect;
class RichText;
class Slider;
}  // namespace ui
}  // namespace engine

namespace nf {

class Gameplay;

class WorldFlow {
public:
    // ---- the views it drives (set by the scene) ----
    engine::Ref<engine::GameObject> bossAttackSplash, titleSplash;
    engine::Ref<engine::ui::RichText> planet1text, planet2text;
    engine::Ref<engine::ui::Image> planet1, planet2;
    engine::Ref<engine::ui::Image> bossTimeSliderFill;
    engine::Color timerNormal{1, 0.35f, 0.3f, 1};
    engine::Color timerFrozen{0.4f, 0.7f, 1, 1};
    engine::Ref<engine::ui::Slider> roadmapSlider, bossSlider, bossTimeSlider;
    engine::Ref<engine::GameObject> worldMeter, bossMeter;
    engine::Ref<engine::ui::Image> curtain;
    engine::Ref<engine::ui::ParticleEffect> prestigeEffect;
    engine::Ref<engine::SpriteRenderer> planetRenderer;

    explicit WorldFlow(Gameplay& field) : field_(field) {}

    // True while the curtain is down for a warp or prestige.
    bool Warping() const { return warping_; }

    // ---- worlds ----
    // Makes `world` the current world and sends its wave.
    void Start(std::int32_t world);
    void UpdatePlanets();
    // The road map and, in a boss fight, the boss's sliders follow the world's progress.
    void UpdateRoadMap(float frameTime);
    void ShowTitle();

    // ---- the boss ----
    void StartBoss(std::int32_t world);
    // Tints the boss clock and runs it down; the boss wins when it runs out.
    void RunBossClock(float frameTime, bool paused);
    void BossWins();
    // The boss was killed: the next world, through the warp when it is a new planet.
    void BossKilled();
    // The boss popup calls these once the player has paid or confirmed.
    void RetryBoss();
    void DoPrestige();

private:
    void SetCurtain(float alpha, bool catchInput);
    engine::Promise<void> CloseCurtain();
    engine::Promise<void> OpenCurtain(float seconds);
    engine::Promise<void> WarpToNewPlanet();
    void ResetRunForPrestige();
    // The names below are built in kept buffers: a world start or a boss comes again and again.
    const std::string& PlanetPath(std::int32_t picture);
    const std::string& ImpactSound(std::int32_t variant);

    Gameplay& field_;
    bool warping_ = false;
    std::string planetPath_, impactSound_;
};

}  // namespace nf
