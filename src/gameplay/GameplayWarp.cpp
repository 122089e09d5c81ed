// The two sequences behind the white curtain: the warp to a newly reached planet, and prestige.
// Both run as custom alerts on the frame clock; Paused does not stop them.
#include <string>
#include <vector>

#include "framework/Sound.h"
#include "gameplay/Enemy.h"
#include "gameplay/Gameplay.h"
#include "gameplay/Ship.h"
#include "platform/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/ParticleEffect.h"
#include "profile/ProfileModule.h"

namespace nf {

namespace {

constexpr float kCurtainWait = 1;
constexpr float kCurtainIn = 2;

}  // namespace

void Gameplay::SetCurtain(float alpha, bool catchInput) {
    if (!curtain) return;
    curtain->gameObject().SetActive(true);
    curtain->color = engine::Color{1, 1, 1, alpha};
    curtain->raycastTarget = catchInput;
}

engine::Promise<void> Gameplay::CloseCurtain() {
    warping = true;
    Sound::Play("startPortal");
    SetCurtain(0, true);
    engine::Ref<Gameplay> self(this);
    return Delay(kCurtainWait).Then([self] {
        if (!self) return engine::Promise<void>::Resolved();
        return self->Tween([self](float t) { if (self) self->SetCurtain(t, true); }, kCurtainIn);
    });
}

// Lifts the curtain over `seconds`; the sequence is over when it is clear.
engine::Promise<void> Gameplay::OpenCurtain(float seconds) {
    SetCurtain(1, false);
    engine::Ref<Gameplay> self(this);
    return Tween([self](float t) { if (self) self->SetCurtain(1 - t, false); }, seconds).Then([self] {
        if (!self) return;
        self->warping = false;
        if (self->curtain) self->curtain->gameObject().SetActive(false);
    });
}

engine::Promise<void> Gameplay::WarpToNewPlanet() {
    engine::Ref<Gameplay> self(this);
    return CloseCurtain().Then([self] {
        if (!self) return engine::Promise<void>::Resolved();
        ProfileData& profile = Profile::Data();
        self->StartWorld(profile.world);
        Sound::Play("endPortal");
        self->Publish(MessageId::WorldChanged, profile.world);
        self->OpenScreen(screen::kNewPlanet);  // a splash that fails must not leave the curtain down
        if (profile.planetsDiscovered == 2) self->AddAlert(AlertType::RateGame);
        return self->OpenCurtain(1);
    });
}

void Gameplay::RetryBoss() {
    wave_.DestroyAll();
    wave_.ClearWaiting();
    StartBoss(Profile::Data().world);
    Profile::Data().canBossRetry = false;
    Publish(MessageId::BossUpdate);
}

void Gameplay::DoPrestige() {
    wave_.ClearWaiting();
    AddCustomAlert([this] {
        if (prestigeEffect) {
            prestigeEffect->gameObject().SetActive(true);
            prestigeEffect->Play();
        }
        engine::Ref<Gameplay> self(this);
        return CloseCurtain().Then([self] {
            if (!self) return engine::Promise<void>::Resolved();
            self->ResetRunForPrestige();
            return self->OpenCurtain(2).Then([self] { if (self) self->UpdatePlanets(); });
        });
    });
}

// Everything of the run goes without gold or statistics; the profile does the reset itself.
void Gameplay::ResetRunForPrestige() {
    fleet_.DestroyAll();
    wave_.DestroyAll();
    FleetChanged();
    ProfileData& profile = Profile::Data();
    profile.MakePrestige();
    wave_.ResetDamage();
    StartWorld(profile.world);
    Sound::Play("endPortal");
    Publish(MessageId::WorldChanged, profile.world);
    if (curtain) curtain->raycastTarget = false;
    Publish(MessageId::UpdateAbilities);
    combat_.ClearBullets();
}

}  // namespace nf
