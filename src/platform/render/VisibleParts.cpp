#include "platform/render/VisibleParts.h"

#include <algorithm>

namespace engine {
namespace {

// Whether any pixel in [x0, x1) x [y0, y1), widened by one texel, is visible.
bool AnyVisible(const Image& picture, int x0, int y0, int x1, int y1) {
    x0 = std::max(0, x0 - 1);
    y0 = std::max(0, y0 - 1);
    x1 = std::min(picture.width, x1 + 1);
    y1 = std::min(picture.height, y1 + 1);
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            if (picture.Pixel(x, y)[3] != 0) return true;
    return false;
}

// Runs of tiles (row by row) with a run of the row above of the same columns grow down into
// it: a star across two rows of tiles is one quad, not two, for the same pixels.
std::vector<Rect> StackedRuns(std::vector<Rect> runs) {
    std::vector<Rect> stacked;
    std::vector<std::size_t> above;  // the stacked runs ending on the row being read
    std::vector<std::size_t> current;
    float row = -1;
    for (const Rect& run : runs) {
        if (run.y != row) {
            above = std::move(current);
            current.clear();
            row = run.y;
        }
        auto grows = std::find_if(above.begin(), above.end(), [&](std::size_t k) {
            const Rect& r = stacked[k];
            return r.x == run.x && r.width == run.width && r.yMax() == run.y;
        });
        if (grows != above.end()) {
            stacked[*grows].height += run.height;
            current.push_back(*grows);
        } else {
            current.push_back(stacked.size());
            stacked.push_back(run);
        }
    }
    return stacked;
}

}  // namespace

std::vector<Rect> VisibleParts(const Image& picture) {
    std::vector<Rect> parts;
    if (std::max(picture.width, picture.height) < kSmallestSplitSide) return parts;
    const int tile = kVisiblePartTile;
    double covered = 0;
    for (int y = 0; y < picture.height; y += tile) {
        const int y1 = std::min(picture.height, y + tile);
        for (int x = 0; x < picture.width; x += tile) {
            const int x1 = std::min(picture.width, x + tile);
            if (!AnyVisible(picture, x, y, x1, y1)) continue;
            Rect* last = parts.empty() ? nullptr : &parts.back();
            if (last && last->y == static_cast<float>(y) && last->xMax() == static_cast<float>(x)) {
                last->width = static_cast<float>(x1) - last->x;
            } else {
                parts.push_back({static_cast<float>(x), static_cast<float>(y), static_cast<float>(x1 - x),
                                 static_cast<float>(y1 - y)});
            }
            covered += static_cast<double>(x1 - x) * (y1 - y);
        }
    }
    parts = StackedRuns(std::move(parts));
    // Worth it when it leaves out a good share of the picture, and each quad more leaves out
    // enough pixels to pay for itself.
    const double left = static_cast<double>(picture.width) * picture.height - covered;
    const double area = static_cast<double>(picture.width) * picture.height;
    if (left < area * kLeftOutShare || left < kLeftOutPerPart * static_cast<double>(parts.size())) parts.clear();
    return parts;
}

}  // namespace engine
