/*
 * Paints a level's ship with cairo and registers its two pictures, the full drawing and the round
 * badge. LookFor turns the level into one ShipLook, which the part painters read but never change;
 * DrawShip calls them from back to front, so later parts hide the roots of earlier ones. The
 * painters share the context's current path, so a part often has to empty or rebuild it before the
 * next fill or outline. The badge scales and clips the same DrawShip instead of having a drawing
 * of its own.
 */
#include "Ships.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "ShipLook.h"
#include "ShipWings.h"
#include "Shapes.h"

namespace artgen {
namespace {

// Outline width in ship units that comes out the same in pixels at every scale.
double Ink(const ShipLook& s) { return 2.4 / s.scale; }

void Flame(cairo_t* cr, const ShipLook& s, double x, double y, double halfWidth, double length) {
    Glow(cr, x, y + length * 0.35, halfWidth * 2.6, s.flame, 0.55);
    cairo_save(cr);
    cairo_translate(cr, x, y);
    SmoothMirrored(cr, {{0, -3}, {halfWidth, 0}, {halfWidth * 0.55, length * 0.5}, {0, length}});
    FillLinear(cr, kWhite, s.flame, {0, 0}, {0, length}, 0.95);
    cairo_new_path(cr);
    SmoothMirrored(cr, {{0, -2}, {halfWidth * 0.45, 0}, {halfWidth * 0.25, length * 0.4}, {0, length * 0.6}});
    SetRgb(cr, kWhite, 0.9);
    cairo_fill(cr);
    cairo_restore(cr);
}

// Flames and Pods both take the pod's position and width from these two helpers, so an exhaust
// stays under its pod when the wing span changes.
double PodX(const ShipLook& s) { return s.wingSpan * 0.62; }
double PodHalfWidth(const ShipLook& s) { return 5.5 + 0.4 * s.tier; }

void Flames(cairo_t* cr, const ShipLook& s) {
    // Runs from 26 at tier 0, step 0 to 54.5 at tier 7, step 4; the side and pod flames are 0.7 of
    // that.
    const double length = 26 + 3.5 * s.tier + s.step;
    Flame(cr, s, 0, s.tailY - 2, s.hullHalfWidth * 0.55, length);
    if (s.tier >= 1) {
        for (double side : {-1.0, 1.0}) Flame(cr, s, side * s.hullHalfWidth * 0.95, s.tailY - 10, 5, length * 0.7);
    }
    if (s.pods) {
        for (double side : {-1.0, 1.0}) Flame(cr, s, side * PodX(s), 52, PodHalfWidth(s) * 0.7, length * 0.7);
    }
}

void Aura(cairo_t* cr, const ShipLook& s) {
    if (!s.aura) return;
    Glow(cr, 0, 0, 118, s.accent, 0.35);
    if (s.tier == 7) Glow(cr, 0, 30, 80, s.trim, 0.3);
}

// The outer part of a wing plate takes the accent colour.
void AccentTip(cairo_t* cr, const ShipLook& s, const std::vector<Pt>& plate) {
    double reach = 0;
    for (const Pt& p : plate) reach = std::max(reach, std::abs(p.x));
    // The coloured part widens with the step: it starts at 0.78 of the reach at step 0 and at 0.62
    // at step 4.
    const double from = reach * (0.78 - 0.04 * s.step);
    cairo_save(cr);
    cairo_clip(cr);
    // A mirrored plate has negative x, so its band runs from beyond the tip inwards. With a reach
    // of 100 and from at 78, the left band covers -110 to -78 and the right one 78 to 110.
    const double x = plate.front().x < 0 ? -reach - 10 : from;
    cairo_rectangle(cr, x, -200, reach + 10 - from, 400);
    SetRgb(cr, s.accent);
    cairo_fill(cr);
    cairo_restore(cr);
}

void PaintPlate(cairo_t* cr, const ShipLook& s, const std::vector<Pt>& plate, bool smooth, bool accent) {
    cairo_new_path(cr);
    smooth ? SmoothClosed(cr, plate) : Polygon(cr, plate);
    FillLit(cr, Mix(s.hull, s.trim, 0.25), 0.3);
    if (accent) {
        AccentTip(cr, s, plate);
        // AccentTip's clip used up the outline, and cairo_restore does not bring a path back, so
        // it is built again for the bevel and the ink.
        smooth ? SmoothClosed(cr, plate) : Polygon(cr, plate);
    }
    Bevel(cr, 1.2 / s.scale, 0.45, 0.3);
    Outline(cr, Ink(s));
    cairo_new_path(cr);
}

void Wings(cairo_t* cr, const ShipLook& s) {
    const WingSet wings = WingsFor(s);
    for (std::size_t i = 0; i < wings.plates.size(); ++i) {
        // False only at tier 0, step 0, so the level 1 ship alone has plain wings.
        const bool stripe = s.step >= 1 || s.tier >= 1;
        PaintPlate(cr, s, wings.plates[i], wings.smooth, stripe);
        // Each plate is followed at once by its mirror image, so a later plate overlaps the
        // earlier ones in the same way on both sides.
        PaintPlate(cr, s, Mirror(wings.plates[i]), wings.smooth, stripe);
    }
}

void Pods(cairo_t* cr, const ShipLook& s) {
    if (!s.pods) return;
    const double w = PodHalfWidth(s);
    for (double side : {-1.0, 1.0}) {
        cairo_save(cr);
        cairo_translate(cr, side * PodX(s), 0);
        cairo_new_path(cr);
        SmoothMirrored(cr, {{0, -6}, {w, 6}, {w, 44}, {w * 0.7, 54}, {0, 54}});
        FillLit(cr, s.trim, 0.35);
        Bevel(cr, 1.0 / s.scale);
        Outline(cr, Ink(s));
        cairo_new_path(cr);
        RoundedRect(cr, -w * 0.5, 2, w, 7, 3);
        SetRgb(cr, s.accent);
        cairo_fill(cr);
        cairo_restore(cr);
    }
}

void Guns(cairo_t* cr, const ShipLook& s) {
    const double length = 16 + 2 * s.tier;
    const Rgb metal = Mix(pal::kSteel, s.trim, 0.25);
    // The mounts cover the right wing only; each gives two guns by flipping the sign of x. The
    // barrel runs up from the mount, 16 units at tier 0 and 30 at tier 7, the housing is painted
    // over its foot, and the glow marks the muzzle.
    for (const Pt& m : GunMounts(s)) {
        for (double side : {-1.0, 1.0}) {
            const double x = side * m.x;
            cairo_new_path(cr);
            RoundedRect(cr, x - 2.6, m.y - length, 5.2, length, 1.5);
            FillLinear(cr, Shade(metal, 0.4), Shade(metal, -0.4), {x - 2.6, 0}, {x + 2.6, 0});
            Outline(cr, Ink(s) * 0.8);
            cairo_new_path(cr);
            RoundedRect(cr, x - 5, m.y - 6, 10, 15, 3);
            FillLit(cr, Shade(metal, -0.25), 0.3);
            Outline(cr, Ink(s) * 0.8);
            Glow(cr, x, m.y - length, 5, s.accent, 0.9);
        }
    }
}

void TailFins(cairo_t* cr, const ShipLook& s) {
    if (!s.tailFins) return;
    const double hw = s.hullHalfWidth, y = s.tailY;
    // The inner edge lies at 0.6 of the hull's half-width, so the hull, painted later, covers most
    // of the joint.
    const std::vector<Pt> fin{{hw * 0.6, y - 40}, {hw + 15, y + 4}, {hw + 13, y + 14}, {hw * 0.6, y + 2}};
    PaintPlate(cr, s, fin, false, false);
    PaintPlate(cr, s, Mirror(fin), false, false);
}

// The right half of the hull, from nose to tail. It begins and ends at x 0 so that the mirrored
// half meets it on the axis.
std::vector<Pt> HullHalf(const ShipLook& s) {
    const double hw = s.hullHalfWidth, n = s.noseY, t = s.tailY;
    return {{0, n}, {hw * 0.3, n + 16}, {hw * 0.78, -52}, {hw, -12}, {hw * 0.98, 30}, {hw * 0.8, t - 6}, {hw * 0.5, t}, {0, t + 1}};
}

void HullStripes(cairo_t* cr, const ShipLook& s) {
    if (s.stripes == 0) return;
    cairo_save(cr);
    // The clip comes from the current path, so the caller must leave the hull outline there. The
    // spine runs on to y 80 and the chevrons span the full hull width, and the clip cuts both to
    // the hull's curve.
    cairo_clip_preserve(cr);
    cairo_new_path(cr);
    RoundedRect(cr, -3.5, -30, 7, s.tailY + 40, 3);
    SetRgb(cr, s.accent);
    cairo_fill(cr);
    // The spine counts as the first stripe, so the loop starts at 1: one stripe means the spine
    // alone, three add chevrons at y 12 and 28.
    for (int i = 1; i < s.stripes; ++i) {
        const double y = -4 + 16.0 * i;
        Polygon(cr, {{-s.hullHalfWidth, y}, {0, y - 9}, {s.hullHalfWidth, y}, {s.hullHalfWidth, y + 5}, {0, y - 4}, {-s.hullHalfWidth, y + 5}});
        SetRgb(cr, s.tier == 7 ? s.trim : s.accent, 0.85);
        cairo_fill(cr);
    }
    cairo_restore(cr);
}

// The nose takes the accent colour from the second tier on.
void NoseCap(cairo_t* cr, const ShipLook& s) {
    if (s.tier == 0) return;
    cairo_save(cr);
    cairo_clip_preserve(cr);
    cairo_new_path(cr);
    cairo_rectangle(cr, -s.hullHalfWidth, s.noseY - 2, s.hullHalfWidth * 2, 20);
    FillLinear(cr, Shade(s.accent, 0.3), Shade(s.accent, -0.3), {-8, 0}, {8, 0});
    cairo_restore(cr);
    cairo_new_path(cr);
}

void Hull(cairo_t* cr, const ShipLook& s) {
    // Engine housing under the hull's tail.
    cairo_new_path(cr);
    // Reaches from 12 units above the tail to 6 below it; the hull goes on top, so mainly the
    // lower rim stays in sight.
    RoundedRect(cr, -s.hullHalfWidth * 0.62, s.tailY - 12, s.hullHalfWidth * 1.24, 18, 4);
    FillLit(cr, s.trim, 0.3);
    Outline(cr, Ink(s));
    cairo_new_path(cr);
    SmoothMirrored(cr, HullHalf(s));
    FillLinear(cr, Shade(s.hull, 0.3), Shade(s.hull, -0.35), {-s.hullHalfWidth, 0}, {s.hullHalfWidth, 0});
    HullStripes(cr, s);
    NoseCap(cr, s);
    // Painting the details uses up the hull path, so the outline is built again before the bevel
    // and the ink.
    SmoothMirrored(cr, HullHalf(s));
    Bevel(cr, 1.4 / s.scale, 0.5, 0.35);
    Outline(cr, Ink(s));
    cairo_new_path(cr);
}

void Canopy(cairo_t* cr, const ShipLook& s) {
    const double hw = s.hullHalfWidth;
    cairo_new_path(cr);
    SmoothMirrored(cr, {{0, -84}, {hw * 0.42, -66}, {hw * 0.5, -42}, {0, -28}});
    FillLinear(cr, Shade(s.glass, 0.55), Shade(s.glass, -0.45), {0, -84}, {0, -28});
    Outline(cr, Ink(s) * 0.8);
    cairo_new_path(cr);
    Highlight(cr, -hw * 0.15, -66, hw * 0.16, 9, 0.85);
}

void Lights(cairo_t* cr, const ShipLook& s) {
    if (s.lights == 0) return;
    const WingSet wings = WingsFor(s);
    // The same point GunMounts takes as the end of the main wing. It is not the outermost point in
    // every tier: on the feathered wing it lies at 0.56 of the span.
    const Pt tip = wings.plates[0][1];
    for (double side : {-1.0, 1.0}) {
        Glow(cr, side * tip.x, tip.y + 4, 9, s.accent, 0.95);
        if (s.lights > 1) Glow(cr, side * s.hullHalfWidth * 0.6, s.tailY - 22, 6, s.accent, 0.9);
    }
}

}  // namespace

Rgb ShipAccent(int level) { return LookFor(level).accent; }

void DrawShip(cairo_t* cr, int level) {
    const ShipLook s = LookFor(level);
    cairo_save(cr);
    cairo_translate(cr, kShipSize / 2.0, kShipSize / 2.0 - 6);
    // The factor is 0.54 at level 1 and about 1.06 at level 40, where the nose at -104 lands some
    // 110 pixels above the centre line at y 122, about 12 pixels below the top edge.
    cairo_scale(cr, s.scale * 1.08, s.scale * 1.08);
    Aura(cr, s);
    Flames(cr, s);
    TailFins(cr, s);
    Wings(cr, s);
    Pods(cr, s);
    Guns(cr, s);
    Hull(cr, s);
    Canopy(cr, s);
    Lights(cr, s);
    cairo_restore(cr);
}

void DrawShipThumb(cairo_t* cr, int level) {
    const ShipLook s = LookFor(level);
    const double c = kThumbSize / 2.0, r = c - 4;
    cairo_new_path(cr);
    Circle(cr, c, c, r);
    FillRadial(cr, Shade(pal::kNavy, 0.12), pal::kDeep, {c, c * 0.7}, r, 0.92, 0.92);
    GlowStroke(cr, s.accent, 7, 0.35);
    Outline(cr, 2.5, Shade(s.accent, 0.2), 0.9);
    cairo_new_path(cr);
    // Every ship fills the badge about the same, the biggest a little more.
    const double fit = (0.42 + 0.06 * (level - 1) / (kShipLevels - 1.0)) / s.scale;
    cairo_save(cr);
    Circle(cr, c, c, r - 1);
    cairo_clip(cr);
    cairo_translate(cr, c, c);
    // DrawShip multiplies by the look's scale and fit has divided by it, so the two cancel: what
    // remains is 0.42 at level 1 and 0.48 at level 40, times DrawShip's own 1.08.
    cairo_scale(cr, fit, fit);
    // Brings the middle of the ship's square to the badge's centre; the 4 takes back part of the 6
    // units by which DrawShip lifts the ship.
    cairo_translate(cr, -kShipSize / 2.0, -kShipSize / 2.0 + 4);
    DrawShip(cr, level);
    cairo_restore(cr);
}

void AddShips(Pictures& out) {
    for (int level = 1; level <= kShipLevels; ++level) {
        const std::string n = std::to_string(level);
        // The level is captured by value because the painter is stored and must not depend on the
        // loop variable, which changes and then goes away.
        out.push_back({"Ships/Art/" + n + ".png", kShipSize, kShipSize, [level](cairo_t* cr) { DrawShip(cr, level); }, {}});
        out.push_back({"Thumbs/a" + n + ".png", kThumbSize, kThumbSize, [level](cairo_t* cr) { DrawShipThumb(cr, level); }, {}});
    }
}

}  // namespace artgen
