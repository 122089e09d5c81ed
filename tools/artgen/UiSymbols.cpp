// The symbols of the settings, the money boost and the constructor upgrade.
#include <cmath>
#include <string>

#include "Glyphs.h"
#include "GlyphStyle.h"
#include "Shapes.h"
#include "Ui.h"

namespace artgen {
namespace {

constexpr int kSize = 128;
constexpr double kMid = kSize / 2.0;

// A cog with eight broad teeth and a round hole: the settings.
void Cog(cairo_t* cr) {
    std::vector<Pt> rim;
    constexpr int kTeeth = 8;
    for (int i = 0; i < kTeeth * 4; ++i) {
        const double a = i * M_PI * 2 / (kTeeth * 4) - M_PI / (kTeeth * 4);
        const double r = (i % 4 == 1 || i % 4 == 2) ? 54 : 42;
        rim.push_back({kMid + r * std::cos(a), kMid + r * std::sin(a)});
    }
    Polygon(cr, rim);
    Circle(cr, kMid, kMid, 17);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    FillLit(cr, Hex(0xdfe7f5), 0.4);
    Bevel(cr, 2.5);
    Outline(cr, 4.5);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    cairo_new_path(cr);
    Circle(cr, kMid, kMid, 30);
    Outline(cr, 3, Hex(0x7d8aa6));
    cairo_new_path(cr);
}

void Waves(cairo_t* cr, double x, double y, int count) {
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int i = 0; i < count; ++i) {
        const double r = 22 + i * 16;
        cairo_new_path(cr);
        cairo_arc(cr, x, y, r, -M_PI / 4, M_PI / 4);
        SetRgb(cr, kInk);
        cairo_set_line_width(cr, 11);
        cairo_stroke_preserve(cr);
        SetRgb(cr, pal::kCyan);
        cairo_set_line_width(cr, 6);
        cairo_stroke(cr);
    }
}

// A loudspeaker with its sound waves: the effects volume.
void Speaker(cairo_t* cr) {
    Polygon(cr, {{14, 48}, {36, 48}, {66, 22}, {66, 106}, {36, 80}, {14, 80}});
    FillLit(cr, Hex(0xdfe7f5), 0.4);
    Bevel(cr, 2);
    Outline(cr, 4.5);
    cairo_new_path(cr);
    Waves(cr, 62, 64, 3);
}

// Two beamed notes: the music volume.
void Notes(cairo_t* cr) {
    Polygon(cr, {{46, 30}, {106, 16}, {106, 32}, {46, 46}});
    PaintSolid(cr, pal::kGold, 4.5, 1.5);
    for (const Pt stem : {Pt{46, 30}, Pt{100, 17}}) {
        RoundedRect(cr, stem.x, stem.y + 6, 7, 70, 3);
        PaintSolid(cr, pal::kGold, 4, 0);
    }
    Ellipse(cr, 36, 92, 17, 13);
    PaintSolid(cr, pal::kGold, 4.5, 2);
    Ellipse(cr, 90, 80, 17, 13);
    PaintSolid(cr, pal::kGold, 4.5, 2);
}

// A gold coin with a green rising badge: the money boost.
void Boost(cairo_t* cr) {
    Place(cr, glyph::Coin, 58, 68, 1.05);
    Place(cr, glyph::UpArrow, 96, 30, 0.5);
}

// A broad arrow pointing right: from this level to the next.
void Arrow(cairo_t* cr) {
    Polygon(cr, {{10, 46}, {66, 46}, {66, 20}, {118, 64}, {66, 108}, {66, 82}, {10, 82}});
    FillLinear(cr, Hex(0x9ff3ff), pal::kCyan, {0, 20}, {0, 108});
    Bevel(cr, 2.5);
    Outline(cr, 4.5);
    cairo_new_path(cr);
}

struct Symbol {
    const char* name;
    int width, height;
    void (*draw)(cairo_t*);
};

const Symbol kSymbols[] = {
    {"icon_settings", kSize, kSize, Cog},  {"icon_sound", kSize, kSize, Speaker},
    {"icon_music", kSize, kSize, Notes},   {"icon_boost", kSize, kSize, Boost},
    {"arrow_next", kSize, kSize, Arrow},
};

}  // namespace

void AddUiSymbols(Pictures& out) {
    for (const Symbol& s : kSymbols) out.push_back({std::string("UI/") + s.name + ".png", s.width, s.height, s.draw, {}});
}

}  // namespace artgen
