/*
 * Converts two canvas rectangles into world-space boxes, and clamps points to such boxes. Measure
 * has to return true before the boxes mean anything, since until then they hold inverted limits.
 */
#include "gameplay/PlayField.h"

#include <algorithm>

#include "framework/Common.h"
#include "platform/GameObject.h"
#include "platform/ui/Canvas.h"

namespace nf {

namespace {

float Clamp(float value, float lo, float hi) { return std::min(hi, std::max(lo, value)); }

// The rectangle's corners through the canvas to the world, as the camera sees them now.
FieldBox ToWorld(const engine::ui::Canvas* canvas, const engine::GameObject& node) {
    // The rectangle is relative to its node, so the node's origin on the canvas is added to each
    // corner: a left edge of -100 on a node at 300 becomes 200.
    const engine::Rect r = node.transform().rect();
    const engine::GameObject& root = canvas->gameObject();
    const engine::Vec2 at = engine::ui::MatrixToAncestor(node, root).Apply({0, 0});
    const engine::Vec3 lo = Common::CanvasToWorld(canvas, {r.xMin() + at.x, r.yMin() + at.y, 0});
    const engine::Vec3 hi = Common::CanvasToWorld(canvas, {r.xMax() + at.x, r.yMax() + at.y, 0});
    return {lo.x, hi.x, lo.y, hi.y};
}

}  // namespace

// The nf:: prefix is needed because the member's own name hides the free function.
engine::Vec3 FieldBox::Clamp(engine::Vec3 p) const { return {nf::Clamp(p.x, minX, maxX), nf::Clamp(p.y, minY, maxY), 0}; }

bool PlayField::Measure() {
    // A zero width means the layout hasn't run yet. Returning here leaves the stored boxes
    // untouched, so the caller can try again later.
    if (!playerBounds || !enemyBounds || !canvas || playerBounds->transform().rect().width == 0) return false;
    player_ = ToWorld(canvas.get(), *playerBounds);
    playerOuter_ = player_.Outset(kOutset);
    enemy_ = ToWorld(canvas.get(), *enemyBounds);
    enemyOuter_ = enemy_.Outset(kOutset);
    return true;
}

}  // namespace nf
