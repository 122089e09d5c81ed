/*
 * Paints the projectile sprites and lists them for output. The kBullets table ties each weapon
 * name to a sprite size and a painter, and AddBullets turns its rows into pictures. The two simple
 * guns share Bolt, which scales with the size it is given; the other painters use fixed pixel
 * coordinates, so their size in the table and their drawing have to change together.
 */
#include <cmath>
#include <string>

#include "Shapes.h"
#include "Sprites.h"

namespace artgen {
namespace {

// A glowing capsule along the vertical axis of a w x h sprite.
void Bolt(cairo_t* cr, double w, double h, Rgb c) {
    Glow(cr, w / 2, h / 2, h * 0.5, c, 0.5);
    // The corner radius is half the width, 0.22 of 0.44, so the ends are full half-circles. On a
    // 32 x 64 sprite the body is about 14 wide and starts at y = 5.
    RoundedRect(cr, w * 0.28, h * 0.08, w * 0.44, h * 0.84, w * 0.22);
    FillLinear(cr, Shade(c, 0.6), c, {0, 0}, {0, h}, 0.95);
    cairo_new_path(cr);
    // The white core spans 0.14 to 0.74 of the height inside a body spanning 0.08 to 0.92, which
    // puts the brightest part nearer the top.
    RoundedRect(cr, w * 0.4, h * 0.14, w * 0.2, h * 0.6, w * 0.1);
    SetRgb(cr, kWhite, 0.95);
    cairo_fill(cr);
}

void LightGun(cairo_t* cr) { Bolt(cr, 32, 64, pal::kCyan); }
void MachineGun(cairo_t* cr) { Bolt(cr, 24, 48, pal::kGold); }

void Blaster(cairo_t* cr) {
    Glow(cr, 12, 48, 40, pal::kMagenta, 0.45);
    RoundedRect(cr, 5, 2, 14, 92, 7);
    FillLinear(cr, Shade(pal::kMagenta, 0.2), pal::kMagenta, {5, 0}, {19, 0}, 0.7);
    cairo_new_path(cr);
    RoundedRect(cr, 9, 4, 6, 88, 3);
    SetRgb(cr, kWhite);
    cairo_fill(cr);
}

void Missile(cairo_t* cr) {
    // Half the 32-pixel width, so that x = 0 is the axis the mirrored shapes need.
    cairo_translate(cr, 16, 0);
    Glow(cr, 0, 56, 10, pal::kOrange, 0.9);
    // The flame goes first: it starts at y = 46 and the body, painted later, ends at 48 and hides
    // the join.
    SmoothMirrored(cr, {{0, 46}, {4, 48}, {2, 60}, {0, 63}});
    FillLinear(cr, pal::kGold, pal::kOrange, {0, 46}, {0, 63});
    cairo_new_path(cr);
    MirroredPolygon(cr, {{0, 30}, {12, 44}, {12, 50}, {0, 46}});
    FillLit(cr, pal::kRed);
    Outline(cr, 1.5);
    cairo_new_path(cr);
    SmoothMirrored(cr, {{0, 4}, {5, 14}, {6, 44}, {0, 48}});
    FillLinear(cr, kWhite, Hex(0x8d9ab5), {-6, 0}, {6, 0});
    Outline(cr, 1.5);
    cairo_new_path(cr);
    // The nose reuses the first two points of the body outline so that the red cap follows its
    // curve.
    SmoothMirrored(cr, {{0, 4}, {5, 14}, {5.5, 18}, {0, 18}});
    SetRgb(cr, pal::kRed);
    cairo_fill(cr);
}

void Fireball(cairo_t* cr) {
    cairo_translate(cr, 32, 0);
    Glow(cr, 0, 22, 30, pal::kOrange, 0.8);
    SmoothMirrored(cr, {{0, 3}, {15, 9}, {21, 22}, {14, 38}, {6, 50}, {0, 62}});
    FillLinear(cr, pal::kGold, pal::kRed, {0, 10}, {0, 62}, 0.8);
    // Filling leaves the path in place; without this the inner flame would be added to the outer
    // outline.
    cairo_new_path(cr);
    SmoothMirrored(cr, {{0, 8}, {9, 12}, {12, 22}, {7, 34}, {0, 42}});
    FillLinear(cr, kWhite, pal::kGold, {0, 10}, {0, 44});
    cairo_new_path(cr);
}

void Plasma(cairo_t* cr) {
    const Rgb lime = Hex(0xa8ff3e);
    Glow(cr, 32, 32, 32, lime, 0.7);
    Circle(cr, 32, 32, 14);
    FillRadial(cr, kWhite, lime, {29, 29}, 15);
    cairo_new_path(cr);
    for (int i = 0; i < 6; ++i) {
        const double a = i * M_PI / 3;
        // Each arm zigzags from radius 10, inside the ball, through 20 to 27, swinging by 0.3 and
        // then -0.1 radians. The move_to keeps the arms apart, so one stroke draws all six.
        cairo_move_to(cr, 32 + 10 * std::cos(a), 32 + 10 * std::sin(a));
        cairo_line_to(cr, 32 + 20 * std::cos(a + 0.3), 32 + 20 * std::sin(a + 0.3));
        cairo_line_to(cr, 32 + 27 * std::cos(a - 0.1), 32 + 27 * std::sin(a - 0.1));
    }
    SetRgb(cr, Shade(lime, 0.5), 0.9);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
}

void Drone(cairo_t* cr) {
    cairo_translate(cr, 32, 32);
    for (int i = 0; i < 4; ++i) {
        // Bit patterns of i give the four corners: 0 is (-17, -15), 1 is (17, -15), 2 is (-17, 15)
        // and 3 is (17, 15). Each arm is stroked before its disc, which covers the arm's end.
        const double x = (i % 2 ? 1 : -1) * 17, y = (i < 2 ? -1 : 1) * 15;
        cairo_move_to(cr, 0, 0);
        cairo_line_to(cr, x, y);
        SetRgb(cr, kInk);
        cairo_set_line_width(cr, 4);
        cairo_stroke(cr);
        Circle(cr, x, y, 9);
        FillRadial(cr, pal::kIce, pal::kCyan, {x, y}, 9, 0.5, 0.15);
        Outline(cr, 1.5, pal::kCyan, 0.9);
        cairo_new_path(cr);
    }
    SmoothMirrored(cr, {{0, -16}, {10, -6}, {10, 8}, {0, 14}});
    FillLit(cr, Hex(0xd7e0ef));
    Outline(cr, 2);
    cairo_new_path(cr);
    Glow(cr, 0, -4, 7, pal::kCyan, 1);
}

struct BulletKind {
    // Becomes the file name as spelled here, so changing it changes the output path.
    const char* weapon;
    int width, height;
    void (*draw)(cairo_t*);
};

// Every weapon that fires bullets; the other weapons are abilities without a projectile.
constexpr BulletKind kBullets[] = {
    {"LightGun", 32, 64, LightGun},   {"MachineGun", 24, 48, MachineGun}, {"Missle", 32, 64, Missile},
    {"Flamethrower", 64, 64, Fireball}, {"Blaster", 24, 96, Blaster},   {"Weapon5", 64, 64, Plasma},
    {"Drones", 64, 64, Drone},
};

}  // namespace

void AddBullets(Pictures& out) {
    for (const BulletKind& b : kBullets)
        out.push_back({std::string("Ships/Bullets/Art/") + b.weapon + ".png", b.width, b.height, b.draw, {}});
}

}  // namespace artgen
