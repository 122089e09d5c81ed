/*
 * Simulates and draws a set of short-lived particles sent out in a burst and at a steady rate.
 * Enabling only sets a flag; the next Update may call Play, and later ones advance the effect
 * through Step. Step ages and moves the particles, drops the expired ones, emits new ones and,
 * once emission has ended and none are left, runs the stop action. Draw and DrawWorld read the
 * same particles for the canvas and the world, sharing LocalRect and ColorOf.
 */
#include "platform/ui/ParticleEffect.h"

#include <algorithm>
#include <cmath>

#include "platform/Engine.h"
#include "platform/GameObject.h"

namespace engine::ui {
namespace {

constexpr float kPi = 3.14159265358979f;

// Each effect has its own seeded source, so effects never disturb the game's random sequence
// and a run stays replayable.
std::uint64_t NextSeed() {
    static std::uint64_t counter = 0x9E3779B97F4A7C15ull;
    return ++counter;
}

}  // namespace

ParticleEffect::ParticleEffect() : random_(NextSeed()) { raycastTarget = false; }

void ParticleEffect::Play() {
    // An explicit Play before the first frame cancels the pending automatic one, which would
    // otherwise restart the effect.
    justEnabled_ = false;
    particles_.clear();
    elapsed_ = 0;
    emitCarry_ = 0;
    emitting_ = true;
    running_ = true;
    Emit(burst);
}

// Living particles run out their lifetime, and the stop action follows when the last is gone.
void ParticleEffect::Stop() { emitting_ = false; }
void ParticleEffect::Clear() { particles_.clear(); }

// Playing waits for the first frame, so settings made right after creation apply to it.
void ParticleEffect::OnEnable() { justEnabled_ = true; }

void ParticleEffect::Emit(int count) {
    for (int i = 0; i < count && static_cast<int>(particles_.size()) < maxParticles; ++i) {
        // The spread is centred on the direction: 90 degrees with a spread of 30 gives angles from
        // 75 to 105.
        float angle = (directionDegrees + (random_.Range(0.0f, 1.0f) - 0.5f) * spreadDegrees) * kPi / 180.0f;
        float v = random_.Range(speed.min, speed.max);
        Particle p;
        p.velocity = {std::cos(angle) * v, std::sin(angle) * v};
        // The floor keeps the age / lifetime divisions in LocalRect and ColorOf away from zero.
        p.lifetime = std::max(1e-3f, random_.Range(lifetime.min, lifetime.max));
        p.size = random_.Range(startSize.min, startSize.max);
        particles_.push_back(p);
    }
}

void ParticleEffect::Update() {
    if (justEnabled_) {
        justEnabled_ = false;
        if (playOnEnable) {
            Play();
            return;
        }
    }
    float dt = static_cast<float>(engine().Time().deltaTime);
    if (dt > 0) Step(dt);
}

void ParticleEffect::Step(float dt) {
    // Existing particles move before new ones are emitted, so a new one is first drawn at age
    // zero.
    for (Particle& p : particles_) {
        p.age += dt;
        p.velocity += gravity * dt;
        p.position += p.velocity * dt;
    }
    particles_.erase(std::remove_if(particles_.begin(), particles_.end(),
                                    [](const Particle& p) { return p.age >= p.lifetime; }),
                     particles_.end());
    if (emitting_) {
        elapsed_ += dt;
        // Only the part of the step inside the duration emits. With duration 1, 0.9 elapsed before
        // and dt 0.2, that is 0.1 seconds; at 25 per second this makes 2.5, so 2 are emitted and
        // 0.5 is carried over.
        float active = std::min(dt, std::max(0.0f, duration - (elapsed_ - dt)));
        emitCarry_ += ratePerSecond * active;
        int count = static_cast<int>(emitCarry_);
        emitCarry_ -= static_cast<float>(count);
        Emit(count);
        if (elapsed_ >= duration) {
            if (loop && duration > 0) {
                // The overshoot is kept, so loops don't drift: 1.1 with duration 1 continues at
                // 0.1.
                elapsed_ = std::fmod(elapsed_, duration);
                Emit(burst);
            } else {
                emitting_ = false;
            }
        }
    }
    // Clearing running_ limits the stop action to once per Play.
    if (running_ && !emitting_ && particles_.empty()) {
        running_ = false;
        Finish();
    }
}

void ParticleEffect::Finish() {
    if (stopAction == StopAction::Disable) gameObject().SetActive(false);
    else if (stopAction == StopAction::Destroy) engine().Destroy(&gameObject());
}

Rect ParticleEffect::LocalRect(const Particle& p) const {
    float t = Clamp01(p.age / p.lifetime);
    // Size goes from full at birth to endSizeFactor at death, centred on the position: size 10
    // with factor 0.5 is 7.5 at half life.
    float size = p.size * Lerp(1.0f, endSizeFactor, t);
    return {p.position.x - size / 2, p.position.y - size / 2, size, size};
}

Color ParticleEffect::ColorOf(const Particle& p) const {
    return Lerp(startColor, endColor, Clamp01(p.age / p.lifetime)) * DrawColor();
}

void ParticleEffect::Draw(UiDrawContext& context) {
    const Texture* texture = sprite ? sprite->TextureFor(context.renderer()) : nullptr;
    // A sprite without a texture draws nothing, while having no sprite at all submits quads with a
    // null texture.
    if (sprite && !texture) return;
    Rect source = sprite ? sprite->Region() : Rect{};
    for (const Particle& p : particles_) context.Submit(texture, source, context.Map(LocalRect(p)), ColorOf(p), blend);
}

void ParticleEffect::DrawWorld(const WorldView& view, Renderer& renderer) {
    const Texture* texture = sprite ? sprite->TextureFor(renderer) : nullptr;
    if (sprite && !texture) return;
    Rect source = sprite ? sprite->Region() : Rect{};
    Affine2 toWorld = transform().LocalToWorld();
    DrawOptions options;
    options.blend = blend;
    for (const Particle& p : particles_) {
        options.tint = ColorOf(p);
        if (options.tint.a <= 0) continue;
        renderer.DrawQuad(texture, source, view.Map(toWorld, LocalRect(p)), options);
    }
}

}  // namespace engine::ui
