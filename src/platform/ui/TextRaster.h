#pragma once
// Laid-out text drawn into one picture: every run of the layout in white (coverage in alpha),
// where the layout puts it. Pictures are shared by every text that lays out the same runs at the
// same places and size, and the last ones drawn are kept, so a label that shows again what it
// or another label showed lately (a damage figure, a level, a countdown) makes no new picture
// and its renderer uploads nothing. Main thread only, like the fonts.
#include <cstddef>
#include <memory>
#include <vector>

#include "platform/Math.h"
#include "platform/render/Sprite.h"
#include "platform/ui/TextLayout.h"

namespace engine::ui {

struct TextRaster {
    std::shared_ptr<Sprite> sprite;          // null when no run has a pixel
    std::vector<std::vector<Rect>> sources;  // per line and item: its pixels on the picture (icons: none)
};

// The picture of `layout` with its runs rasterized at `pixelSize`.
std::shared_ptr<const TextRaster> RasterizeText(const TextLayout& layout, int pixelSize);

// What is kept: at most this many pictures and this many pixels in all (the least recently
// asked for go first; a text still showing one keeps it alive). Larger pictures (paragraphs)
// are not kept. A change of the fonts' folder forgets them all.
inline constexpr std::size_t kKeptTextRasters = 512;
inline constexpr std::size_t kKeptTextRasterPixels = std::size_t{1} << 20;
inline constexpr std::size_t kLargestKeptTextRaster = kKeptTextRasterPixels / 8;

// How many are kept and how many were made since the start, for tests.
std::size_t KeptTextRasterCount();
std::size_t TextRastersMade();

}  // namespace engine::ui
