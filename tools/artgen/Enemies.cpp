/*
 * Draws the enemies, the training dummy and the bosses from vector shapes and adds them to the
 * catalogue. Each enemy function works in a square of 256 units with the origin at its centre and
 * y growing downwards, and paints back to front, so later shapes cover earlier ones. Creature()
 * wraps such a function in a Picture whose callback centres and scales the context; nothing is
 * drawn until that callback runs.
 */
#include "Enemies.h"

#include <string>
#include <utility>

#include "Creatures.h"

namespace artgen {
namespace {

constexpr Rgb kCarapace = Hex(0x4a2a6e);

void Stinger(cairo_t* cr) {
    for (const auto& wing : {std::vector<Pt>{{12, -12}, {58, -56}, {84, -36}, {74, -4}, {34, 8}},
                             std::vector<Pt>{{12, 0}, {54, 4}, {70, 26}, {50, 36}, {24, 22}}}) {
        Membrane(cr, wing, Hex(0xff6fa8));
        Membrane(cr, Mirror(wing), Hex(0xff6fa8));
    }
    // The upper ends at y 26 lie inside the body, which is drawn later and reaches down to y 44,
    // so the shell hides where the claws begin.
    Claw(cr, {12, 26}, {5, 76}, 7, -10, Hex(0xc03a5a));
    Claw(cr, {-12, 26}, {-5, 76}, 7, 10, Hex(0xc03a5a));
    SmoothMirrored(cr, {{0, -60}, {22, -44}, {30, -6}, {25, 28}, {0, 44}});
    Shell(cr, kCarapace);
    // The three arcs start at y -44, -31 and -18 and narrow from 16 to 12 units either side. They
    // gather in one path that the single stroke after the loop draws.
    for (int i = 0; i < 3; ++i) {
        const double y = -44 + i * 13.0;
        cairo_move_to(cr, -16 + i * 2, y);
        cairo_curve_to(cr, -6, y + 5, 6, y + 5, 16 - i * 2, y);
    }
    SetRgb(cr, Shade(kCarapace, -0.5));
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    Eye(cr, 0, 16, 13, pal::kRed);
}

void Crab(cairo_t* cr) {
    const Rgb shell = Hex(0xd9572b);
    for (int i = 0; i < 3; ++i) {
        // Legs start at y -22, -4 and 14 and end at -48, -24 and 0, so they fan out and up. Their
        // inner ends go under the shell drawn later.
        const double y = -22 + i * 18.0;
        Claw(cr, {40, y}, {86, y - 26 + i * 6}, 5, 10, Shade(shell, -0.3));
        Claw(cr, {-40, y}, {-86, y - 26 + i * 6}, 5, -10, Shade(shell, -0.3));
    }
    for (double side : {-1.0, 1.0}) {
        Claw(cr, {side * 34, 16}, {side * 58, 60}, 9, side * 8, shell);
        // Both pincer halves start close to the arm's end at (58, 60) and overlap it, which leaves
        // no gap at the joint. Move the three claws together.
        Claw(cr, {side * 54, 52}, {side * 40, 100}, 9, side * 14, Shade(shell, 0.1));
        Claw(cr, {side * 62, 56}, {side * 72, 98}, 7, -side * 10, Shade(shell, 0.1));
    }
    SmoothMirrored(cr, {{0, -44}, {40, -38}, {62, -6}, {52, 26}, {22, 40}, {0, 42}});
    Shell(cr, Shade(shell, -0.1));
    SmoothMirrored(cr, {{0, -30}, {26, -24}, {36, 0}, {0, 8}});
    Shell(cr, Shade(shell, 0.15), 2);
    Eye(cr, -15, 30, 9, pal::kGold);
    Eye(cr, 15, 30, 9, pal::kGold);
}

void Manta(cairo_t* cr) {
    const Rgb skin = Hex(0x1f5a5c);
    Claw(cr, {8, -30}, {22, -84}, 5, 8, Shade(skin, -0.2));
    Claw(cr, {-8, -30}, {-22, -84}, 5, -8, Shade(skin, -0.2));
    SmoothMirrored(cr, {{0, -34}, {42, -44}, {98, -24}, {74, 4}, {32, 30}, {10, 72}, {0, 76}});
    Shell(cr, skin);
    for (double side : {-1.0, 1.0}) {
        cairo_move_to(cr, side * 10, -10);
        cairo_curve_to(cr, side * 40, -30, side * 70, -24, side * 86, -22);
        cairo_move_to(cr, side * 12, 6);
        cairo_curve_to(cr, side * 34, 0, side * 52, 2, side * 66, 4);
    }
    SetRgb(cr, pal::kGreen, 0.35);
    cairo_set_line_width(cr, 8);
    // Keeps the path so that the thin bright stroke below runs along the middle of this wide faint
    // one, which reads as a glowing line. A plain cairo_stroke would clear the path and leave the
    // second stroke nothing to draw.
    cairo_stroke_preserve(cr);
    SetRgb(cr, Shade(pal::kGreen, 0.4));
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    Eye(cr, 0, 14, 15, pal::kGreen);
}

void Beetle(cairo_t* cr) {
    const Rgb shell = Hex(0x5b1f52);
    for (int i = 0; i < 3; ++i) {
        const double y = -20 + i * 26.0;
        Claw(cr, {40, y}, {70, y + 16}, 5, -8, Shade(shell, -0.3));
        Claw(cr, {-40, y}, {-70, y + 16}, 5, 8, Shade(shell, -0.3));
    }
    Claw(cr, {0, 40}, {0, 100}, 11, 0, Hex(0x8a2f7d));
    SmoothMirrored(cr, {{0, 36}, {26, 40}, {30, 56}, {0, 66}});
    Shell(cr, Shade(shell, 0.1));
    const std::vector<Pt> elytron{{3, -58}, {36, -48}, {52, -4}, {40, 36}, {3, 50}};
    ShellPair(cr, elytron, shell);
    for (double side : {-1.0, 1.0})
        for (int i = 0; i < 3; ++i) {
            // The rows sit at y -36, -12 and 12 with x 42, 48 and 42, since abs(i - 1) is 1, 0, 1.
            // The spikes thus follow the bulge of the wing case.
            const double y = -36 + i * 24.0, x = 48 - std::abs(i - 1) * 6.0;
            Polygon(cr, {{side * x, y}, {side * (x + 16), y + 8}, {side * x, y + 14}});
            Shell(cr, Hex(0xe2c6ff), 2);
        }
    cairo_move_to(cr, 0, -56);
    cairo_line_to(cr, 0, 48);
    SetRgb(cr, pal::kMagenta, 0.5);
    cairo_set_line_width(cr, 7);
    cairo_stroke_preserve(cr);
    SetRgb(cr, Shade(pal::kMagenta, 0.5));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    Eye(cr, -12, 54, 7, pal::kMagenta);
    Eye(cr, 12, 54, 7, pal::kMagenta);
}

// A harmless training drone with a target painted on it.
void Dummy(cairo_t* cr) {
    const Rgb metal = Hex(0x9aa6bd);
    for (double side : {-1.0, 1.0}) {
        RoundedRect(cr, side * 40 - 9, -52, 18, 26, 4);
        Shell(cr, Shade(metal, -0.2), 2.5);
        Glow(cr, side * 40, -56, 10, pal::kCyan, 0.8);
    }
    cairo_move_to(cr, 0, -48);
    cairo_line_to(cr, 0, -76);
    SetRgb(cr, kInk);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    Glow(cr, 0, -78, 8, pal::kRed, 1);
    Circle(cr, 0, 0, 50);
    Shell(cr, metal);
    const Rgb rings[] = {pal::kRed, kWhite, pal::kRed, kWhite};
    for (int i = 0; i < 4; ++i) {
        // Radii run 38, 29, 20, 11. The largest must come first, because each smaller disc covers
        // the middle of the one before and leaves a ring 9 units wide.
        Circle(cr, 0, 0, 38 - i * 9.0);
        FillLit(cr, rings[i], 0.2);
        cairo_new_path(cr);
    }
    Circle(cr, 0, 0, 38);
    Outline(cr, 2.5);
    cairo_new_path(cr);
    Highlight(cr, -16, -20, 16, 10, 0.55);
    Glow(cr, 0, 54, 9, pal::kRed, 1);
}

using Drawing = void (*)(cairo_t*);

Picture Creature(std::string path, int size, Drawing drawing) {
    // Size and function are captured by value because the callback runs after this call has
    // returned. The shift comes before the scaling so that it counts in pixels: a size of 512
    // would move the origin to 256 and double every unit.
    return {std::move(path), size, size, [size, drawing](cairo_t* cr) {
                cairo_translate(cr, size / 2.0, size / 2.0);
                cairo_scale(cr, size / 256.0, size / 256.0);
                drawing(cr);
            }, {}};
}

}  // namespace

void AddEnemies(Pictures& out) {
    // Position decides the file number: Stinger becomes enemy1.png. Raising kEnemyKinds without
    // adding a function here would leave a null pointer that is called at drawing time.
    const Drawing kinds[kEnemyKinds] = {Stinger, Crab, Manta, Beetle};
    for (int i = 0; i < kEnemyKinds; ++i)
        out.push_back(Creature("Enemy/Art/enemy" + std::to_string(i + 1) + ".png", kEnemySize, kinds[i]));
    out.push_back(Creature("Enemy/Art/dummy.png", kEnemySize, Dummy));
    for (int n = 1; n <= kBossKinds; ++n) {
        // Creature() takes a plain function pointer, which cannot carry the boss number, so the
        // same set-up is repeated in a lambda that keeps its own copy of n.
        out.push_back({"Enemy/Art/boss" + std::to_string(n) + ".png", kBossSize, kBossSize, [n](cairo_t* cr) {
                           cairo_translate(cr, kBossSize / 2.0, kBossSize / 2.0);
                           cairo_scale(cr, kBossSize / 256.0, kBossSize / 256.0);
                           DrawBoss(cr, n);
                       }, {}});
    }
}

}  // namespace artgen
