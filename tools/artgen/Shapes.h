#pragma once
// Path builders and the shared painting style: lit gradient fill, ink outline, bevel, glow.
// Painters keep the current path so a shape can be filled, bevelled and outlined in turn.
#include <cairo.h>

#include <vector>

#include "Color.h"

namespace artgen {

struct Pt {
    double x = 0, y = 0;
};

void SetRgb(cairo_t* cr, Rgb c, double alpha = 1);

// --- paths (each starts a new sub-path and closes it) ----------------------------------
void Circle(cairo_t* cr, double cx, double cy, double r);
void Ellipse(cairo_t* cr, double cx, double cy, double rx, double ry);
void RoundedRect(cairo_t* cr, double x, double y, double w, double h, double r);
void Polygon(cairo_t* cr, const std::vector<Pt>& pts);
// A left-right symmetric outline about x = 0: `half` runs down the right side (x >= 0).
void MirroredPolygon(cairo_t* cr, const std::vector<Pt>& half);
// Smooth closed curve through the points.
void SmoothClosed(cairo_t* cr, const std::vector<Pt>& pts);
void SmoothMirrored(cairo_t* cr, const std::vector<Pt>& half);
void Star(cairo_t* cr, double cx, double cy, double outer, double inner, int points,
          double rotation = 0);
std::vector<Pt> Mirror(const std::vector<Pt>& pts);  // x -> -x

// --- painters ---------------------------------------------------------------------------
// Light from the top left: `base` lightened at the path's top-left corner, darkened at the
// bottom right.
void FillLit(cairo_t* cr, Rgb base, double contrast = 0.35, double alpha = 1);
void FillLinear(cairo_t* cr, Rgb a, Rgb b, Pt from, Pt to, double alpha = 1);
void FillRadial(cairo_t* cr, Rgb inner, Rgb outer, Pt centre, double radius, double innerAlpha = 1,
                double outerAlpha = 1);
void Outline(cairo_t* cr, double width, Rgb c = kInk, double alpha = 1);
// Light rim on the top-left inside edge, dark rim on the bottom-right one.
void Bevel(cairo_t* cr, double depth, double lightAlpha = 0.55, double darkAlpha = 0.35);
// The common finish: lit fill, optional bevel, ink outline; then clears the path.
void PaintSolid(cairo_t* cr, Rgb base, double ink, double bevel = 0, double contrast = 0.35);
// Soft halo along the path's outline.
void GlowStroke(cairo_t* cr, Rgb c, double width, double alpha = 0.5);

// --- free-standing marks (start and end with no path) -----------------------------------
void Glow(cairo_t* cr, double cx, double cy, double radius, Rgb c, double alpha = 1);
void Highlight(cairo_t* cr, double cx, double cy, double rx, double ry, double alpha = 0.6);

}  // namespace artgen
