/*
 * Paints the particle sprites, all in white, with shape and softness carried by alpha. The
 * kParticles table pairs each name with a square size and a painter, and AddEffects turns the rows
 * into pictures. Painters use fixed coordinates centred on half that size, 32 or 64, so size and
 * drawing belong together.
 */
#include <cmath>
#include <string>

#include "Noise.h"
#include "Shapes.h"
#include "Sprites.h"

namespace artgen {
namespace {

constexpr int kParticle = 64;

void Spark(cairo_t* cr) {
    Glow(cr, 32, 32, 26, kWhite, 0.6);
    for (double angle : {0.0, M_PI / 2}) {
        // Each pass saves and restores the context; otherwise the second needle would be shifted
        // and turned on top of the first.
        cairo_save(cr);
        cairo_translate(cr, 32, 32);
        cairo_rotate(cr, angle);
        SmoothClosed(cr, {{0, -31}, {3.5, 0}, {0, 31}, {-3.5, 0}});
        SetRgb(cr, kWhite);
        cairo_fill(cr);
        cairo_restore(cr);
    }
}

void Smoke(cairo_t* cr) {
    Rng rng(7);
    for (int i = 0; i < 9; ++i) {
        // Puffs lie at most 12 from the centre with a radius of at most 20, so together they just
        // reach the sprite's edge at 32.
        const double a = rng.Range(0, 2 * M_PI), d = rng.Range(0, 12);
        Glow(cr, 32 + d * std::cos(a), 32 + d * std::sin(a), rng.Range(14, 20), kWhite, 0.35);
    }
}

void Ring(cairo_t* cr) {
    Circle(cr, 32, 32, 24);
    // The glow leaves the circle's path in place for the sharp line stroked over it.
    GlowStroke(cr, kWhite, 14, 0.7);
    SetRgb(cr, kWhite);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
}

void Flash(cairo_t* cr) {
    Glow(cr, 32, 32, 32, kWhite, 0.9);
    cairo_translate(cr, 32, 32);
    for (int i = 0; i < 8; ++i) {
        cairo_save(cr);
        cairo_rotate(cr, i * M_PI / 4);
        // Long and short rays alternate, 31 and 20 pixels, every 45 degrees.
        const double len = i % 2 ? 20 : 31;
        Polygon(cr, {{-3, 0}, {0, -len}, {3, 0}});
        SetRgb(cr, kWhite, 0.8);
        cairo_fill(cr);
        cairo_restore(cr);
    }
    Glow(cr, 0, 0, 12, kWhite, 1);
}

void Snowflake(cairo_t* cr) {
    cairo_translate(cr, 32, 32);
    for (int i = 0; i < 6; ++i) {
        cairo_save(cr);
        cairo_rotate(cr, i * M_PI / 3);
        cairo_move_to(cr, 0, 0);
        cairo_line_to(cr, 0, -27);
        for (double at : {-11.0, -19.0}) {
            // Each barb is a V with its point on the arm and its ends 6 further out; the outer
            // pair ends at -25, just short of the arm's tip at -27.
            cairo_move_to(cr, -6, at - 6);
            cairo_line_to(cr, 0, at);
            cairo_line_to(cr, 6, at - 6);
        }
        // Restoring undoes the rotation but keeps the path, so all six arms collect in one path.
        // Stroking them together keeps the translucent halo from doubling up where they meet.
        cairo_restore(cr);
    }
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    SetRgb(cr, kWhite, 0.35);
    cairo_set_line_width(cr, 7);
    // Keeps the path so that the thinner solid stroke can follow the same lines.
    cairo_stroke_preserve(cr);
    SetRgb(cr, kWhite);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
}

void SoftGlow(cairo_t* cr) { Glow(cr, 64, 64, 64, kWhite, 1); }

struct Particle {
    const char* name;
    int size;
    void (*draw)(cairo_t*);
};

constexpr Particle kParticles[] = {
    {"spark", kParticle, Spark}, {"smoke", kParticle, Smoke},         {"ring", kParticle, Ring},
    {"flash", kParticle, Flash}, {"snowflake", kParticle, Snowflake}, {"glow", 128, SoftGlow},
};

}  // namespace

void AddEffects(Pictures& out) {
    for (const Particle& p : kParticles)
        out.push_back({std::string("Fx/Art/") + p.name + ".png", p.size, p.size, p.draw, {}});
}

}  // namespace artgen
