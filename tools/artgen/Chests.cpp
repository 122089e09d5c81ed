/*
 * Paints the reward chests and lists a closed and an open picture for each type. DrawChest looks
 * up the colours and size in kLooks, centres and scales the context, then layers the parts: an
 * open lid goes behind the body, a closed lid in front of it, and the lock last. The parts share
 * one coordinate system, with x = 0 on the chest's axis and the seam near y = 0.
 */
#include "Chests.h"

#include <array>
#include <cmath>
#include <string>

#include "Shapes.h"

namespace artgen {
namespace {

struct ChestLook {
    const char* name;
    Rgb body, band, glow;
    double size;  // bigger chests for better rewards
    int gems;
};

// Rows must stay in the order of ChestType, because LookOf uses the enum value as the index and
// AddChests turns the index back into a type. The name also becomes part of the file names.
constexpr std::array<ChestLook, 5> kLooks{{
    {"Free", Hex(0x2aa6b8), Hex(0xcfe3ee), pal::kCyan, 0.84, 0},
    {"Light", Hex(0xa8643a), Hex(0xb9c3d3), pal::kGold, 0.86, 0},
    {"Medium", Hex(0x3467d6), Hex(0xe2e8f2), pal::kCyan, 0.9, 1},
    {"Huge", Hex(0x7a3fd0), Hex(0xffc93c), pal::kViolet, 0.95, 1},
    {"Epic", Hex(0xc9283f), Hex(0xffd54a), pal::kGold, 1.0, 3},
}};

const ChestLook& LookOf(ChestType type) { return kLooks[static_cast<std::size_t>(type)]; }

void Solid(cairo_t* cr, Rgb base, double ink = 4.5) { PaintSolid(cr, base, ink, 2.5, 0.3); }

void Bands(cairo_t* cr, const ChestLook& c, double top, double bottom) {
    // The bands mirror each other: -52 to -36 on the left, 36 to 52 on the right.
    for (double x : {-52.0, 36.0}) {
        cairo_rectangle(cr, x, top, 16, bottom - top);
        Solid(cr, c.band, 3);
    }
}

void Body(cairo_t* cr, const ChestLook& c) {
    RoundedRect(cr, -74, -6, 148, 70, 10);
    Solid(cr, c.body);
    RoundedRect(cr, -74, -6, 148, 16, 6);
    Solid(cr, Shade(c.body, -0.25), 3);
    Bands(cr, c, -6, 64);
}

void Lock(cairo_t* cr, const ChestLook& c) {
    RoundedRect(cr, -16, -18, 32, 36, 7);
    Solid(cr, c.band, 3.5);
    Circle(cr, 0, -3, 5);
    // Circle and slot share one path, so a single fill makes the keyhole.
    cairo_rectangle(cr, -2.5, -3, 5, 12);
    SetRgb(cr, kInk);
    cairo_fill(cr);
    for (int i = 0; i < c.gems; ++i) {
        // Centres the row of gems: three stand at -44, 0 and 44, a single one at 0. With no gems
        // the loop does not run.
        const double x = (i - (c.gems - 1) / 2.0) * 44;
        Polygon(cr, {{x, 26}, {x + 9, 35}, {x, 46}, {x - 9, 35}});
        FillLit(cr, i == 1 || c.gems == 1 ? pal::kCyan : pal::kMagenta, 0.35);
        Outline(cr, 2.5);
        cairo_new_path(cr);
    }
}

void ClosedLid(cairo_t* cr, const ChestLook& c) {
    cairo_new_path(cr);
    cairo_move_to(cr, -74, 0);
    cairo_line_to(cr, -74, -26);
    cairo_curve_to(cr, -74, -62, 74, -62, 74, -26);
    cairo_line_to(cr, 74, 0);
    cairo_close_path(cr);
    Solid(cr, Shade(c.body, 0.1));
    for (double x : {-52.0, 36.0}) {
        cairo_save(cr);
        // The lid outline is traced again for each band to serve as a clip. The lid peaks near y =
        // -53 while the band rectangle starts at -70, so without the clip the band would stick out
        // above the dome. Clipping also clears the path, leaving the rectangle on its own, and the
        // restore lifts the clip before the next band.
        cairo_move_to(cr, -74, 0);
        cairo_line_to(cr, -74, -26);
        cairo_curve_to(cr, -74, -62, 74, -62, 74, -26);
        cairo_line_to(cr, 74, 0);
        cairo_close_path(cr);
        cairo_clip(cr);
        cairo_rectangle(cr, x, -70, 16, 70);
        Solid(cr, c.band, 3);
        cairo_restore(cr);
    }
}

void OpenLid(cairo_t* cr, const ChestLook& c) {
    // The inside of the lid, tipped back, and the light of the reward.
    cairo_new_path(cr);
    cairo_move_to(cr, -74, -8);
    cairo_line_to(cr, -66, -58);
    cairo_curve_to(cr, -60, -78, 60, -78, 66, -58);
    cairo_line_to(cr, 74, -8);
    cairo_close_path(cr);
    Solid(cr, Shade(c.body, -0.45));
    Glow(cr, 0, -14, 96, c.glow, 0.8);
    for (int i = 0; i < 7; ++i) {
        // Rays fan out around straight up in steps of 0.28 radians, so the outermost lean 0.84
        // radians, about 48 degrees, to either side.
        const double a = -M_PI / 2 + (i - 3) * 0.28;
        Polygon(cr, {{-10, -8}, {120 * std::cos(a - 0.06), 120 * std::sin(a - 0.06)},
                     {120 * std::cos(a + 0.06), 120 * std::sin(a + 0.06)}, {10, -8}});
        FillRadial(cr, kWhite, c.glow, {0, -8}, 118, 0.6, 0);
        cairo_new_path(cr);
    }
    // The glowing mouth spans y = -18 to 6; the body, painted afterwards from y = -6 down, hides
    // its lower part.
    Ellipse(cr, 0, -6, 70, 12);
    FillLinear(cr, kWhite, Shade(c.glow, 0.4), {0, -18}, {0, 6});
    Outline(cr, 4);
    cairo_new_path(cr);
}

}  // namespace

void DrawChest(cairo_t* cr, ChestType type, bool open) {
    const ChestLook& c = LookOf(type);
    cairo_save(cr);
    cairo_translate(cr, 128, 140);
    // At full size the 148-unit body becomes about 215 pixels wide, and at 0.84 about 180, both
    // within the 256-pixel square.
    cairo_scale(cr, c.size * 1.45, c.size * 1.45);
    if (type == ChestType::Epic) Glow(cr, 0, 0, 88, pal::kGold, 0.35);
    if (open) OpenLid(cr, c);
    Body(cr, c);
    if (!open) ClosedLid(cr, c);
    cairo_save(cr);
    // On an open chest the lock plate moves from -18..18 to 0..36, onto the front of the body. The
    // gems move with it, and their lowest point lands at 64, the body's bottom edge.
    cairo_translate(cr, 0, open ? 18 : 0);
    Lock(cr, c);
    cairo_restore(cr);
    cairo_restore(cr);
}

void AddChests(Pictures& out) {
    for (std::size_t i = 0; i < kLooks.size(); ++i) {
        const auto type = static_cast<ChestType>(i);
        const std::string name = kLooks[i].name;
        out.push_back({"chest/closed_" + name + ".png", 256, 256, [type](cairo_t* cr) { DrawChest(cr, type, false); },
                       {"Chests/" + name + ".png"}});
        out.push_back({"chest/opened_" + name + ".png", 256, 256, [type](cairo_t* cr) { DrawChest(cr, type, true); },
                       {"Chests/" + name + "_open.png"}});
    }
}

}  // namespace artgen
