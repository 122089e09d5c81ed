/*
 * Draws the interface pieces, such as panels, buttons, bars, marks and frames, as code with fixed
 * pixel coordinates. The table kPieces ties a name and a picture size to a painter, and AddUi
 * turns each row into a picture under UI/. Pieces that differ only in colour or state share one
 * painter through small wrappers that fix the extra arguments. The painters work on cairo's
 * current path, so the order of fill, bevel and outline matters, and a path used up by a clip or a
 * fill is built again.
 */
#include "Ui.h"

#include <cmath>
#include <string>

#include "Glyphs.h"
#include "Shapes.h"

namespace artgen {
namespace {

void Panel(cairo_t* cr) {
    RoundedRect(cr, 10, 10, 236, 236, 34);
    // The glow is laid down before the fill, so the nearly opaque panel hides its inner half and
    // it shows mainly outside the rim.
    GlowStroke(cr, pal::kCyan, 16, 0.35);
    FillLinear(cr, Hex(0x1d2a66), Hex(0x0d1336), {0, 10}, {0, 246}, 0.96);
    Bevel(cr, 3, 0.25, 0.5);
    Outline(cr, 4, Hex(0x5fe3ff));
    cairo_new_path(cr);
    RoundedRect(cr, 20, 20, 216, 216, 26);
    Outline(cr, 2, pal::kCyan, 0.35);
    cairo_new_path(cr);
    // Corner studs only: the edges stay plain so the panel stretches cleanly.
    for (double x : {30.0, 226.0})
        for (double y : {30.0, 226.0}) Glow(cr, x, y, 7, pal::kCyan, 0.9);
}

// Top and bottom shade the face, lip is the edge showing beneath it, and rim is the thin line laid
// over the dark outline.
struct ButtonColours {
    Rgb top, bottom, lip, rim;
};

void Button(cairo_t* cr, ButtonColours c) {
    RoundedRect(cr, 6, 12, 244, 80, 30);
    SetRgb(cr, c.lip);
    cairo_fill_preserve(cr);
    Outline(cr, 4);
    cairo_new_path(cr);
    // The face ends at y 82 and the lip behind it at 92, so 10 pixels of lip stay visible below
    // and give the button its thickness.
    RoundedRect(cr, 6, 4, 244, 78, 30);
    FillLinear(cr, c.top, c.bottom, {0, 4}, {0, 82});
    Bevel(cr, 2.5, 0.45, 0.25);
    Outline(cr, 4);
    cairo_new_path(cr);
    RoundedRect(cr, 22, 10, 212, 28, 14);
    FillLinear(cr, kWhite, kWhite, {0, 10}, {0, 38}, 0.22);
    cairo_new_path(cr);
    RoundedRect(cr, 6, 4, 244, 78, 30);
    Outline(cr, 1.5, c.rim, 0.6);
    cairo_new_path(cr);
}

void Bar(cairo_t* cr, Rgb top, Rgb bottom, bool inset) {
    RoundedRect(cr, 2, 2, 252, 28, 14);
    FillLinear(cr, top, bottom, {0, 2}, {0, 30});
    // An inset bar is the empty track and gets only a dark bevel; the others get a gloss band,
    // clipped to the bar's rounded shape.
    if (inset) {
        Bevel(cr, 2, 0.15, 0.6);
    } else {
        cairo_save(cr);
        cairo_clip(cr);
        RoundedRect(cr, 10, 5, 236, 9, 4.5);
        SetRgb(cr, kWhite, 0.45);
        cairo_fill(cr);
        cairo_restore(cr);
        // The clip and the gloss fill used up the bar's path, so it is built again for the outline
        // below.
        RoundedRect(cr, 2, 2, 252, 28, 14);
    }
    Outline(cr, 3);
    cairo_new_path(cr);
}

void Mark(cairo_t* cr) {
    Circle(cr, 32, 32, 26);
    GlowStroke(cr, pal::kRed, 10, 0.5);
    FillLit(cr, pal::kRed, 0.3);
    Bevel(cr, 2);
    Outline(cr, 3.5);
    cairo_new_path(cr);
    RoundedRect(cr, 28, 14, 8, 24, 4);
    Circle(cr, 32, 46, 4.5);
    SetRgb(cr, kWhite);
    cairo_fill(cr);
}

void Padlock(cairo_t* cr, bool open) {
    cairo_new_path(cr);
    if (open) {
        // The arc is joined to this point by a straight line, which forms the left leg. It ends at
        // y 28, behind the body that starts at 26, while the right leg stops at 22 and hangs free.
        cairo_move_to(cr, 30, 28);
        cairo_arc(cr, 42, 16, 12, M_PI, 2 * M_PI);
        cairo_line_to(cr, 54, 22);
    } else {
        // The half circle ends at y 26, exactly on the body's top edge; the body is painted
        // afterwards and covers the ends of the stroke.
        cairo_arc(cr, 32, 26, 14, M_PI, 2 * M_PI);
    }
    SetRgb(cr, kInk);
    cairo_set_line_width(cr, 11);
    cairo_stroke_preserve(cr);
    SetRgb(cr, pal::kSteel);
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
    RoundedRect(cr, 12, 26, 40, 30, 6);
    FillLit(cr, pal::kGold, 0.35);
    Bevel(cr, 1.5);
    Outline(cr, 3.5);
    cairo_new_path(cr);
    // The circle and the slot below it are filled together as one keyhole.
    Circle(cr, 32, 38, 4.5);
    cairo_rectangle(cr, 30, 38, 4, 10);
    SetRgb(cr, kInk);
    cairo_fill(cr);
}

void Close(cairo_t* cr) {
    Circle(cr, 32, 32, 26);
    FillLit(cr, Hex(0xe8394d), 0.3);
    Bevel(cr, 2);
    Outline(cr, 3.5);
    cairo_new_path(cr);
    cairo_move_to(cr, 22, 22);
    cairo_line_to(cr, 42, 42);
    // A second move starts a separate line, so the two diagonals are not joined and one stroke
    // paints both.
    cairo_move_to(cr, 42, 22);
    cairo_line_to(cr, 22, 42);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    SetRgb(cr, kWhite);
    cairo_set_line_width(cr, 7);
    cairo_stroke(cr);
}

// The warp curtain: nearly white, a touch brighter in the middle.
void Curtain(cairo_t* cr) {
    cairo_rectangle(cr, 0, 0, 64, 64);
    FillRadial(cr, kWhite, Hex(0xe6f4ff), {32, 32}, 46);
    cairo_new_path(cr);
}

// The shade behind the top of the screen: dark at the edge, gone by its lower end, so the
// meters read clearly over a boss or a bright planet passing beneath.
void HudShade(cairo_t* cr) {
    cairo_pattern_t* shade = cairo_pattern_create_linear(0, 0, 0, 128);
    cairo_pattern_add_color_stop_rgba(shade, 0, 0.01, 0.02, 0.08, 0.82);
    // The colour is the same at all three stops and only the opacity falls: 0.82 at the top, 0.6
    // at y 96, then quickly to nothing at 128.
    cairo_pattern_add_color_stop_rgba(shade, 0.75, 0.01, 0.02, 0.08, 0.6);
    cairo_pattern_add_color_stop_rgba(shade, 1, 0.01, 0.02, 0.08, 0);
    cairo_rectangle(cr, 0, 0, 16, 128);
    cairo_set_source(cr, shade);
    cairo_fill(cr);
    // The context holds its own reference to the pattern; this gives up the one obtained by
    // creating it, which would otherwise leak.
    cairo_pattern_destroy(shade);
}

// The default colours serve the frames that differ only in their rim; Thumb passes its own greys
// instead.
void Frame(cairo_t* cr, Rgb rim, Rgb top = Hex(0x26336f), Rgb bottom = Hex(0x10173d)) {
    RoundedRect(cr, 8, 8, 144, 144, 26);
    FillLinear(cr, top, bottom, {0, 8}, {0, 152});
    GlowStroke(cr, rim, 12, 0.4);
    Bevel(cr, 2.5, 0.3, 0.5);
    Outline(cr, 4, rim);
    cairo_new_path(cr);
}

// A list thumbnail, drawn neutral so the screen tints its rim (owned, locked, selected).
void Thumb(cairo_t* cr) { Frame(cr, kWhite, Hex(0x3a4150), Hex(0x1a1e28)); }

// The ring around the selected thumbnail, white for tinting.
void ThumbRing(cairo_t* cr) {
    RoundedRect(cr, 10, 10, 160, 160, 32);
    GlowStroke(cr, kWhite, 14, 0.6);
    Outline(cr, 8, kWhite);
    cairo_new_path(cr);
}

void Rays(cairo_t* cr) {
    cairo_translate(cr, 128, 128);
    for (int i = 0; i < 16; ++i) {
        cairo_save(cr);
        cairo_rotate(cr, i * M_PI / 8);
        // Each wedge is about 14 degrees wide and the next is turned by 22.5, so roughly 8 degrees
        // stay clear between rays. The fill fades to nothing at radius 128, the edge of the
        // picture, so the rays have no hard end.
        Polygon(cr, {{0, 0}, {-16, -128}, {16, -128}});
        FillRadial(cr, kWhite, kWhite, {0, 0}, 128, 0.7, 0);
        cairo_restore(cr);
        cairo_new_path(cr);
    }
}

void BossMark(cairo_t* cr) {
    Circle(cr, 24, 24, 20);
    FillLit(cr, Hex(0x5a2a7a), 0.3);
    Outline(cr, 3);
    cairo_new_path(cr);
    Place(cr, glyph::BossHead, 24, 26, 0.32);
}

void DoneMark(cairo_t* cr) {
    Circle(cr, 24, 24, 20);
    FillLit(cr, pal::kGreen, 0.3);
    Outline(cr, 3);
    cairo_new_path(cr);
    // The tick is one path of two lines, so the round join applies at its corner as the round caps
    // do at its ends.
    cairo_move_to(cr, 14, 25);
    cairo_line_to(cr, 21, 32);
    cairo_line_to(cr, 34, 17);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    SetRgb(cr, kWhite);
    cairo_set_line_width(cr, 6);
    cairo_stroke(cr);
}

void Cell(cairo_t* cr) {
    RoundedRect(cr, 3, 3, 26, 26, 7);
    FillLinear(cr, kWhite, Hex(0xd0d8e8), {0, 3}, {0, 29});
    Outline(cr, 2.5);
    cairo_new_path(cr);
}

void RateStar(cairo_t* cr) {
    Star(cr, 32, 34, 29, 13, 5);
    FillLit(cr, pal::kGold, 0.35);
    Bevel(cr, 2);
    Outline(cr, 3.5);
    cairo_new_path(cr);
}

// The table's painters take nothing but a context, so these wrappers supply the remaining
// arguments.
void Lock(cairo_t* cr) { Padlock(cr, false); }
void UnlockIcon(cairo_t* cr) { Padlock(cr, true); }
void UpgradeIcon(cairo_t* cr) { Place(cr, glyph::UpArrow, 32, 32, 0.62); }

// The size must match the coordinates written into the painter, since nothing scales the drawing
// to fit. The painter is a plain function pointer, so a lambda in the table must not capture
// anything.
struct UiPiece {
    const char* name;
    int width, height;
    void (*draw)(cairo_t*);
};

constexpr ButtonColours kBlue{Hex(0x4fc3ff), Hex(0x2b5fe0), Hex(0x1a2f86), Hex(0xbfeaff)};
constexpr ButtonColours kGreenButton{Hex(0x7cf08a), Hex(0x25a84a), Hex(0x14622c), Hex(0xd8ffd8)};
constexpr ButtonColours kGray{Hex(0xb4bccb), Hex(0x6b7487), Hex(0x3b4150), Hex(0xe6eaf2)};
// A step that cannot be undone.
constexpr ButtonColours kRed{Hex(0xff7a7a), Hex(0xd8283c), Hex(0x7a1420), Hex(0xffd8d8)};

// The name becomes the picture's file name, so it has to be unique within the table.
const UiPiece kPieces[] = {
    {"panel", 256, 256, Panel},
    {"button", 256, 96, [](cairo_t* cr) { Button(cr, kBlue); }},
    {"button_green", 256, 96, [](cairo_t* cr) { Button(cr, kGreenButton); }},
    {"button_gray", 256, 96, [](cairo_t* cr) { Button(cr, kGray); }},
    {"button_red", 256, 96, [](cairo_t* cr) { Button(cr, kRed); }},
    {"bar_bg", 256, 32, [](cairo_t* cr) { Bar(cr, Hex(0x070b1f), Hex(0x1b2450), true); }},
    {"bar_fill", 256, 32, [](cairo_t* cr) { Bar(cr, Hex(0x8ff0ff), Hex(0x1fa3e0), false); }},
    {"bar_fill_white", 256, 32, [](cairo_t* cr) { Bar(cr, kWhite, Hex(0xc4cad6), false); }},
    {"mark", 64, 64, Mark},
    {"lock", 64, 64, Lock},
    {"close", 64, 64, Close},
    {"curtain", 64, 64, Curtain},
    {"hud_shade", 16, 128, HudShade},
    {"frame_ship", 160, 160, [](cairo_t* cr) { Frame(cr, pal::kCyan); }},
    {"frame_boost", 160, 160, [](cairo_t* cr) { Frame(cr, pal::kOrange); }},
    {"thumb", 160, 160, Thumb},
    {"thumb_ring", 180, 180, ThumbRing},
    {"rays", 256, 256, Rays},
    {"boss_mark", 48, 48, BossMark},
    {"done_mark", 48, 48, DoneMark},
    {"cell", 32, 32, Cell},
    {"star", 64, 64, RateStar},
    {"icon_upgrade", 64, 64, UpgradeIcon},
    {"icon_unlock", 64, 64, UnlockIcon},
};

}  // namespace

void AddUi(Pictures& out) {
    // The first part is made a std::string because two plain character pointers cannot be added
    // together.
    for (const UiPiece& p : kPieces) out.push_back({std::string("UI/") + p.name + ".png", p.width, p.height, p.draw, {}});
}

}  // namespace artgen
