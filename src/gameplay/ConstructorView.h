#pragma once
// The constructor's button over the field: where released ships appear, the countdown and fill
// of the ship under construction, the picture of the level it builds, the lock while it is
// blocked and the mark that asks for a bigger constructor. The controller says when.
#include <cstdint>
#include <string>

#include "platform/Math.h"
#include "platform/Object.h"

namespace engine {
class GameObject;
namespace ui {
class Canvas;
class Image;
class RichText;
}  // namespace ui
}  // namespace engine

namespace nf {

struct ConstructorTick;

class ConstructorView {
public:
    // ---- the views (set by the scene) ----
    engine::Ref<engine::GameObject> constructorPoint, upgradeMark, locked;
    engine::Ref<engine::ui::Image> filled, constuctionImage;
    engine::Ref<engine::ui::RichText> counterText;

    void Show();
    // The picture of the level the constructor builds now.
    void ShowLevel(std::int32_t constructorLevel);
    // The lock (and the upgrade mark) while a step is blocked, the countdown otherwise.
    void ShowTick(const ConstructorTick& tick);
    // The countdown and the fill of the ship under construction, easing over `frameTime`.
    void ShowClock(const std::string& countdown, float share, float frameTime);
    // The button's centre in the world, through `canvas`; `otherwise` without either.
    engine::Vec3 WorldPoint(const engine::ui::Canvas* canvas, engine::Vec3 otherwise) const;
};

}  // namespace nf
