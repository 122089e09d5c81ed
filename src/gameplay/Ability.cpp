/*
 * Builds a button for each boost weapon whose level is above zero and runs its recharge and active
 * time. Populate works out the two limits from the weapon's level, FixedUpdate moves the profile's
 * counters against them, and Click starts the ability only when it is charged and not running. The
 * counters sit in the profile under the weapon's id, so rebuilding the row does not reset them.
 */
#include "gameplay/Ability.h"

#include <algorithm>

#include "config/ConfigModule.h"
#include "framework/GameAssets.h"
#include "framework/Sound.h"
#include "gameplay/Gameplay.h"
#include "gameplay/Weapons.h"
#include "platform/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/RichText.h"
#include "profile/ProfileModule.h"

namespace nf {
namespace {

const int kAbilityTag = engine::Engine::NewRegistryTag();

}  // namespace

int AbilityRegistryTag() { return kAbilityTag; }
int Ability::RegistryTag() const { return kAbilityTag; }

void Ability::Populate() {
    const WeaponData* wd = Model();
    if (!wd) return;
    const std::int32_t level = WeaponLevel(wd->id);
    auto icon = GameAssets::LoadSprite("Entity\\" + ToString(wd->id));
    for (auto& image : {filled, background, duration})
        if (image) image->sprite = icon;
    // The inverse of a frequency is a time: a calculated freq of 0.1 with a team multiplier of 2
    // gives 1 / 0.1 / 2 = 5 seconds.
    maxCooldown = 1 / Calc(wd->freq, level) / Profile::Data().GetTeamMultiplier(EntityId::ForceAbilitySpeed);
    maxDur = Calc(RequireWeapon(wd->id).time, level);
}

void Ability::FixedUpdate() {
    const WeaponData* wd = Model();
    const Gameplay* gameplay = Field();
    if (!wd || !gameplay) return;
    ProfileData& profile = Profile::Data();
    // A zero step while paused holds both counters still, yet the text and the fills are still
    // refreshed.
    const double step = gameplay->Paused() ? 0.0 : engine().Time().deltaTime;
    const double c = profile.cooldown[wd->id];
    double& progress = profile.abilityProgress[wd->id];
    std::string countdown;
    // Recharging waits until the ability has run out. The max below lands progress on exactly 0,
    // which is why testing for equality works here. Since c was read before the step, the text and
    // the fill show the value from before it.
    if (progress == 0) {
        profile.cooldown[wd->id] = std::min(maxCooldown, c + step);
        if (c != maxCooldown) countdown = FormatSeconds(maxCooldown - c);
    }
    if (text) text->text = countdown;
    progress = std::max(0.0, progress - step);
    if (filled) filled->fillAmount = static_cast<float>(c / maxCooldown);
    if (duration) duration->fillAmount = static_cast<float>(progress / maxDur);
}

void Ability::Click() {
    const WeaponData* wd = Model();
    if (!wd) return;
    ProfileData& profile = Profile::Data();
    if (profile.cooldown[wd->id] >= maxCooldown && profile.abilityProgress[wd->id] <= 0) {
        profile.abilityProgress[wd->id] = Calc(wd->time, WeaponLevel(wd->id));
        if (Gameplay* gameplay = Field()) gameplay->ExecuteAbility(*wd);
    } else {
        Sound::Play("error");
    }
}

void AbilityList::Start() {
    Subscribe(MessageId::UpdateAbilities, [this](const std::any&) { Populate(); });
    Populate();
}

void AbilityList::Populate() {
    for (const auto& child : gameObject().children()) engine().Destroy(child.get());
    if (!abilityTemplate) return;
    for (const WeaponData& wd : Config::Data().weapons) {
        if (wd.type != WeaponType::Boost || WeaponLevel(wd.id) <= 0) continue;
        engine::GameObject* button = engine().Instantiate(abilityTemplate, &gameObject());
        if (Ability* ability = button->GetComponent<Ability>()) {
            if (Gameplay* field = Field()) ability->JoinField(*field);
            ability->Populate(ModelObject(wd));
        }
    }
}

}  // namespace nf
