// The weapon and ability symbols of the icon set.
#include <cmath>

#include "Glyphs.h"
#include "GlyphStyle.h"

namespace artgen {
namespace {

using glyph::Solid;

// A barrel pointing to the upper right; the muzzle is at (20, -20).
void Barrel(cairo_t* cr, double width, Rgb c) {
    // Draws along a vertical axis and lets the 45 degree turn aim it: the top end at (0, -28)
    // lands at about (20, -20). The save and restore keep that turn from reaching the caller.
    cairo_save(cr);
    cairo_rotate(cr, M_PI / 4);
    RoundedRect(cr, -width / 2, -28, width, 62, 4);
    FillLinear(cr, Shade(c, 0.4), Shade(c, -0.4), {-width / 2, 0}, {width / 2, 0});
    Bevel(cr, 2, 0.4, 0.3);
    Outline(cr, 4);
    // Empties the path, so the collar below is filled alone and not joined to the barrel's shape.
    cairo_new_path(cr);
    // The collar stands out 6 units on each side and runs from y 18 to 40, past the barrel's own
    // end at 34.
    RoundedRect(cr, -width / 2 - 6, 18, width + 12, 22, 5);
    Solid(cr, Shade(c, -0.3));
    cairo_restore(cr);
}

// Moves before it turns, so (x, y) stays in the caller's upright coordinates. The corner radius of
// half the width gives round ends, and the gradient puts white at the leading end. cairo_restore
// does not drop the current path, hence the cairo_new_path at the end.
void Shot(cairo_t* cr, double x, double y, double length, double width, Rgb c) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, M_PI / 4);
    Glow(cr, 0, 0, length * 0.9, c, 0.5);
    RoundedRect(cr, -width / 2, -length / 2, width, length, width / 2);
    FillLinear(cr, kWhite, c, {0, -length / 2}, {0, length / 2});
    Outline(cr, 2.5, Shade(c, -0.5));
    cairo_restore(cr);
    cairo_new_path(cr);
}

}  // namespace

namespace glyph {

// The shot is placed before the shift, the barrel and muzzle glow after it. The shift puts the
// muzzle near (10, -10), clear of the shot at (34, -34). It stays in force on return, so callers
// that draw on need their own save and restore.
void LightGun(cairo_t* cr) {
    Shot(cr, 34, -34, 28, 12, pal::kCyan);
    cairo_translate(cr, -10, 10);
    Barrel(cr, 20, Hex(0x6f86b8));
    Glow(cr, 14, -14, 10, pal::kCyan, 0.9);
}

// Moving by 0.7 of the offset in both x and y steps straight across the barrels' direction, about
// 9 units apart. Each barrel has its own save and restore, otherwise the offsets would add up.
void MachineGun(cairo_t* cr) {
    Shot(cr, 34, -18, 16, 7, pal::kGold);
    Shot(cr, 20, -36, 16, 7, pal::kGold);
    Shot(cr, 40, -40, 14, 6, pal::kGold);
    cairo_translate(cr, -14, 14);
    for (double offset : {-9.0, 0.0, 9.0}) {
        cairo_save(cr);
        cairo_translate(cr, offset * 0.7, offset * 0.7);
        Barrel(cr, 8, Hex(0x8896b3));
        cairo_restore(cr);
    }
}

// Turns the canvas once and then paints from back to front: glow, flame, fins, hull, nose.
void Missile(cairo_t* cr) {
    cairo_rotate(cr, M_PI / 4);
    Glow(cr, 0, 40, 22, pal::kOrange, 0.9);
    SmoothMirrored(cr, {{0, 30}, {8, 34}, {4, 50}, {0, 56}});
    FillLinear(cr, pal::kGold, pal::kOrange, {0, 30}, {0, 56});
    cairo_new_path(cr);
    MirroredPolygon(cr, {{0, 4}, {20, 26}, {20, 36}, {0, 30}});
    Solid(cr, pal::kRed);
    SmoothMirrored(cr, {{0, -50}, {11, -30}, {12, 30}, {0, 34}});
    Solid(cr, Hex(0xe3e9f5), 0.3);
    // Repeats the hull's first two points so the red cap follows its edge; 11.5 at y -22 lies
    // between the hull's 11 and 12.
    SmoothMirrored(cr, {{0, -50}, {11, -30}, {11.5, -22}, {0, -22}});
    Solid(cr, pal::kRed, 0.25);
}

// The flame's turn must be undone before Barrel, which turns by itself; without the restore the
// barrel would lie at 90 degrees. The flame's foot (0, 8) lands near (2, -2), which is also where
// the shifted muzzle ends up.
void Flamethrower(cairo_t* cr) {
    cairo_save(cr);
    cairo_translate(cr, 8, -8);
    cairo_rotate(cr, M_PI / 4);
    SmoothMirrored(cr, {{0, -52}, {22, -38}, {26, -14}, {12, 4}, {0, 8}});
    FillLinear(cr, pal::kRed, pal::kGold, {0, -52}, {0, 8});
    Outline(cr, 4);
    cairo_new_path(cr);
    SmoothMirrored(cr, {{0, -30}, {10, -20}, {12, -6}, {0, 4}});
    FillLinear(cr, pal::kGold, kWhite, {0, -30}, {0, 4});
    cairo_restore(cr);
    cairo_new_path(cr);
    cairo_translate(cr, -18, 18);
    Barrel(cr, 20, Hex(0xd06a2c));
}

// The beam is drawn first and reaches back to y -4 on the turned axis, while the muzzle sits near
// -14, so the wider barrel covers its lower end and the beam seems to leave the bore.
void Blaster(cairo_t* cr) {
    cairo_save(cr);
    cairo_rotate(cr, M_PI / 4);
    Glow(cr, 0, -20, 34, pal::kMagenta, 0.6);
    RoundedRect(cr, -7, -56, 14, 52, 7);
    FillLinear(cr, kWhite, pal::kMagenta, {0, -56}, {0, 0});
    Outline(cr, 3, Shade(pal::kMagenta, -0.5));
    cairo_restore(cr);
    cairo_new_path(cr);
    cairo_translate(cr, -10, 10);
    Barrel(cr, 24, Hex(0x7a5cc9));
}

void Plasma(cairo_t* cr) {
    const Rgb lime = Hex(0xa8ff3e);
    Glow(cr, 0, 0, 50, lime, 0.6);
    Circle(cr, 0, 0, 26);
    FillRadial(cr, kWhite, Shade(lime, -0.2), {-8, -8}, 32);
    Outline(cr, 4);
    cairo_new_path(cr);
    Ellipse(cr, 0, 0, 46, 16);
    SetRgb(cr, kInk);
    cairo_set_line_width(cr, 8);
    // Keeps the ellipse for a second, thinner stroke: 8 of ink under 3.5 of lime leaves a 2.25 rim
    // on both sides.
    cairo_stroke_preserve(cr);
    SetRgb(cr, Shade(lime, 0.4));
    cairo_set_line_width(cr, 3.5);
    cairo_stroke(cr);
}

// Paints the fuse first, so the cap hides its start and the ball in turn hides the foot of the
// cap. The spark goes last, by the fuse's free end.
void Bomb(cairo_t* cr) {
    cairo_move_to(cr, 18, -26);
    cairo_curve_to(cr, 26, -40, 34, -40, 38, -30);
    SetRgb(cr, Hex(0xd9b27a));
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
    RoundedRect(cr, 6, -36, 18, 14, 3);
    Solid(cr, Hex(0x59617a));
    Circle(cr, -4, 6, 38);
    Solid(cr, Hex(0x3b3f58), 0.3);
    Highlight(cr, -18, -10, 12, 8, 0.7);
    Star(cr, 40, -34, 14, 5, 6);
    FillLit(cr, pal::kGold, 0.2);
    cairo_new_path(cr);
    Glow(cr, 40, -34, 12, kWhite, 0.9);
}

// Collects all six arms in one path before any stroke. Cairo fixes points as they are added, so
// undoing each turn leaves the arms where they are. Stroking them arm by arm would lay the ink of
// one over the colour of another at the centre.
void Snowflake(cairo_t* cr) {
    Glow(cr, 0, 0, 50, pal::kCyan, 0.35);
    for (int i = 0; i < 6; ++i) {
        cairo_save(cr);
        cairo_rotate(cr, i * M_PI / 3);
        cairo_move_to(cr, 0, 0);
        cairo_line_to(cr, 0, -44);
        for (double at : {-18.0, -31.0}) {
            cairo_move_to(cr, -10, at - 9);
            cairo_line_to(cr, 0, at);
            cairo_line_to(cr, 10, at - 9);
        }
        cairo_restore(cr);
    }
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    SetRgb(cr, kInk);
    cairo_set_line_width(cr, 12);
    cairo_stroke_preserve(cr);
    SetRgb(cr, Hex(0x9be9ff));
    cairo_set_line_width(cr, 6);
    cairo_stroke(cr);
}

void Rage(cairo_t* cr) {
    SmoothMirrored(cr, {{0, -50}, {14, -30}, {30, -36}, {38, 4}, {26, 38}, {0, 46}});
    FillLinear(cr, pal::kGold, pal::kRed, {0, -50}, {0, 46});
    Bevel(cr, 2, 0.4, 0.3);
    Outline(cr, 4);
    cairo_new_path(cr);
    // The sign mirrors one eye to the other side: x 6 to 24, then -6 to -24.
    for (double side : {-1.0, 1.0}) {
        Polygon(cr, {{side * 6, 4}, {side * 24, -6}, {side * 22, 12}});
        SetRgb(cr, kInk);
        cairo_fill(cr);
    }
    cairo_move_to(cr, -14, 28);
    // The control points lie above the corners, so the mouth arches from y 28 up to 22 in the
    // middle, a scowl.
    cairo_curve_to(cr, -6, 20, 6, 20, 14, 28);
    SetRgb(cr, kInk);
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
}

void Drones(cairo_t* cr) {
    for (const Pt& at : {Pt{-18, 14}, Pt{20, -16}}) {
        cairo_save(cr);
        cairo_translate(cr, at.x, at.y);
        for (int i = 0; i < 4; ++i) {
            // The low bit of i picks left or right and i < 2 picks the upper pair, so 0 gives
            // (-17, -14) and 3 gives (17, 14). The body comes after the rotors and overlaps them.
            const double x = (i % 2 ? 1 : -1) * 17, y = (i < 2 ? -1 : 1) * 14;
            Circle(cr, x, y, 10);
            FillRadial(cr, pal::kIce, pal::kCyan, {x, y}, 10, 0.7, 0.3);
            Outline(cr, 3);
            cairo_new_path(cr);
        }
        SmoothMirrored(cr, {{0, -16}, {12, -6}, {12, 8}, {0, 16}});
        Solid(cr, Hex(0xd7e0ef));
        Glow(cr, 0, -3, 7, pal::kCyan, 1);
        cairo_restore(cr);
    }
}

void Enforce(cairo_t* cr) {
    Glow(cr, 0, 0, 52, pal::kOrange, 0.4);
    Shield(cr);
    // Scales after the shield is drawn, so only the bolt shrinks. The scale remains set on return.
    cairo_scale(cr, 0.6, 0.6);
    Bolt(cr);
}

}  // namespace glyph
}  // namespace artgen
