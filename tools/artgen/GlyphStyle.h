#pragma once
// The finish every icon symbol shares.
#include "Shapes.h"

namespace artgen::glyph {

inline constexpr double kInkWidth = 4;

inline void Solid(cairo_t* cr, Rgb base, double contrast = 0.35) { PaintSolid(cr, base, kInkWidth, 2.2, contrast); }

}  // namespace artgen::glyph
