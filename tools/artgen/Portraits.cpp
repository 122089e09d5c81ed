/*
 * Draws head-and-shoulders figures as layers of simple shapes in a small coordinate space around
 * the origin, with y pointing down. CrewLook and MentorLook choose colours and features, and
 * DrawPortrait paints them from back to front, so later parts hide the joints of earlier ones. The
 * helpers finish with an empty path, which lets the next one start cleanly. Placement and scale
 * are the caller's job, as AddAvatars shows.
 */
#include "Portraits.h"

#include <array>
#include <cmath>

#include "Shapes.h"

namespace artgen {
namespace {

// No bevel and a gentler contrast than the shared default. PaintSolid clears the path afterwards,
// so shapes can follow one another directly.
void Solid(cairo_t* cr, Rgb base, double ink = 3.5) { PaintSolid(cr, base, ink, 0, 0.28); }

void Shoulders(cairo_t* cr, const PortraitLook& p) {
    // Half outlines run from the axis down the right side and back to the axis; the left side is
    // generated.
    SmoothMirrored(cr, {{0, 20}, {26, 22}, {44, 38}, {48, 54}, {0, 56}});
    Solid(cr, p.suit);
    MirroredPolygon(cr, {{0, 24}, {14, 21}, {18, 34}, {0, 42}});
    Solid(cr, Shade(p.suit, -0.35), 3);
    RoundedRect(cr, 22, 32, 12, 8, 2);
    Solid(cr, p.gear, 2.5);
    // The neck goes over the collar, and Face later covers its upper part with the chin.
    RoundedRect(cr, -8, 10, 16, 16, 4);
    Solid(cr, Shade(p.skin, -0.2));
}

void Face(cairo_t* cr, const PortraitLook& p) {
    // Ears come first so that the head, about 24 units wide on each side, hides their inner
    // halves.
    for (double side : {-1.0, 1.0}) {
        Circle(cr, side * 24, -4, 6);
        Solid(cr, Shade(p.skin, -0.1), 3);
    }
    SmoothMirrored(cr, {{0, -36}, {18, -32}, {24, -10}, {20, 10}, {10, 22}, {0, 24}});
    Solid(cr, p.skin);
    Highlight(cr, -9, -20, 8, 5, 0.35);
    // Mouth, nose and cheeks.
    cairo_move_to(cr, -7, 12);
    cairo_curve_to(cr, -3, 16, 3, 16, 7, 12);
    SetRgb(cr, Shade(p.skin, -0.6));
    cairo_set_line_width(cr, 2.5);
    // The round cap is not reset, so the brow and antenna strokes drawn later inherit it.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
    cairo_move_to(cr, 0, -2);
    cairo_line_to(cr, -2, 5);
    cairo_line_to(cr, 1, 6);
    SetRgb(cr, Shade(p.skin, -0.4));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
}

void Eyes(cairo_t* cr, const PortraitLook& p) {
    // Goggles replace the eyes entirely, so the early return also skips the cyber eye.
    if (p.goggles) {
        RoundedRect(cr, -24, -14, 48, 14, 6);
        FillLinear(cr, Shade(p.visor, 0.5), Shade(p.visor, -0.3), {0, -14}, {0, 0});
        Outline(cr, 3);
        cairo_new_path(cr);
        Highlight(cr, -12, -10, 6, 2.5, 0.9);
        return;
    }
    for (double side : {-1.0, 1.0}) {
        const double x = side * 9;
        Ellipse(cr, x, -6, 5, 4);
        SetRgb(cr, kWhite);
        cairo_fill(cr);
        Circle(cr, x + 0.5, -5.5, 2.6);
        SetRgb(cr, kInk);
        cairo_fill(cr);
        // The sign of side mirrors the slope: both brows have their inner end at -13.5 and their
        // outer end at -12.5.
        cairo_move_to(cr, x - 6, -13 - side * 0.5);
        cairo_line_to(cr, x + 6, -13 + side * 0.5);
        SetRgb(cr, Shade(p.hair, -0.2));
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
    }
    if (p.cyberEye) {
        // Painted over the finished right eye, which its radius of 7 covers completely.
        Circle(cr, 9, -6, 7);
        Solid(cr, pal::kSteel, 2.5);
        Glow(cr, 9, -6, 9, pal::kRed, 1);
    }
}

void FacialHair(cairo_t* cr, const PortraitLook& p) {
    if (p.beard) {
        SmoothMirrored(cr, {{0, 28}, {12, 22}, {21, 8}, {24, -4}, {17, 6}, {8, 10}, {0, 10}});
        Solid(cr, p.hair, 2.5);
    }
    // A beard brings the moustache with it, whatever the moustache flag says.
    if (p.moustache || p.beard) {
        SmoothMirrored(cr, {{0, 8}, {8, 6}, {14, 12}, {8, 12}, {0, 11}});
        Solid(cr, p.hair, 2);
    }
}

void HairTop(cairo_t* cr, const PortraitLook& p) {
    SmoothMirrored(cr, {{0, -42}, {20, -38}, {27, -20}, {22, -14}, {10, -28}, {0, -26}});
    Solid(cr, p.hair);
}

void Helmet(cairo_t* cr, const PortraitLook& p) {
    if (p.headgear == Headgear::Antenna) {
        // The foot of the antenna lies about 30.5 units from the helmet's centre, inside the
        // shell's band of 25 to 31, so the shell painted afterwards covers it.
        cairo_move_to(cr, 16, -36);
        cairo_line_to(cr, 26, -54);
        SetRgb(cr, kInk);
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
        Glow(cr, 26, -54, 7, p.visor, 1);
    }
    if (p.headgear == Headgear::Crest) {
        SmoothMirrored(cr, {{0, -58}, {6, -50}, {6, -30}, {0, -30}});
        Solid(cr, p.visor, 3);
    }
    cairo_new_path(cr);
    cairo_arc(cr, 0, -10, 31, M_PI * 1.02, M_PI * 1.98);
    cairo_line_to(cr, 31, -4);
    cairo_line_to(cr, 24, -4);
    // The negative arc runs back over the top of the head, leaving an arch instead of a full disk.
    // Hair below its inner edge still shows as a fringe.
    cairo_arc_negative(cr, 0, -10, 25, -0.1, M_PI + 0.1);
    cairo_line_to(cr, -31, -4);
    cairo_close_path(cr);
    FillLit(cr, p.gear, 0.35);
    Bevel(cr, 1.5, 0.5, 0.3);
    Outline(cr, 3.5);
    cairo_new_path(cr);
    for (double side : {-1.0, 1.0}) {
        Circle(cr, side * 27, -4, 8);
        Solid(cr, Shade(p.gear, -0.2), 3);
        Glow(cr, side * 27, -4, 4, p.visor, 1);
    }
}

void Cap(cairo_t* cr, const PortraitLook& p) {
    SmoothMirrored(cr, {{0, -52}, {26, -46}, {30, -30}, {24, -24}, {0, -26}});
    Solid(cr, p.suit);
    SmoothMirrored(cr, {{0, -30}, {28, -28}, {32, -20}, {0, -18}});
    Solid(cr, Shade(p.suit, -0.45), 3);
    Star(cr, 0, -38, 8, 3.5, 5);
    Solid(cr, pal::kGold, 2);
}

constexpr std::array<Rgb, 5> kSkins{Hex(0xf4cda6), Hex(0xd9a377), Hex(0xa86f47), Hex(0x6e4630), Hex(0xffdcbf)};
constexpr std::array<Rgb, 5> kHair{Hex(0x3a2618), Hex(0xe8c15a), Hex(0x1b1b24), Hex(0xb0452b), Hex(0xd5dbe6)};
constexpr std::array<Rgb, 5> kVisors{pal::kCyan, pal::kGold, pal::kGreen, pal::kMagenta, pal::kOrange};

}  // namespace

// Numbers start at 1. The multipliers 2 and 3 share no factor with 5, so each palette is used up
// before it repeats. Number 8 has n = 7: skin 4, hair 2, visor 2, an antenna, goggles and a beard.
PortraitLook CrewLook(int number) {
    const auto n = static_cast<std::size_t>(number - 1);
    PortraitLook p;
    p.skin = kSkins[(n * 2) % kSkins.size()];
    p.hair = kHair[(n * 3 + 1) % kHair.size()];
    p.visor = kVisors[n % kVisors.size()];
    // Suits go round the colour wheel so no two members look alike.
    const double hue = static_cast<double>(n) / 15.0;
    // Three cosines about a third of a turn apart trace the colour wheel: n = 0 gives mostly red,
    // n = 5 mostly green. The result is mixed at 55% into a common blue.
    p.suit = Mix(Hex(0x2d3f8f), Rgb{0.5 + 0.5 * std::cos(6.283 * hue), 0.5 + 0.5 * std::cos(6.283 * (hue - 0.33)),
                                    0.5 + 0.5 * std::cos(6.283 * (hue - 0.67))}, 0.55);
    p.gear = Mix(pal::kSteel, p.suit, 0.25);
    // The cast relies on the order of Headgear. The remainder reaches Hair, Antenna and Crest but
    // never Cap, which MentorLook sets.
    p.headgear = static_cast<Headgear>(n % 3);
    p.goggles = n % 4 == 3;
    p.beard = n % 5 == 2;
    p.moustache = n % 7 == 4;
    return p;
}

PortraitLook MentorLook() {
    PortraitLook p;
    p.skin = Hex(0xe9bd98);
    p.hair = Hex(0xe6e9f0);
    p.suit = Hex(0x24336e);
    p.gear = pal::kGold;
    p.visor = pal::kRed;
    p.headgear = Headgear::Cap;
    p.beard = true;
    p.cyberEye = true;
    return p;
}

void DrawPortrait(cairo_t* cr, const PortraitLook& p) {
    Shoulders(cr, p);
    Face(cr, p);
    Eyes(cr, p);
    FacialHair(cr, p);
    // The cap takes the place of the hair, while a helmet goes on top of it.
    if (p.headgear == Headgear::Cap) {
        Cap(cr, p);
    } else {
        HairTop(cr, p);
        if (p.headgear != Headgear::Hair) Helmet(cr, p);
    }
}

void AddAvatars(Pictures& out) {
    out.push_back({"avatars/mentor.png", 256, 256, [](cairo_t* cr) {
                       Circle(cr, 128, 128, 122);
                       FillRadial(cr, Hex(0x3a4fa8), pal::kDeep, {128, 96}, 130);
                       GlowStroke(cr, pal::kCyan, 12, 0.4);
                       Outline(cr, 4, pal::kCyan);
                       cairo_new_path(cr);
                       cairo_save(cr);
                       // The outline is 4 wide on a radius of 122, so its inner edge is at 120,
                       // and the clip ends the shoulders exactly there.
                       Circle(cr, 128, 128, 120);
                       cairo_clip(cr);
                       cairo_translate(cr, 128, 138);
                       cairo_scale(cr, 2.3, 2.3);
                       DrawPortrait(cr, MentorLook());
                       cairo_restore(cr);
                   }, {}});
}

}  // namespace artgen
