// Small pictures share texture pages: places never overlap, freed places are reused, and a
// picture on a page draws as it would on its own.
#include <algorithm>
#include <vector>

#include "RenderFixture.h"
#include "platform/render/TexturePages.h"

using namespace engine;

namespace {

// Grows both places by the gutter on every side, then asks whether they meet in x and in y. The
// comparisons are strict, so gutters may touch: side by side, two pictures need at least 2 *
// kGutter between them.
bool Overlap(const TexturePages::Place& a, const TexturePages::Place& b) {
    const int g = TexturePages::kGutter;
    return a.page == b.page && a.x - g < b.x + b.width + g && b.x - g < a.x + a.width + g && a.y - g < b.y + b.height + g &&
           b.y - g < a.y + a.height + g;
}

}  // namespace

TEST(TexturePagesTest, PlacesWithTheirGuttersNeverOverlapAndStayOnTheirPage) {
    TexturePages pages;
    std::vector<TexturePages::Place> placed;
    for (int i = 0; i < 400; ++i) {
        // Both factors are odd, so each side runs through all of 1 to 256 before it repeats, in a
        // scattered order. For example, i = 7 gives 4x116.
        const int w = 1 + (i * 37) % 256, h = 1 + (i * 53) % 256;
        auto place = pages.Allocate(w, h);
        ASSERT_TRUE(place) << w << "x" << h;
        EXPECT_EQ(place->width, w);
        EXPECT_GE(place->x - TexturePages::kGutter, 0);
        EXPECT_GE(place->y - TexturePages::kGutter, 0);
        EXPECT_LE(place->x + w + TexturePages::kGutter, TexturePages::kPageSize);
        EXPECT_LE(place->y + h + TexturePages::kGutter, TexturePages::kPageSize);
        for (const auto& other : placed) ASSERT_FALSE(Overlap(*place, other)) << "picture " << i;
        placed.push_back(*place);
    }
    EXPECT_GT(pages.PageCount(), 1);  // 400 pictures of up to 256x256 need more than one page
}

TEST(TexturePagesTest, FreedPlacesAreReusedSoChurningTextsDoNotGrowThePages) {
    TexturePages pages;
    std::vector<TexturePages::Place> live;
    for (int round = 0; round < 5000; ++round) {  // labels that change text every frame
        auto place = pages.Allocate(20 + round % 90, 30 + round % 20);
        ASSERT_TRUE(place);
        live.push_back(*place);
        // The new place is taken before the oldest is given back, so up to 41 are live at once,
        // with mixed sizes from 20x30 to 109x49.
        if (live.size() > 40) {
            pages.Release(live.front());
            live.erase(live.begin());
        }
    }
    EXPECT_EQ(pages.PageCount(), 1);
    auto first = pages.Allocate(64, 64);
    pages.Release(*first);
    // Nothing is allocated in between, so a request of the same size must land on the spot just
    // freed.
    auto again = pages.Allocate(64, 64);
    EXPECT_EQ(again->x, first->x);
    EXPECT_EQ(again->y, first->y);
}

TEST(TexturePagesTest, LargeOrEmptyPicturesGetNoPlace) {
    TexturePages pages;
    // The limit is 256 for each side on its own, inclusive: one side of 257 is refused however
    // thin the picture is, while 256x256 fits.
    for (auto [w, h] : {std::pair{257, 10}, std::pair{10, 257}, std::pair{0, 5}, std::pair{5, -1}})
        EXPECT_FALSE(pages.Allocate(w, h)) << w << "x" << h;
    EXPECT_TRUE(pages.Allocate(256, 256));
}

// Neighbours on a page must not bleed into a magnified picture's edges.
TEST_F(RenderTest, APictureOnAPageDrawsWithoutItsNeighbours) {
    // Red is created between the other two, so other pictures are uploaded both before and after
    // it.
    auto blue = renderer->CreateTexture(*Solid(4, 4, Color(0, 0, 1)));
    auto red = renderer->CreateTexture(*Solid(4, 4, Color(1, 0, 0)));
    auto green = renderer->CreateTexture(*Solid(4, 4, Color(0, 1, 0)));
    renderer->BeginFrame(Color::Black());
    // Each texel is stretched over 50 pixels. The centre of pixel 0 falls at 0.5 / 50 = 0.01
    // texels, nearer the edge than the first texel's centre at 0.5, so linear filtering there also
    // reaches for what lies outside the picture.
    renderer->DrawQuad(red.get(), {0, 0, 4, 4}, {{0, 0}, {kWidth, 0}, {kWidth, kHeight}, {0, kHeight}}, {});
    renderer->EndFrame();
    const Image frame = renderer->ReadPixels();
    // The corners are where a neighbour would show first, and with a tolerance of 0 even a slight
    // mix fails.
    for (auto [x, y] : {std::pair{0, 0}, std::pair{kWidth - 1, 0}, std::pair{0, kHeight - 1}, std::pair{kWidth - 1, kHeight - 1},
                        std::pair{kWidth / 2, kHeight / 2}})
        EXPECT_TRUE(Near(frame, x, y, kRed, 0));
}
