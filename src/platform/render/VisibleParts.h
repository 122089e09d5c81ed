#pragma once
// A large picture with much transparency (a star field, a ship, a planet's corners) costs a
// blend at every pixel it covers, though many of them change nothing. These are the parts worth drawing: runs of
// 8x8 tiles along each row of tiles, each tile holding a visible pixel within one texel of
// it (linear filtering reads that far), so drawing only them gives the same pixels; a run
// under one of the same columns joins it (fewer quads, the same pixels).
#include <vector>

#include "platform/Math.h"
#include "platform/render/Image.h"

namespace engine {

inline constexpr int kVisiblePartTile = 8;
// Smaller pictures (icons, bullets) are drawn whole: a few quads more would save little.
inline constexpr int kSmallestSplitSide = 200;
// A picture is drawn by its parts when they leave out at least this share of it, and at
// least this many texels a part (a quad costs about what blending a few hundred pixels does).
inline constexpr double kLeftOutShare = 0.25;
inline constexpr double kLeftOutPerPart = 512;

// The parts in texels, by their top row, left to right, never overlapping; empty when the
// picture is small or drawing it by its parts is not worth it (it is then drawn whole).
std::vector<Rect> VisibleParts(const Image& picture);

}  // namespace engine
