#pragma once
// The details of the selected weapon or ability on the weapons screen: level, damage,
// duration, the parts collected toward the next level and the button that unlocks or
// upgrades it.
#include "config/ConfigTypes.h"
#include "framework/CommonWithModel.h"
#include "platform/Math.h"
#include "platform/Object.h"
#include "platform/render/Sprite.h"

namespace engine::ui {
class Image;
class RichText;
class Slider;
}  // namespace engine::ui

namespace nf {

class AttentionMark;
class PriceButton;

class WeaponPosition : public CommonWithModel<WeaponData> {
public:
    static constexpr const char* kPartsShort = "#f88";   // held parts below the need
    static constexpr const char* kUnlockLevel = "#ffff00";

    engine::Ref<engine::ui::Image> frame;
    engine::Ref<engine::ui::Image> icon;
    engine::Ref<engine::ui::RichText> levelText;
    engine::Ref<engine::ui::RichText> titleText;
    engine::Ref<engine::ui::RichText> damageText;
    engine::Ref<engine::ui::RichText> descText;
    engine::Ref<engine::GameObject> lockedBlock;  // while the player's level is too low
    engine::Ref<PriceButton> priceButton;
    engine::Ref<engine::GameObject> lockedIcon;  // while the weapon is not owned
    engine::Ref<engine::ui::Slider> partSlider;
    engine::Ref<engine::ui::RichText> parts;
    engine::Ref<engine::ui::RichText> actionText;
    engine::Ref<engine::GameObject> details;  // damage and duration, once owned
    engine::Ref<AttentionMark> attention;
    std::shared_ptr<engine::Sprite> frameShip;
    std::shared_ptr<engine::Sprite> frameBoost;
    engine::Ref<engine::ui::RichText> durationText;
    engine::Ref<engine::GameObject> durationLabel;
    std::shared_ptr<engine::Sprite> unlockSprite;
    std::shared_ptr<engine::Sprite> upgradeSprite;
    engine::Ref<engine::ui::RichText> lockedText;

    using Common::Populate;
    void Populate() override;
    // Bound to the price button's onOk: the price has been spent.
    void Paid();

private:
    void ShowDamage(const WeaponData& weapon, std::int32_t level);
    void ShowParts(EntityId id, double need);
};

}  // namespace nf
