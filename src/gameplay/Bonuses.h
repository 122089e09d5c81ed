#pragma once
// The bonus buttons beside the field: the boss retry, the prestige progress and the free-chest
// timer. They follow the world and the boss state; the chest timer counts every physics step.
#include <cstdint>
#include <string>

#include "framework/Common.h"
#include "gameplay/FieldLink.h"
#include "platform/Object.h"

namespace engine {
class GameObject;
namespace ui {
class RichText;
class Slider;
}  // namespace ui
}  // namespace engine

namespace nf {

// The chest button opens its popup through the field the bonuses were joined to.
class Bonuses : public Common, public FieldLink {
public:
    // The prestige button shows once the world is past this share of the prestige world.
    static constexpr float kPrestigeShownAbove = 0.7f;

    engine::Ref<engine::GameObject> boss;
    engine::Ref<engine::GameObject> prestige;
    engine::Ref<engine::ui::Slider> prestigeSlider;
    engine::Ref<engine::GameObject> freeChest;
    engine::Ref<engine::ui::RichText> chestTime;

    void Start() override;
    void FixedUpdate() override;

    void SetVisibilities();
    // The prestige progress as of `world`.
    void SetVisibilities(std::int32_t world);
    // Bound to the chest button: the chest popup when due, else the "error" sound.
    void ClickChest();
    // Whole seconds until the free chest is due; 0 or less when it is.
    static std::int64_t ChestSecondsLeft();

private:
    struct ChestShown {
        const engine::ui::RichText* on = nullptr;  // the text it was written into
        std::int64_t left = 0;
        std::string language;
    } chestShown_;
};

}  // namespace nf
