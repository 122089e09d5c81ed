/*
 * Gives each renderer its id and measures how many pixels a quad covers, which CountCover adds to
 * the opaque or blended total.
 */
#include "platform/render/Renderer.h"

#include <algorithm>
#include <cmath>

namespace engine {

Renderer::Renderer() {
    static std::uint64_t next = 1;
    id_ = next++;
}

double CoveredArea(const QuadCorners& q, const Rect& bounds) {
    if (IsUpright(q)) {
        // A flipped quad has its corners swapped: x from 100 to 40 becomes left 40, width 60.
        const Rect box{std::min(q.topLeft.x, q.topRight.x), std::min(q.topLeft.y, q.bottomLeft.y),
                       std::fabs(q.topRight.x - q.topLeft.x), std::fabs(q.bottomLeft.y - q.topLeft.y)};
        const Rect inside = Rect::Intersect(box, bounds);
        return static_cast<double>(inside.width) * inside.height;
    }
    const Vec2 p[4] = {q.topLeft, q.topRight, q.bottomRight, q.bottomLeft};
    double twice = 0;
    // Shoelace sum, twice the signed area; the sign depends on the winding, hence the fabs.
    for (int i = 0; i < 4; ++i) twice += double(p[i].x) * p[(i + 1) % 4].y - double(p[(i + 1) % 4].x) * p[i].y;
    return std::fabs(twice) / 2;
}

void RenderStats::CountCover(const QuadCorners& corners, const Rect& bounds, BlendMode blend) {
    (blend == BlendMode::Opaque ? opaquePixels : blendedPixels) += CoveredArea(corners, bounds);
}

}  // namespace engine
