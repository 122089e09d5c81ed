#pragma once
// A particle effect: quads emitted from the object's origin, in a cone, with a lifetime,
// speed, size and colour that change over their life. Emission is a burst at the start and/or
// a rate per second during `duration`. When a non-looping effect has emitted everything and
// its last particle died, it switches its own object off (or destroys it, or nothing).
//
// It draws in world space (through the world pass) on plain objects and in the UI (through its
// canvas) on rect-transform objects. Particles live in the object's local space: they follow
// the emitter when it moves. Units are the object's: world units or canvas units.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/Random.h"
#include "platform/render/Sprite.h"
#include "platform/render/WorldDrawable.h"
#include "platform/ui/Graphic.h"

namespace engine::ui {

struct FloatRange {
    float min = 0, max = 0;
};

enum class StopAction { Disable, Destroy, None };

class ParticleEffect : public Graphic, public WorldDrawable {
public:
    ParticleEffect();

    float duration = 1;              // seconds of emission
    bool loop = false;
    bool playOnEnable = true;        // restart (at the next frame) whenever the object becomes active
    int burst = 10;                  // emitted at once when playing starts
    float ratePerSecond = 0;         // emitted continuously during `duration`
    int maxParticles = 500;
    FloatRange lifetime{0.5f, 1.0f};
    FloatRange speed{1, 2};          // units per second
    float directionDegrees = 90;     // centre of the cone (0: +x, 90: up)
    float spreadDegrees = 360;       // full width of the cone
    FloatRange startSize{0.2f, 0.3f};
    float endSizeFactor = 0;         // size at the end of life, times the start size
    Color startColor = Color::White();
    Color endColor{1, 1, 1, 0};
    Vec2 gravity;                    // units per second squared
    std::shared_ptr<Sprite> sprite;  // null: plain squares
    BlendMode blend = BlendMode::Alpha;
    int sortingOrder = 0;            // world pass
    StopAction stopAction = StopAction::Disable;

    void Play();      // from the start: the burst, then the rate
    void Stop();      // no more emission; live particles run out
    void Clear();     // removes live particles
    bool IsPlaying() const { return emitting_ || !particles_.empty(); }
    bool IsEmitting() const { return emitting_; }
    std::size_t ParticleCount() const { return particles_.size(); }
    void Seed(std::uint64_t seed) { random_.Seed(seed); }

    void OnEnable() override;
    void Update() override;
    void Draw(UiDrawContext& context) override;
    int SortingOrder() const override { return sortingOrder; }
    void DrawWorld(const WorldView& view, Renderer& renderer) override;
    std::string TypeName() const override { return "ParticleEffect"; }

private:
    struct Particle {
        Vec2 position, velocity;
        float age = 0, lifetime = 1, size = 1;
    };
    void Emit(int count);
    void Step(float dt);
    void Finish();
    Rect LocalRect(const Particle& p) const;
    Color ColorOf(const Particle& p) const;

    std::vector<Particle> particles_;
    Random random_;
    float elapsed_ = 0;
    float emitCarry_ = 0;
    bool emitting_ = false;
    bool running_ = false;  // played and not yet finished
    bool justEnabled_ = false;  // plays at the next frame when playOnEnable
};

}  // namespace engine::ui
