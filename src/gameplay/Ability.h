#pragma once
// The ability buttons: a row of one button per owned boost weapon, each with its cooldown and
// running time kept in the profile.
#include "config/ConfigData.h"
#include "framework/CommonWithModel.h"
#include "gameplay/FieldLink.h"
#include "platform/Engine.h"

namespace engine::ui {
class Image;
class RichText;
}  // namespace engine::ui

namespace nf {

// Runs its ability on the field it was joined to; without one it only counts down.
class Ability : public CommonWithModel<WeaponData>, public FieldLink {
public:
    engine::Ref<engine::ui::Image> background, duration, filled;
    engine::Ref<engine::ui::RichText> text;
    double maxCooldown = 0;
    double maxDur = 0;

    using Common::Populate;
    void Populate() override;
    void FixedUpdate() override;
    void Click();
    // Enrolled while shown, so the buttons are found without a scene search.
    int RegistryTag() const override;
};

// The registry of shown ability buttons (Engine::Enrolled).
int AbilityRegistryTag();

// Joins each button it makes to its own field.
class AbilityList : public CommonWithModel<std::any>, public FieldLink {
public:
    engine::Template abilityTemplate;

    void Start() override;
    using Common::Populate;
    void Populate() override;
};

}  // namespace nf
