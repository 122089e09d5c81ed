/*
 * Supplies the body parts that creature drawings are assembled from. Shell is the common finish:
 * it paints whatever path is current and clears it, and ShellPair and Claw trace their outlines
 * and pass them on to it. Eye and Membrane do their own layering, from the soft or translucent
 * fill up to the fine detail.
 */
#include "Creatures.h"

#include <algorithm>
#include <cmath>

namespace artgen {

void Eye(cairo_t* cr, double x, double y, double r, Rgb glow) {
    Glow(cr, x, y, r * 2.6, glow, 0.55);
    Circle(cr, x, y, r);
    FillRadial(cr, Shade(glow, 0.7), Shade(glow, -0.25), {x - r * 0.3, y - r * 0.3}, r * 1.2);
    // Ink scales with the eye but not below 1.5: radius 17 gives about 3.1, radius 8 would give
    // 1.44 and is raised.
    Outline(cr, std::max(1.5, r * 0.18));
    cairo_new_path(cr);
    Ellipse(cr, x, y + r * 0.1, r * 0.22, r * 0.72);
    SetRgb(cr, kInk);
    cairo_fill(cr);
    Highlight(cr, x - r * 0.35, y - r * 0.4, r * 0.28, r * 0.2, 0.9);
}

void Shell(cairo_t* cr, Rgb base, double ink) {
    FillLit(cr, base, 0.38);
    // Fill, bevel and outline all work on the same path, so it may be cleared only after the last
    // of them.
    Bevel(cr, ink * 0.45, 0.4, 0.35);
    Outline(cr, ink);
    cairo_new_path(cr);
}

void ShellPair(cairo_t* cr, const std::vector<Pt>& right, Rgb base, bool smooth, double ink) {
    for (const std::vector<Pt>& side : {right, Mirror(right)}) {
        cairo_new_path(cr);
        smooth ? SmoothClosed(cr, side) : Polygon(cr, side);
        Shell(cr, base, ink);
    }
}

void Claw(cairo_t* cr, Pt root, Pt tip, double width, double bend, Rgb base) {
    const double dx = tip.x - root.x, dy = tip.y - root.y;
    // Root and tip must differ, because the length is a divisor below.
    const double len = std::hypot(dx, dy);
    const double nx = -dy / len, ny = dx / len;  // left normal
    // The sign of bend picks the side: from (0, 0) to (0, 10) the normal is (-1, 0), so a bend of
    // 5 moves the middle to (-5, 5).
    const Pt mid{root.x + dx * 0.5 + nx * bend, root.y + dy * 0.5 + ny * bend};
    cairo_new_path(cr);
    cairo_move_to(cr, root.x + nx * width, root.y + ny * width);
    // The second control point coincides with the tip, which draws both edges into a sharp point.
    cairo_curve_to(cr, mid.x + nx * width * 0.8, mid.y + ny * width * 0.8, tip.x, tip.y, tip.x, tip.y);
    cairo_curve_to(cr, tip.x, tip.y, mid.x - nx * width * 0.5, mid.y - ny * width * 0.5,
                   root.x - nx * width, root.y - ny * width);
    cairo_close_path(cr);
    Shell(cr, base, 2.5);
}

void Membrane(cairo_t* cr, const std::vector<Pt>& outline, Rgb tint) {
    cairo_new_path(cr);
    SmoothClosed(cr, outline);
    double x0, y0, x1, y1;
    // The box has to be measured while the path still exists; its corners carry the gradient
    // across the wing.
    cairo_path_extents(cr, &x0, &y0, &x1, &y1);
    FillLinear(cr, Shade(tint, 0.5), tint, {x0, y0}, {x1, y1}, 0.45);
    Outline(cr, 2, Shade(tint, -0.5), 0.9);
    cairo_new_path(cr);
    // Veins from the root to the outline.
    const Pt root = outline.front();
    // Takes every second point and leaves out the last, so a five-point wing gets one vein, to
    // point 2. The outline must not be empty, as its first point is the root.
    for (std::size_t i = 2; i + 1 < outline.size(); i += 2) {
        cairo_move_to(cr, root.x, root.y);
        cairo_line_to(cr, outline[i].x * 0.9 + root.x * 0.1, outline[i].y * 0.9 + root.y * 0.1);
    }
    SetRgb(cr, Shade(tint, -0.4), 0.6);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
}

}  // namespace artgen
