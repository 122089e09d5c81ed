#pragma once
// The play field's bounds in world units: the fleet's area at the bottom, the enemies' above,
// and each of them widened by an outset that keeps units from sticking to the edges. Measured
// once the layout has sized the two rectangles of the canvas.
#include <limits>

#include "platform/Math.h"
#include "platform/Object.h"

namespace engine {
class GameObject;
namespace ui {
class Canvas;
}  // namespace ui
}  // namespace engine

namespace nf {

struct FieldBox {
    static constexpr float kFloatMax = std::numeric_limits<float>::max();
    float minX = kFloatMax, maxX = -kFloatMax, minY = kFloatMax, maxY = -kFloatMax;

    engine::Vec3 Clamp(engine::Vec3 p) const;  // on the field plane (z = 0)
    engine::Vec3 Centre() const { return {(minX + maxX) / 2, (minY + maxY) / 2, 0}; }
    FieldBox Outset(float by) const { return {minX - by, maxX + by, minY - by, maxY + by}; }
};

class PlayField {
public:
    static constexpr float kOutset = 1.5f;

    // ---- the rectangles it measures (set by the scene) ----
    engine::Ref<engine::GameObject> playerBounds, enemyBounds;
    engine::Ref<engine::ui::Canvas> canvas;

    // True once the layout has sized the player's rectangle; the bounds are measured then.
    bool Measure();

    const FieldBox& Player() const { return player_; }
    const FieldBox& PlayerOuter() const { return playerOuter_; }
    const FieldBox& Enemy() const { return enemy_; }
    const FieldBox& EnemyOuter() const { return enemyOuter_; }

private:
    FieldBox player_, playerOuter_, enemy_, enemyOuter_;
};

}  // namespace nf
