// The symbols of features, statistics and team-skill parameters.
#include <cmath>

#include "GlyphStyle.h"
#include "Glyphs.h"

namespace artgen {
namespace {

// Strokes the same ellipse twice, 11 wide in ink and then 5 wide in colour, which leaves an ink
// border of 3 on either side. With frontHalfOnly a clip starting at the ellipse's centre, y 4,
// lets only the lower half through; the save and restore keep that clip from reaching later
// drawing.
void Ring(cairo_t* cr, bool frontHalfOnly) {
    cairo_save(cr);
    if (frontHalfOnly) {
        cairo_rectangle(cr, -60, 4, 120, 60);
        cairo_clip(cr);
    }
    Ellipse(cr, 0, 4, 52, 14);
    SetRgb(cr, kInk);
    cairo_set_line_width(cr, 11);
    cairo_stroke_preserve(cr);
    SetRgb(cr, Hex(0xffd68a));
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
    cairo_restore(cr);
}

}  // namespace

namespace glyph {

void Crosshair(cairo_t* cr) {
    Circle(cr, 0, 0, 34);
    SetRgb(cr, kInk);
    cairo_set_line_width(cr, 13);
    cairo_stroke_preserve(cr);
    SetRgb(cr, pal::kRed);
    cairo_set_line_width(cr, 6);
    cairo_stroke(cr);
    for (int i = 0; i < 4; ++i) {
        cairo_save(cr);
        cairo_rotate(cr, i * M_PI / 2);
        // The tick is drawn once at the top and turned in quarter steps. It runs from radius 50 in
        // to 22, so it crosses the ring at radius 34.
        RoundedRect(cr, -4, -50, 8, 28, 3);
        Solid(cr, pal::kRed, 0.2);
        cairo_restore(cr);
    }
    Circle(cr, 0, 0, 7);
    Solid(cr, pal::kRed, 0.2);
}

void Burst(cairo_t* cr) {
    Star(cr, 0, 0, 48, 24, 9, 0.2);
    Solid(cr, pal::kOrange, 0.3);
    Star(cr, 0, 0, 28, 15, 9, 0.4);
    FillLit(cr, pal::kGold, 0.3);
    cairo_new_path(cr);
    Glow(cr, 0, 0, 16, kWhite, 0.9);
}

void Bolt(cairo_t* cr) {
    Polygon(cr, {{8, -48}, {-26, 6}, {-2, 6}, {-10, 48}, {28, -10}, {4, -10}});
    Solid(cr, pal::kGold, 0.35);
}

void Crown(cairo_t* cr) {
    Polygon(cr, {{-42, 26}, {-46, -22}, {-22, 2}, {0, -34}, {22, 2}, {46, -22}, {42, 26}});
    Solid(cr, Hex(0xffc21f));
    // The balls sit 2 units above the crown's points: the middle point is at y -34 and its ball at
    // -36, the outer ones at -22 and -24.
    for (double x : {-46.0, 0.0, 46.0}) {
        Circle(cr, x, x == 0 ? -36 : -24, 6);
        Solid(cr, Hex(0xff4f7a), 0.3);
    }
    RoundedRect(cr, -42, 18, 84, 14, 4);
    Solid(cr, Hex(0xe59b12));
}

void Alien(cairo_t* cr) {
    SmoothMirrored(cr, {{0, -44}, {30, -36}, {40, -6}, {24, 30}, {0, 44}});
    Solid(cr, Hex(0x7a4bc2));
    for (double side : {-1.0, 1.0}) {
        cairo_save(cr);
        cairo_translate(cr, side * 17, 0);
        cairo_rotate(cr, side * 0.5);
        Ellipse(cr, 0, 0, 8, 14);
        FillLinear(cr, Hex(0xff6b7d), Hex(0xb3122e), {0, -14}, {0, 14});
        Outline(cr, 2.5);
        cairo_restore(cr);
        // The current path is not part of what cairo_restore resets, so the eye's outline is
        // dropped here before the next shape.
        cairo_new_path(cr);
    }
    Highlight(cr, -12, -28, 12, 7, 0.55);
}

// The horns go first so that the head covers their inner ends. Multiplying x by side mirrors the
// one triangle.
void BossHead(cairo_t* cr) {
    for (double side : {-1.0, 1.0}) {
        Polygon(cr, {{side * 20, -26}, {side * 50, -54}, {side * 38, -12}});
        Solid(cr, Hex(0xe8dcc0));
    }
    Alien(cr);
}

// The ring seems to pass round the planet because of the order: the whole ring, then the disc over
// it, then the lower half of the ring once more on top.
void Planet(cairo_t* cr) {
    Ring(cr, false);
    Circle(cr, 0, 0, 33);
    Solid(cr, Hex(0x39a6ff));
    Ring(cr, true);
    Highlight(cr, -12, -16, 12, 7, 0.6);
}

// The turn is not undone here, so the caller has to save and restore the context if it draws
// anything else afterwards. The same goes for Wrench.
void Hammer(cairo_t* cr) {
    cairo_rotate(cr, -M_PI / 4);
    RoundedRect(cr, -6, -10, 12, 58, 5);
    Solid(cr, Hex(0xb8793c));
    RoundedRect(cr, -30, -40, 60, 26, 5);
    Solid(cr, pal::kSteel);
}

void Wrench(cairo_t* cr) {
    cairo_rotate(cr, M_PI / 4);
    cairo_new_path(cr);
    RoundedRect(cr, -7, -24, 14, 66, 6);
    // Without a new sub-path cairo would join the shaft to the start of the arc with a straight
    // line.
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, -34, 20, 0, 2 * M_PI);
    Solid(cr, pal::kSteel);
    // The jaw is not cut out but painted over the head in ink, from y -58 down to -32.
    RoundedRect(cr, -7, -58, 14, 26, 2);
    SetRgb(cr, kInk);
    cairo_fill(cr);
}

// One closed outline: over the top along the outer arc, down the right leg, back along the inner
// arc in the opposite direction, and down and up the left leg. The legs lie between x 18 and 38,
// so the pale tips are centred on 28.
void Magnet(cairo_t* cr) {
    cairo_new_path(cr);
    cairo_arc(cr, 0, 0, 38, M_PI, 2 * M_PI);
    cairo_line_to(cr, 38, 34);
    cairo_line_to(cr, 18, 34);
    cairo_line_to(cr, 18, 0);
    cairo_arc_negative(cr, 0, 0, 18, 2 * M_PI, M_PI);
    cairo_line_to(cr, -18, 34);
    cairo_line_to(cr, -38, 34);
    cairo_close_path(cr);
    Solid(cr, pal::kRed);
    for (double x : {-28.0, 28.0}) {
        RoundedRect(cr, x - 10, 26, 20, 18, 2);
        Solid(cr, Hex(0xdfe6f2));
    }
}

// One arrow drawn three times, a third of a turn apart. The band takes 1.45 radians and the head
// 0.5 more, which stays within the 2.09 of a third, so a small gap is left before the next arrow.
void Recycle(cairo_t* cr) {
    for (int i = 0; i < 3; ++i) {
        cairo_save(cr);
        cairo_rotate(cr, i * 2 * M_PI / 3);
        cairo_new_path(cr);
        cairo_arc(cr, 0, 0, 36, -M_PI / 2 - 0.9, -M_PI / 2 + 0.55);
        cairo_arc_negative(cr, 0, 0, 22, -M_PI / 2 + 0.55, -M_PI / 2 - 0.9);
        cairo_close_path(cr);
        Solid(cr, pal::kGreen);
        const double a = -M_PI / 2 + 0.55;
        Polygon(cr, {{16 * std::cos(a), 16 * std::sin(a)}, {44 * std::cos(a), 44 * std::sin(a)},
                     {30 * std::cos(a + 0.5), 30 * std::sin(a + 0.5)}});
        Solid(cr, pal::kGreen);
        cairo_restore(cr);
    }
}

void Moon(cairo_t* cr) {
    cairo_save(cr);
    Circle(cr, 0, 0, 44);
    cairo_clip(cr);
    Circle(cr, 0, 0, 42);
    Circle(cr, 20, -16, 34);
    // With the even-odd rule the overlap of the two circles stays empty, which leaves the
    // crescent. The second circle reaches nearly 60 from the centre, and the clip at 44 drops what
    // it would fill out there.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    Solid(cr, Hex(0xffe9a8));
    cairo_restore(cr);
    for (const Pt& p : {Pt{28, 22}, Pt{10, 38}, Pt{38, 2}}) {
        Star(cr, p.x, p.y, 8, 2.5, 4);
        SetRgb(cr, kWhite);
        cairo_fill(cr);
    }
}

void Shield(cairo_t* cr) {
    SmoothMirrored(cr, {{0, -48}, {22, -40}, {42, -40}, {40, 4}, {24, 32}, {0, 48}});
    Solid(cr, Hex(0x3d7bff));
    SmoothMirrored(cr, {{0, -36}, {16, -30}, {31, -30}, {29, 2}, {17, 24}, {0, 36}});
    FillLit(cr, Hex(0x7fb2ff), 0.3);
    cairo_new_path(cr);
}

void Laurel(cairo_t* cr) {
    for (double side : {-1.0, 1.0}) {
        for (int i = 0; i < 5; ++i) {
            // With y pointing down, a quarter turn is the bottom of the wreath. The leaves climb
            // from 0.5 to 2.18 radians away from it on either side, which leaves the top open.
            const double a = M_PI / 2 + side * (0.5 + i * 0.42);
            const Pt c{40 * std::cos(a), 40 * std::sin(a) - 4};
            cairo_save(cr);
            cairo_translate(cr, c.x, c.y);
            // The extra tilt changes sign with the side, so the two branches are exact mirror
            // images.
            cairo_rotate(cr, a + (side > 0 ? 0.3 : -0.3));
            Ellipse(cr, 0, 0, 7, 14);
            Solid(cr, Hex(0xf2b82a), 0.3);
            cairo_restore(cr);
        }
    }
    Star(cr, 0, -2, 28, 12, 5);
    Solid(cr, Hex(0xffe066));
}

void Chevrons(cairo_t* cr) {
    for (int i = 0; i < 3; ++i) {
        // Each chevron is 16 deep and the next starts 24 lower, which leaves a gap of 8; only the
        // top one takes the brighter colour.
        const double y = -30 + i * 24.0;
        Polygon(cr, {{-40, y + 8}, {0, y - 14}, {40, y + 8}, {40, y + 24}, {0, y + 2}, {-40, y + 24}});
        Solid(cr, i == 0 ? Hex(0xffd23f) : Hex(0xf2a91c));
    }
}

void Flag(cairo_t* cr) {
    Planet(cr);
    // The pole ends at y -10, well inside the disc of radius 33, so it appears planted on the
    // planet. The cloth starts at x 11, the pole's right edge.
    RoundedRect(cr, 6, -50, 5, 40, 2);
    Solid(cr, pal::kSteel);
    Polygon(cr, {{11, -50}, {42, -42}, {11, -30}});
    Solid(cr, pal::kRed, 0.25);
}

void Station(cairo_t* cr) {
    Circle(cr, 0, 0, 44);
    Circle(cr, 0, 0, 32);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    Solid(cr, Hex(0xb7c6de));
    // The fill rule stays set on the context, and there is no save around this ring, so it is put
    // back by hand before the other parts are filled.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    for (int i = 0; i < 4; ++i) {
        cairo_save(cr);
        cairo_rotate(cr, i * M_PI / 2 + M_PI / 4);
        // The spoke runs from radius 34 to 12, so it overlaps the ring's inner edge at 32, and the
        // hub of radius 16, painted last, covers its inner end.
        RoundedRect(cr, -5, -34, 10, 22, 2);
        Solid(cr, Hex(0x8c9bb8));
        Circle(cr, 0, -38, 4);
        SetRgb(cr, pal::kCyan);
        cairo_fill(cr);
        cairo_restore(cr);
    }
    Circle(cr, 0, 0, 16);
    Solid(cr, Hex(0x4d6bd6));
    Glow(cr, 0, 0, 9, pal::kCyan, 1);
}

void Slot(cairo_t* cr) {
    RoundedRect(cr, -40, -40, 80, 80, 14);
    Solid(cr, Hex(0x2b3a73), 0.25);
    RoundedRect(cr, -9, -28, 18, 56, 4);
    RoundedRect(cr, -28, -9, 56, 18, 4);
    Solid(cr, pal::kGreen, 0.3);
}

void Cross(cairo_t* cr) {
    for (double a : {M_PI / 4, -M_PI / 4}) {
        cairo_save(cr);
        cairo_rotate(cr, a);
        RoundedRect(cr, -10, -46, 20, 92, 8);
        Solid(cr, pal::kOrange, 0.3);
        cairo_restore(cr);
    }
}

void Empty(cairo_t* cr) {
    Circle(cr, 0, 0, 40);
    // Moving to a new point keeps the slash apart from the circle but in the same path. Both get
    // their ink before either gets its colour, so no dark line cuts through where they meet.
    cairo_move_to(cr, -28, 28);
    cairo_line_to(cr, 28, -28);
    SetRgb(cr, kInk);
    cairo_set_line_width(cr, 14);
    cairo_stroke_preserve(cr);
    SetRgb(cr, Hex(0x8d97b0));
    cairo_set_line_width(cr, 7);
    cairo_stroke(cr);
}

void Speed(cairo_t* cr) {
    cairo_new_path(cr);
    // The band sweeps 243 degrees, from -162 over the top to 81. The arrowhead at its end is wider
    // than the band, radius 18 to 48 against 26 to 40, and its point lies 0.6 radians further on.
    cairo_arc(cr, 0, 0, 40, -M_PI * 0.9, M_PI * 0.45);
    cairo_arc_negative(cr, 0, 0, 26, M_PI * 0.45, -M_PI * 0.9);
    cairo_close_path(cr);
    Solid(cr, pal::kCyan);
    const double a = M_PI * 0.45;
    Polygon(cr, {{18 * std::cos(a), 18 * std::sin(a)}, {48 * std::cos(a), 48 * std::sin(a)},
                 {33 * std::cos(a + 0.6), 33 * std::sin(a + 0.6)}});
    Solid(cr, pal::kCyan);
}

void UpArrow(cairo_t* cr) {
    Circle(cr, 0, 0, 44);
    Solid(cr, Hex(0x2fc45a), 0.3);
    MirroredPolygon(cr, {{0, -32}, {28, -2}, {12, -2}, {12, 30}, {0, 30}});
    Solid(cr, kWhite, 0.15);
}

}  // namespace glyph
}  // namespace artgen
