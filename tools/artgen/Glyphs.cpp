/*
 * Draws icon symbols as layers around the origin, from the base shape up to the highlights, and
 * places them in larger drawings. Place() gives a symbol an empty path and its own saved state, so
 * a symbol may change line width or cap without undoing it. Chest and Ship shrink larger drawings
 * made elsewhere.
 */
#include "Glyphs.h"

#include <cmath>

#include "Chests.h"
#include "GlyphStyle.h"
#include "Ships.h"

namespace artgen {

void Place(cairo_t* cr, Glyph g, double x, double y, double scale) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, scale, scale);
    cairo_new_path(cr);
    g(cr);
    cairo_restore(cr);
    // The path is not part of the state that cairo_restore brings back, so it is cleared by hand;
    // otherwise leftovers would join the caller's next shape.
    cairo_new_path(cr);
}

namespace glyph {

void Coin(cairo_t* cr) {
    Circle(cr, 0, 0, 44);
    Solid(cr, Hex(0xf2a91c));
    Circle(cr, 0, 0, 33);
    FillLit(cr, Hex(0xffd54a), 0.3);
    Outline(cr, 2.5, Hex(0xa8650c));
    cairo_new_path(cr);
    Star(cr, 0, 1, 22, 10, 5);
    FillLit(cr, Hex(0xffe68a), 0.35);
    Outline(cr, 2.5, Hex(0xa8650c));
    cairo_new_path(cr);
    Highlight(cr, -16, -22, 14, 8, 0.8);
}

void Gem(cairo_t* cr) {
    const Rgb c = Hex(0xff3fb4);
    const std::vector<Pt> outline{{-26, -30}, {26, -30}, {44, -8}, {0, 42}, {-44, -8}};
    Polygon(cr, outline);
    Solid(cr, c, 0.2);
    Polygon(cr, {{-26, -30}, {26, -30}, {14, -8}, {-14, -8}});
    FillLit(cr, Shade(c, 0.55), 0.2);
    cairo_new_path(cr);
    Polygon(cr, {{-14, -8}, {14, -8}, {0, 42}});
    FillLit(cr, Shade(c, 0.2), 0.25);
    cairo_new_path(cr);
    Polygon(cr, {{-44, -8}, {-14, -8}, {0, 42}});
    SetRgb(cr, Shade(c, -0.25));
    cairo_fill(cr);
    // The facets have covered the inner half of the first ink line, so the outline is stroked
    // again on top.
    Polygon(cr, outline);
    Outline(cr, kInkWidth);
    cairo_new_path(cr);
    Highlight(cr, -12, -20, 10, 5, 0.95);
}

void Crystal(cairo_t* cr) {
    const Rgb c = Hex(0xa56bff);
    std::vector<Pt> hex;
    // The extra 30 degrees put a corner at the very top and bottom and make the left and right
    // sides upright.
    for (int i = 0; i < 6; ++i) hex.push_back({44 * std::cos(i * M_PI / 3 + M_PI / 6), 44 * std::sin(i * M_PI / 3 + M_PI / 6)});
    Polygon(cr, hex);
    Solid(cr, Shade(c, -0.35));
    Star(cr, 0, 0, 34, 10, 4);
    FillLinear(cr, kWhite, c, {0, -34}, {0, 34});
    Outline(cr, 3);
    cairo_new_path(cr);
    Glow(cr, 0, 0, 16, kWhite, 0.8);
}

void ExpStar(cairo_t* cr) {
    Star(cr, 0, 2, 46, 21, 5);
    Solid(cr, Hex(0x3fb6ff));
    Star(cr, 0, 3, 24, 11, 5);
    FillLit(cr, Hex(0xbdeaff), 0.2);
    cairo_new_path(cr);
    Highlight(cr, -10, -14, 10, 6, 0.8);
}

void Stopwatch(cairo_t* cr) {
    RoundedRect(cr, -8, -50, 16, 12, 3);
    Solid(cr, pal::kSteel);
    Circle(cr, 0, 4, 42);
    Solid(cr, Hex(0x7f8db0));
    Circle(cr, 0, 4, 33);
    FillRadial(cr, kWhite, Hex(0xcfe6ff), {-8, -6}, 40);
    Outline(cr, 2.5);
    cairo_new_path(cr);
    cairo_move_to(cr, 0, 4);
    cairo_line_to(cr, 0, -20);
    cairo_move_to(cr, 0, 4);
    cairo_line_to(cr, 16, 14);
    SetRgb(cr, kInk);
    cairo_set_line_width(cr, 5);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
    Circle(cr, 0, 4, 5);
    SetRgb(cr, pal::kRed);
    cairo_fill(cr);
}

void Gear(cairo_t* cr) {
    std::vector<Pt> teeth;
    for (int i = 0; i < 32; ++i) {
        const double a = i * M_PI / 16 + M_PI / 32;
        // Points share a radius in pairs: i of 0 and 1 gives 46, 2 and 3 gives 34, and so on. The
        // 32 points make eight flat-topped teeth.
        const double r = (i / 2) % 2 ? 34 : 46;
        teeth.push_back({r * std::cos(a), r * std::sin(a)});
    }
    Polygon(cr, teeth);
    Circle(cr, 0, 0, 15);
    // The circle lies inside the teeth in the same path, and even-odd turns it into a hole
    // whichever way it runs. The rule is set back afterwards for later fills.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    Solid(cr, Hex(0x9fb3d1));
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    Circle(cr, 0, 0, 24);
    Outline(cr, 2.5, Hex(0x4a5878));
    cairo_new_path(cr);
}

void Chest(cairo_t* cr) {
    cairo_save(cr);
    cairo_scale(cr, 0.42, 0.42);
    // Cairo applies the last transform to the points first: (128, 128) of the chest drawing moves
    // to the origin and is then scaled. Ship does the same with (128, 118).
    cairo_translate(cr, -128, -128);
    DrawChest(cr, ChestType::Medium, false);
    cairo_restore(cr);
}

void Ship(cairo_t* cr) {
    cairo_save(cr);
    cairo_scale(cr, 0.68, 0.68);
    cairo_translate(cr, -128, -118);
    DrawShip(cr, 12);
    cairo_restore(cr);
}

}  // namespace glyph
}  // namespace artgen
