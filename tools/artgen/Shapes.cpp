/*
 * Builds cairo paths and paints them in a common style. Symmetric shapes are given as half
 * outlines, completed by MirrorClosed and passed to Polygon or SmoothClosed. Gradient fills of a
 * caller's path go through FillPreserve, and ShiftedInnerStroke rebuilds the path it uses up, so
 * painters can be stacked. Colour, line width and join stay set on the context after a call.
 */
#include "Shapes.h"

#include <cmath>
#include <memory>

namespace artgen {
namespace {

struct PathDeleter {
    void operator()(cairo_path_t* p) const { cairo_path_destroy(p); }
};
struct PatternDeleter {
    void operator()(cairo_pattern_t* p) const { cairo_pattern_destroy(p); }
};
using Pattern = std::unique_ptr<cairo_pattern_t, PatternDeleter>;

void AddStop(cairo_pattern_t* p, double at, Rgb c, double alpha) {
    cairo_pattern_add_color_stop_rgba(p, at, c.r, c.g, c.b, alpha);
}

// The context takes its own reference to the pattern, so callers may release theirs as soon as
// this returns.
void FillPreserve(cairo_t* cr, cairo_pattern_t* p) {
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
}

// Strokes the current path moved by (dx, dy), clipped to the unmoved path.
void ShiftedInnerStroke(cairo_t* cr, double dx, double dy, double width, Rgb c, double alpha) {
    // Stroking consumes the path, and cairo_save does not cover it, so a copy is needed to put it
    // back at the end.
    std::unique_ptr<cairo_path_t, PathDeleter> path(cairo_copy_path(cr));
    cairo_save(cr);
    // The clip has to be taken from the unmoved path, before the translation, or the stroke would
    // spill over the shape's edge.
    cairo_clip_preserve(cr);
    cairo_new_path(cr);
    cairo_translate(cr, dx, dy);
    cairo_append_path(cr, path.get());
    SetRgb(cr, c, alpha);
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
    cairo_restore(cr);
    cairo_new_path(cr);
    cairo_append_path(cr, path.get());
}

// The left side is added in reverse so the outline continues without crossing itself: (0,20),
// (26,22), (0,56) gains (-26,22).
std::vector<Pt> MirrorClosed(const std::vector<Pt>& half) {
    std::vector<Pt> all = half;
    for (auto it = half.rbegin(); it != half.rend(); ++it)
        if (it->x > 1e-9) all.push_back({-it->x, it->y});  // points on the axis appear once
    return all;
}

}  // namespace

void SetRgb(cairo_t* cr, Rgb c, double alpha) { cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha); }

void Circle(cairo_t* cr, double cx, double cy, double r) {
    // Without a new sub-path cairo would draw a line from the previous point to the start of the
    // arc.
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    cairo_close_path(cr);
}

void Ellipse(cairo_t* cr, double cx, double cy, double rx, double ry) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    Circle(cr, 0, 0, 1);
    // The transform is undone before any stroking, so an ellipse gets an even line width. Neither
    // radius may be 0, since cairo rejects a scale that cannot be inverted.
    cairo_restore(cr);
}

void RoundedRect(cairo_t* cr, double x, double y, double w, double h, double r) {
    // Keeps opposite corners from overlapping: a 12 x 8 box asked for radius 6 gets 4.
    r = std::min(r, std::min(w, h) / 2);
    cairo_new_sub_path(cr);
    // Cairo joins each arc to the last with a line, which supplies the straight sides.
    cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, x + r, y + r, r, M_PI, 1.5 * M_PI);
    cairo_close_path(cr);
}

void Polygon(cairo_t* cr, const std::vector<Pt>& pts) {
    if (pts.empty()) return;
    cairo_new_sub_path(cr);
    for (const Pt& p : pts) cairo_line_to(cr, p.x, p.y);
    cairo_close_path(cr);
}

std::vector<Pt> Mirror(const std::vector<Pt>& pts) {
    std::vector<Pt> out;
    out.reserve(pts.size());
    for (const Pt& p : pts) out.push_back({-p.x, p.y});
    return out;
}

void MirroredPolygon(cairo_t* cr, const std::vector<Pt>& half) { Polygon(cr, MirrorClosed(half)); }

// Each segment is a Bezier curve whose handles are a sixth of the chord between a point's
// neighbours, so the curve passes through the points with no corners. With neighbours (0,0) and
// (12,6), the point (6,0) gets the handle (8,1). Indices wrap around to close the loop, and fewer
// than three points fall back to Polygon.
void SmoothClosed(cairo_t* cr, const std::vector<Pt>& pts) {
    const std::size_t n = pts.size();
    if (n < 3) return Polygon(cr, pts);
    cairo_new_sub_path(cr);
    cairo_move_to(cr, pts[0].x, pts[0].y);
    for (std::size_t i = 0; i < n; ++i) {
        const Pt& p0 = pts[(i + n - 1) % n];
        const Pt& p1 = pts[i];
        const Pt& p2 = pts[(i + 1) % n];
        const Pt& p3 = pts[(i + 2) % n];
        cairo_curve_to(cr, p1.x + (p2.x - p0.x) / 6, p1.y + (p2.y - p0.y) / 6,
                       p2.x - (p3.x - p1.x) / 6, p2.y - (p3.y - p1.y) / 6, p2.x, p2.y);
    }
    cairo_close_path(cr);
}

void SmoothMirrored(cairo_t* cr, const std::vector<Pt>& half) { SmoothClosed(cr, MirrorClosed(half)); }

void Star(cairo_t* cr, double cx, double cy, double outer, double inner, int points, double rotation) {
    std::vector<Pt> pts;
    for (int i = 0; i < points * 2; ++i) {
        // With y pointing down, minus a quarter turn puts the first tip at the top. Five points
        // give ten vertices, 36 degrees apart.
        const double a = rotation - M_PI / 2 + i * M_PI / points;
        const double r = (i % 2 == 0) ? outer : inner;
        pts.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
    }
    Polygon(cr, pts);
}

void FillLit(cairo_t* cr, Rgb base, double contrast, double alpha) {
    double x0, y0, x1, y1;
    // The extents are in user space, so in a rotated context the light turns with the shape.
    cairo_path_extents(cr, &x0, &y0, &x1, &y1);
    FillLinear(cr, Shade(base, contrast), Shade(base, -contrast), {x0, y0}, {x1, y1}, alpha);
}

void FillLinear(cairo_t* cr, Rgb a, Rgb b, Pt from, Pt to, double alpha) {
    Pattern p(cairo_pattern_create_linear(from.x, from.y, to.x, to.y));
    AddStop(p.get(), 0, a, alpha);
    AddStop(p.get(), 1, b, alpha);
    FillPreserve(cr, p.get());
}

void FillRadial(cairo_t* cr, Rgb inner, Rgb outer, Pt centre, double radius, double innerAlpha,
                double outerAlpha) {
    Pattern p(cairo_pattern_create_radial(centre.x, centre.y, 0, centre.x, centre.y, radius));
    AddStop(p.get(), 0, inner, innerAlpha);
    AddStop(p.get(), 1, outer, outerAlpha);
    FillPreserve(cr, p.get());
}

void Outline(cairo_t* cr, double width, Rgb c, double alpha) {
    SetRgb(cr, c, alpha);
    cairo_set_line_width(cr, width);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke_preserve(cr);
}

void Bevel(cairo_t* cr, double depth, double lightAlpha, double darkAlpha) {
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // Moving the stroke right and down leaves it visible inside the top and left edges, while the
    // clip hides it on the opposite ones. The second call does the reverse.
    ShiftedInnerStroke(cr, depth, depth, depth * 2, kWhite, lightAlpha);
    ShiftedInnerStroke(cr, -depth, -depth, depth * 2, kInk, darkAlpha);
}

void PaintSolid(cairo_t* cr, Rgb base, double ink, double bevel, double contrast) {
    FillLit(cr, base, contrast);
    if (bevel > 0) Bevel(cr, bevel, 0.5, 0.3);
    // The ink goes on last because half its width lies inside the shape, over the fill and bevel.
    Outline(cr, ink);
    cairo_new_path(cr);
}

void GlowStroke(cairo_t* cr, Rgb c, double width, double alpha) {
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    constexpr int kSteps = 5;
    // The strokes overlap, so the halo is strongest along the path. Width 10 and alpha 0.5 give
    // strokes of 10, 8, 6, 4 and 2 at 0.1 each, adding up to about 0.41 in the middle.
    for (int i = kSteps; i >= 1; --i) {
        SetRgb(cr, c, alpha / kSteps);
        cairo_set_line_width(cr, width * i / kSteps);
        cairo_stroke_preserve(cr);
    }
}

void Glow(cairo_t* cr, double cx, double cy, double radius, Rgb c, double alpha) {
    // Discards the caller's path, so a shape must be finished before a glow is added.
    cairo_new_path(cr);
    Pattern p(cairo_pattern_create_radial(cx, cy, 0, cx, cy, radius));
    AddStop(p.get(), 0, c, alpha);
    AddStop(p.get(), 0.35, c, alpha * 0.45);
    AddStop(p.get(), 1, c, 0);
    Circle(cr, cx, cy, radius);
    cairo_set_source(cr, p.get());
    cairo_fill(cr);
}

void Highlight(cairo_t* cr, double cx, double cy, double rx, double ry, double alpha) {
    cairo_new_path(cr);
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    // The scale must be in force when the source is set, as it stretches the round gradient into
    // the ellipse together with the path.
    cairo_scale(cr, rx, ry);
    Pattern p(cairo_pattern_create_radial(0, 0, 0, 0, 0, 1));
    AddStop(p.get(), 0, kWhite, alpha);
    AddStop(p.get(), 1, kWhite, 0);
    Circle(cr, 0, 0, 1);
    cairo_set_source(cr, p.get());
    cairo_fill(cr);
    cairo_restore(cr);
}

}  // namespace artgen
