/*
 * Plays the splash as a chain of two tweens, first the glow and then the rays and planet together,
 * and unlocks the buttons at the end. Populate starts the chain, and each step first checks that
 * the splash still exists and that no later Populate has replaced its run.
 */
#include "gameplay/NewPlanetSplash.h"

#include <algorithm>
#include <string>

#include "framework/FitImage.h"
#include "framework/GameAssets.h"
#include "framework/ImageBlock.h"
#include "framework/Screens.h"
#include "framework/Sound.h"
#include "platform/GameObject.h"
#include "platform/ui/Image.h"
#include "profile/ProfileModule.h"

namespace nf {
void NewPlanetSplash::Populate() {
    locked = true;
    // Each run keeps its own number. If Populate runs again, opening_ moves from 1 to 2 and the
    // callbacks holding 1 stop having any effect.
    const std::uint32_t opening = ++opening_;
    const ProfileData& profile = Profile::Data();
    const std::string picture = "Planets\\planet_" + std::to_string(profile.RealPlanetToShow(profile.world));
    if (planet) planet->SetSprite(GameAssets::LoadSprite(picture));
    Sound::Play("newworld");
    // Read before Reveal at t = 0 shrinks the rays to nothing, as this is the size they grow back
    // to.
    const float raysSize = rays ? rays->transform().localScale().x : 1;
    if (buttons) buttons->SetVisibility(false, true);
    Reveal(raysSize, 0);
    engine::Ref<NewPlanetSplash> self(this);
    auto live = [self, opening] { return self && self->opening_ == opening; };
    Tween([self, live](float t) { if (live()) self->Glow(t); }, kGlowSeconds)
        .Then([self, live, raysSize] {
            // A stale run skips its second tween but must still return a promise; the next step
            // then repeats the check and leaves the lock alone.
            if (!live()) return engine::Promise<void>::Resolved();
            auto reveal = [self, live, raysSize](float t) { if (live()) self->Reveal(raysSize, t); };
            return self->Tween(reveal, kRaysSeconds);
        })
        .Then([self, live] {
            if (!live()) return;
            self->locked = false;
            if (self->buttons) self->buttons->SetVisibility(true);
        });
}

void NewPlanetSplash::Glow(float t) {
    if (glow) glow->color = engine::Lerp(engine::Color::Clear(), engine::Color::White(), t);
}

void NewPlanetSplash::Reveal(float raysSize, float t) {
    if (rays) {
        // The clamp keeps the rays from going negative or past full size if t leaves 0 to 1.
        const float scale = raysSize * std::clamp(t, 0.0f, 1.0f);
        rays->transform().SetLocalScale({scale, scale, scale});
    }
    if (engine::ui::Image* image = planet ? planet->Image() : nullptr)
        image->color = engine::Lerp(engine::Color::Black(), engine::Color::White(), t);
}

void NewPlanetSplash::Click() {
    if (locked) return;
    Screens::Close();
}

}  // namespace nf
