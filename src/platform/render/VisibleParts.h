#pragma once
// A large picture that is mostly transparent (a star field) costs a blend at every pixel it
// covers, though few of them change anything. These are the parts worth drawing: runs of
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

// The parts in texels, by their top row, left to right, never overlapping; empty when the picture
// is small or its parts would cover half of it or more (it is then drawn whole).
std::vector<Rect> VisibleParts(const Image& picture);

}  // namespace engine
