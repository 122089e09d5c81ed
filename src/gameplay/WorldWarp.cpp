// The two sequences behind the white curtain: the warp to a newly reached planet, and prestige.
// Both run as custom alerts on the frame clock; Paused does not stop them. Their steps may
// outlive the scene, so each one first checks that the controller (and so this part) lives.
#include <string>

#include "framework/Screens.h"
#include "framework/Sound.h"
#include "gameplay/Gameplay.h"
#include "gameplay/WorldFlow.h"
#include "platform/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/ParticleEffect.h"
#include "profile/ProfileModule.h"

namespace nf {

namespace {

constexpr float kCurtainWait = 1;
constexpr float kCurtainIn = 2;

}  // namespace

void WorldFlow::SetCurtain(float alpha, bool catchInput) {
    if (!curtain) return;
    curtain->gameObject().SetActive(true);
    curtain->color = engine::Color{1, 1, 1, alpha};
    curtain->raycastTarget = catchInput;
}

engine::Promise<void> WorldFlow::CloseCurtain() {
    warping_ = true;
    Sound::Play("startPortal");
    SetCurtain(0, true);
    engine::Ref<Gameplay> alive(&field_);
    return field_.Delay(kCurtainWait).Then([this, alive] {
        if (!alive) return engine::Promise<void>::Resolved();
        return field_.Tween([this, alive](float t) { if (alive) SetCurtain(t, true); }, kCurtainIn);
    });
}

// Lifts the curtain over `seconds`; the sequence is over when it is clear.
engine::Promise<void> WorldFlow::OpenCurtain(float seconds) {
    SetCurtain(1, false);
    engine::Ref<Gameplay> alive(&field_);
    return field_.Tween([this, alive](float t) { if (alive) SetCurtain(1 - t, false); }, seconds).Then([this, alive] {
        if (!alive) return;
        warping_ = false;
        if (curtain) curtain->gameObject().SetActive(false);
    });
}

engine::Promise<void> WorldFlow::WarpToNewPlanet() {
    engine::Ref<Gameplay> alive(&field_);
    return CloseCurtain().Then([this, alive] {
        if (!alive) return engine::Promise<void>::Resolved();
        ProfileData& profile = Profile::Data();
        Start(profile.world);
        Sound::Play("endPortal");
        field_.Publish(MessageId::WorldChanged, profile.world);
        Screens::TryOpen(screen::kNewPlanet);  // a splash that fails must not leave the curtain down
        if (profile.planetsDiscovered == 2) field_.AddAlert(AlertType::RateGame);
        return OpenCurtain(1);
    });
}

void WorldFlow::DoPrestige() {
    field_.GetWave().ClearWaiting();
    field_.AddCustomAlert([this] {
        if (prestigeEffect) {
            prestigeEffect->gameObject().SetActive(true);
            prestigeEffect->Play();
        }
        engine::Ref<Gameplay> alive(&field_);
        return CloseCurtain().Then([this, alive] {
            if (!alive) return engine::Promise<void>::Resolved();
            ResetRunForPrestige();
            return OpenCurtain(2).Then([this, alive] { if (alive) UpdatePlanets(); });
        });
    });
}

// Everything of the run goes without gold or statistics; the profile does the reset itself.
void WorldFlow::ResetRunForPrestige() {
    Wave& wave = field_.GetWave();
    field_.GetFleet().DestroyAll();
    wave.DestroyAll();
    field_.FleetChanged();
    ProfileData& profile = Profile::Data();
    profile.MakePrestige();
    wave.ResetDamage();
    Start(profile.world);
    Sound::Play("endPortal");
    field_.Publish(MessageId::WorldChanged, profile.world);
    if (curtain) curtain->raycastTarget = false;
    field_.Publish(MessageId::UpdateAbilities);
    field_.GetCombat().ClearBullets();
}

}  // namespace nf
