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
    void ShowLevel();
    void ShowForce();
    void ShowResources();

    std::int32_t world_ = 0;
    std::string resourceBuffer_;  // the resource column's text, rebuilt in place
    FleetSummary fleet_;
};

}  // namespace nf
