/*
 * Paints the three bosses, with DrawBoss choosing one by number. Each is drawn around the origin
 * and reaches roughly 128 units out, with negative y at the top, so the caller has to put the
 * origin at the picture's centre. Parts go down from back to front: glow, limbs, body, then eyes
 * or lights. Most are outlined as a path and handed to Shell, which paints the path and clears it
 * for the next part.
 */
#include <cmath>

#include "Creatures.h"
#include "Enemies.h"

namespace artgen {
namespace {

void HiveQueen(cairo_t* cr) {
    const Rgb body = Hex(0x3b1d5e), claw = Hex(0xb8325a);
    Glow(cr, 0, 0, 128, pal::kMagenta, 0.25);
    for (const auto& wing : {std::vector<Pt>{{20, -30}, {80, -100}, {122, -80}, {118, -30}, {60, -6}},
                             std::vector<Pt>{{22, -4}, {96, -10}, {124, 24}, {92, 44}, {40, 22}}}) {
        Membrane(cr, wing, Hex(0xff5fa0));
        Membrane(cr, Mirror(wing), Hex(0xff5fa0));
    }
    SmoothMirrored(cr, {{0, -122}, {30, -112}, {40, -76}, {30, -40}, {0, -32}});
    Shell(cr, Shade(body, 0.1), 3.5);
    for (int i = 0; i < 4; ++i) {
        const double y = -108 + i * 18.0;
        // The stripes follow the rounded abdomen: the outer two start at x = -24 and the inner two
        // at -28. Each move_to opens a separate subpath, so the single stroke below draws all
        // four.
        cairo_move_to(cr, -30 + std::abs(i - 1.5) * 4, y);
        cairo_curve_to(cr, -10, y + 7, 10, y + 7, 30 - std::abs(i - 1.5) * 4, y);
    }
    SetRgb(cr, pal::kMagenta, 0.8);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    for (double side : {-1.0, 1.0}) {
        // The bend changes sign with the side because Claw measures it along a normal that does
        // not mirror by itself; a fixed sign would curve both arms the same way round. The two
        // smaller claws start near this one's tip and form the pincer.
        Claw(cr, {side * 30, 40}, {side * 70, 96}, 12, side * 14, claw);
        Claw(cr, {side * 66, 88}, {side * 34, 124}, 9, side * 16, Shade(claw, 0.15));
        Claw(cr, {side * 74, 92}, {side * 82, 124}, 7, -side * 10, Shade(claw, 0.15));
    }
    SmoothMirrored(cr, {{0, -44}, {46, -30}, {56, 10}, {40, 52}, {0, 66}});
    Shell(cr, body, 3.5);
    for (int i = 0; i < 5; ++i) {
        // Angles run from -0.9 to 0.9, fanning the spikes outwards. The middle one has a = 0, so
        // its base is at y = 24 and its point at y = -12.
        const double a = -0.9 + i * 0.45;
        const Pt base{std::sin(a) * 30, 30 - std::cos(a) * 6};
        Polygon(cr, {{base.x - 7, base.y}, {base.x + std::sin(a) * 30, base.y - std::cos(a) * 26 - 10}, {base.x + 7, base.y}});
        Shell(cr, Hex(0xffd36b), 2.5);
    }
    Eye(cr, 0, 40, 17, pal::kRed);
    Eye(cr, -28, 26, 8, pal::kRed);
    Eye(cr, 28, 26, 8, pal::kRed);
}

void Tentacle(cairo_t* cr, Pt root, Pt tip, double sway, double width, Rgb skin) {
    cairo_new_path(cr);
    // The control points lie a third and two thirds of the way down and are pushed to opposite
    // sides, which gives the S-bend. The width shrinks to 0.4 at the second one and to nothing at
    // the tip.
    const Pt c1{root.x + sway, (root.y * 2 + tip.y) / 3}, c2{tip.x - sway, (root.y + tip.y * 2) / 3};
    cairo_move_to(cr, root.x - width, root.y);
    cairo_curve_to(cr, c1.x - width, c1.y, c2.x - width * 0.4, c2.y, tip.x, tip.y);
    cairo_curve_to(cr, c2.x + width * 0.4, c2.y, c1.x + width, c1.y, root.x + width, root.y);
    cairo_close_path(cr);
    Shell(cr, skin, 3);
    for (int i = 1; i <= 3; ++i) {
        // Dividing by 4.5 puts the lights at 0.22, 0.44 and 0.67 of the length, clear of the thin
        // end.
        const double t = i / 4.5;
        const double x = root.x + (tip.x - root.x) * t + sway * 0.5 * std::sin(t * M_PI);
        Glow(cr, x, root.y + (tip.y - root.y) * t, width * 0.5, pal::kGreen, 0.9);
    }
}

void Overseer(cairo_t* cr) {
    const Rgb skin = Hex(0x1d4a45), armour = Hex(0x33405e);
    Glow(cr, 0, 0, 128, pal::kGreen, 0.22);
    for (int i = 0; i < 6; ++i) {
        const double x = -65 + i * 26.0;
        // Outer tentacles spread wider and end higher: x = 65 ends near (94, 104), x = 13 near
        // (19, 120). Alternate ones sway in opposite directions.
        Tentacle(cr, {x, 20}, {x * 1.45, 124 - std::abs(x) * 0.3}, (i % 2 ? 20 : -20), 12, skin);
    }
    // This shift is not undone here, so the caller must save and restore the context around the
    // drawing.
    cairo_translate(cr, 0, -20);  // the armoured core floats above its tentacles
    for (int i = 0; i < 10; ++i) {
        // The half-step offset keeps every spike away from the gaps between the five plates.
        // Spikes start at radius 70, so the plates painted next, from 54 to 82, hide their bases.
        const double a = i * 2 * M_PI / 10 + M_PI / 10;
        const Pt o{std::cos(a) * 104, std::sin(a) * 104};
        Polygon(cr, {{std::cos(a - 0.17) * 70, std::sin(a - 0.17) * 70}, o,
                     {std::cos(a + 0.17) * 70, std::sin(a + 0.17) * 70}});
        Shell(cr, Hex(0xb9c6de), 2.5);
    }
    for (int i = 0; i < 5; ++i) {
        // Trimming 0.08 at each end leaves a gap of 0.16 radians between neighbouring plates.
        const double a0 = i * 2 * M_PI / 5 + 0.08, a1 = a0 + 2 * M_PI / 5 - 0.16;
        cairo_new_path(cr);
        cairo_arc(cr, 0, 0, 82, a0, a1);
        // The inner arc runs backwards so that both arcs join into one closed band.
        cairo_arc_negative(cr, 0, 0, 54, a1, a0);
        cairo_close_path(cr);
        Shell(cr, armour, 3.5);
    }
    Circle(cr, 0, 0, 53);
    Shell(cr, skin, 3.5);
    Eye(cr, 0, 3, 38, pal::kGreen);
}

void Dreadnought(cairo_t* cr) {
    const Rgb metal = Hex(0x2f344d), horn = Hex(0xd8cbb0);
    Glow(cr, 0, 0, 128, pal::kRed, 0.25);
    for (double side : {-1.0, 1.0}) {
        // Horns and gun barrels come before the hull, which then covers their upper ends.
        Claw(cr, {side * 60, -84}, {side * 124, 20}, 15, -side * 34, horn);
        for (int i = 0; i < 2; ++i) {
            // The barrels stand 62 and 84 units from the centre and are 108 and 92 long, so the
            // outer one is shorter.
            const double x = side * (62 + i * 22.0), end = 108 - i * 16.0;
            RoundedRect(cr, x - 7, 0, 14, end, 4);
            FillLinear(cr, Hex(0x8892ab), Hex(0x3a4158), {x - 7, 0}, {x + 7, 0});
            Outline(cr, 3);
            cairo_new_path(cr);
            RoundedRect(cr, x - 10, end - 12, 20, 12, 3);
            Shell(cr, Hex(0x5a6380), 2.5);
            Glow(cr, x, end + 2, 13, pal::kOrange, 1);
        }
    }
    MirroredPolygon(cr, {{0, -118}, {46, -104}, {80, -60}, {84, -6}, {60, 40}, {34, 64}, {0, 70}});
    Shell(cr, metal, 4);
    MirroredPolygon(cr, {{0, -96}, {30, -86}, {52, -50}, {0, -36}});
    Shell(cr, Shade(metal, 0.25), 2.5);
    for (double side : {-1.0, 1.0}) {
        Polygon(cr, {{side * 12, -14}, {side * 54, -30}, {side * 48, 2}, {side * 16, 4}});
        FillLinear(cr, Hex(0xffe08a), pal::kRed, {0, -30}, {0, 4});
        GlowStroke(cr, pal::kRed, 18, 0.5);
        Outline(cr, 3);
        cairo_new_path(cr);
    }
    for (int i = 0; i < 7; ++i) {
        const double x = -33 + i * 11.0;
        // Teeth shorten away from the middle: the centre one reaches y = 62, the outermost y = 53.
        Polygon(cr, {{x - 5, 40}, {x, 62 - std::abs(i - 3) * 3.0}, {x + 5, 40}});
        Shell(cr, horn, 2);
    }
    Glow(cr, 0, 18, 26, pal::kOrange, 0.9);
}

}  // namespace

void DrawBoss(cairo_t* cr, int number) {
    switch (number) {
        case 1: return HiveQueen(cr);
        case 2: return Overseer(cr);
        // Any number other than 1 or 2 draws this boss.
        default: return Dreadnought(cr);
    }
}

}  // namespace artgen
