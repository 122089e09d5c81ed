#pragma once
// The ability buttons: a row of one button per owned boost weapon, each with its cooldown and
// running time kept in the profile.
#include "config/ConfigData.h"
#include "framework/CommonWithModel.h"
#include "platform/Engine.h"

namespace engine::ui {
class Image;
class RichText;
}  // namespace engine::ui

namespace nf {

class Ability : public CommonWithModel<WeaponData> {
public:
    engine::Ref<engine::ui::Image> background, duration, filled;
    engine::Ref<engine::ui::RichText> text;
    double maxCooldown = 0;
    double maxDur = 0;

    using Common::Populate;
    void Populate() override;
    void FixedUpdate() override;
    void Click();
};

class AbilityList : public CommonWithModel<std::any> {
public:
    engine::Template abilityTemplate;

    void Start() override;
    using Common::Populate;
    void Populate() override;
};

}  // namespace nf
