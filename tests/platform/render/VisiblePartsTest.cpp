#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "platform/render/VisibleParts.h"

using namespace engine;

namespace {

Image WithDots(int w, int h, const std::vector<std::pair<int, int>>& dots) {
    Image picture(w, h);
    for (auto [x, y] : dots) picture.Pixel(x, y)[3] = 200;
    return picture;
}

bool Inside(const std::vector<Rect>& parts, int x, int y) {
    for (const Rect& p : parts)
        if (x >= p.x && x < p.xMax() && y >= p.y && y < p.yMax()) return true;
    return false;
}

}  // namespace

// Drawing only the parts must give the same pixels: every texel that linear filtering can
// mix a visible pixel into (one texel around it) lies in exactly one part.
TEST(VisiblePartsTest, CoverEveryVisiblePixelAndItsNeighboursOnce) {
    const std::vector<std::pair<int, int>> dots = {{100, 100}, {108, 100}, {63, 300}, {0, 0}, {599, 519}, {300, 64}};
    const Image picture = WithDots(600, 520, dots);
    const std::vector<Rect> parts = VisibleParts(picture);
    ASSERT_FALSE(parts.empty());
    for (auto [x, y] : dots)
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) {
                const int px = x + dx, py = y + dy;
                if (px < 0 || py < 0 || px >= picture.width || py >= picture.height) continue;
                EXPECT_TRUE(Inside(parts, px, py)) << px << "," << py << " near the dot at " << x << "," << y;
            }
    double area = 0;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        area += static_cast<double>(parts[i].width) * parts[i].height;
        for (std::size_t j = i + 1; j < parts.size(); ++j)
            EXPECT_EQ(Rect::Intersect(parts[i], parts[j]).width * Rect::Intersect(parts[i], parts[j]).height, 0)
                << "parts " << i << " and " << j << " overlap";
    }
    EXPECT_LT(area, 0.02 * picture.width * picture.height);
    EXPECT_TRUE(Inside(parts, 104, 100)) << "neighbouring tiles of one row are one part";
}

TEST(VisiblePartsTest, ADotAcrossTwoRowsOfTilesIsOnePart) {
    const std::vector<Rect> parts = VisibleParts(WithDots(400, 400, {{203, 199}, {203, 200}}));
    ASSERT_EQ(parts.size(), 1u);
    EXPECT_EQ(parts[0], (Rect{200, 192, 8, 16}));
    const std::vector<Rect> apart = VisibleParts(WithDots(400, 400, {{203, 199}, {209, 205}}));
    EXPECT_EQ(apart.size(), 2u) << "a run under a wider one stays apart";
}

// A disc on a square (a planet) leaves out its corners; a picture that is mostly visible, or
// whose parts would be many slivers, is drawn whole.
TEST(VisiblePartsTest, PartsOnlyWhereTheyLeaveOutEnough) {
    auto disc = [](int side, float radius) {
        Image picture(side, side);
        for (int y = 0; y < side; ++y)
            for (int x = 0; x < side; ++x) {
                const float dx = static_cast<float>(x) + 0.5f - side / 2.0f, dy = static_cast<float>(y) + 0.5f - side / 2.0f;
                if (dx * dx + dy * dy <= radius * radius) picture.Pixel(x, y)[3] = 255;
            }
        return picture;
    };
    Image dense(600, 600);
    dense.Fill(Color::White());
    Image grid(600, 600);  // a dot every 16 texels across and down: many parts, each leaving out little
    for (int y = 3; y < 600; y += 16)
        for (int x = 3; x < 600; x += 16) grid.Pixel(x, y)[3] = 255;
    struct Case {
        const char* what;
        Image picture;
        bool split;
    };
    const Case cases[] = {
        {"small", WithDots(150, 150, {{10, 10}}), false},
        {"opaque", dense, false},
        {"a disc filling its square", disc(512, 256), false},
        {"a planet's disc with wide corners", disc(512, 204), true},
        {"a grid of dots", grid, false},
    };
    for (const Case& c : cases) EXPECT_EQ(!VisibleParts(c.picture).empty(), c.split) << c.what;
}
