#pragma once
// The texts over the field: the player's level and experience bar, the fleet's income per
// second and the resource summary. The HUD never looks for changes itself: each text is
// rewritten when a bus message says that what it shows has changed.
#include <cstdint>
#include <optional>
#include <string>

#include "gameplay/GameplayTypes.h"
#include "platform/Object.h"
#include "values/EntityId.h"
#include "values/GameUtils.h"
#include "values/Formula.h"

namespace engine::ui {
class Image;
class RichText;
}  // namespace engine::ui

namespace nf {

class Common;

class GameplayHud {
public:
    engine::Ref<engine::ui::RichText> levelText, forceText, resourceText;
    engine::Ref<engine::ui::Image> expFilled;

    // Listens through `owner` (the listeners end with it) and shows everything once.
    void Connect(Common& owner, std::int32_t world, FleetSummary fleet);

private:
    void OnEntity(std::optional<EntityId> id);
    void ShowAll();
    // Each hit raises the experience twice: the level's text and its span are worked out
    // again only when the level changes, or on `everything` (language, number style).
    void ShowLevel(bool everything);
    void ShowForce();
    void ShowResources(bool everything);

    // A number's text, formatted again only when the number or the players' notation
    // changes: the gold moves every frame, the gems and skill points seldom.
    struct ShownNumber {
        bool held = false;
        double value = 0;
        NumberNotation notation = NumberNotation::Letters;
        std::string text;
        // Takes `number`; true when its text now reads differently.
        bool Update(double number);
    };

    std::int32_t world_ = 0;
    std::string resourceBuffer_;  // the resource column's text, rebuilt in place
    ShownNumber gold_, gems_, skillPoints_;
    struct LevelShown {
        std::int32_t level = 0;
        double low = 0, high = 0;  // the experience at which it starts and ends
        Formula curve;             // the balance's curve they came from
    } levelShown_;
    FleetSummary fleet_;
};

}  // namespace nf
