/*
 * Paints the deep-space pictures: nebula sky faces, star layers and the splash backdrop.
 * AddBackdrops only queues entries; the painting happens when an entry's callback is given a
 * context. Sky faces and the splash share one path: Nebula computes a small cloud image,
 * PaintScaled enlarges it, and Stars scatters dots on top, so the nebula has to go first. Seeds
 * are constants or come from the theme, face or layer number, which ties each picture to its own
 * fixed random sequence.
 */
#include "Backdrops.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <string>

#include "Canvas.h"
#include "Noise.h"
#include "Planets.h"
#include "Shapes.h"
#include "Ships.h"

namespace artgen {
namespace {

struct SkyTheme {
    Rgb deep, cloudA, cloudB;
};

constexpr std::array<SkyTheme, kSkyboxCount> kThemes{{
    {Hex(0x05071a), Hex(0x3b2f9e), Hex(0x1f7fd0)},
    {Hex(0x03101a), Hex(0x0f7f86), Hex(0x3d4fc9)},
    {Hex(0x12051a), Hex(0xa12f7a), Hex(0x4a2fa0)},
    {Hex(0x041409), Hex(0x2a9a6a), Hex(0x1f5fa8)},
    {Hex(0x160a08), Hex(0xc2582a), Hex(0x6a2fa0)},
}};

// Eased step from 0 to 1 that is flat at both ends: Smooth(0.38, 0.82, 0.6) gives t = 0.5 and
// returns 0.5. The two limits must differ, since their difference is the divisor.
double Smooth(double from, double to, double v) {
    const double t = std::clamp((v - from) / (to - from), 0.0, 1.0);
    return t * t * (3 - 2 * t);
}

// Nebula clouds are smooth, so they are computed small and scaled up.
Surface Nebula(const SkyTheme& t, std::uint32_t seed, int width, int height) {
    // Must equal the scale of 4 that SkyFace and Splash pass to PaintScaled.
    constexpr int kStep = 4;
    // The extra cell covers the remainder of the division and the far edge: 540 / 4 + 1 = 136
    // cells, which scale back to 544 pixels.
    const int w = width / kStep + 1, h = height / kStep + 1;
    Surface s = NewSurface(w, h);
    // Cairo needs a flush before its pixels are touched directly and a mark_dirty afterwards, or
    // it may work from stale contents.
    cairo_surface_flush(s.get());
    unsigned char* data = cairo_image_surface_get_data(s.get());
    const int stride = cairo_image_surface_get_stride(s.get());
    const Noise2 a(seed), b(seed * 31 + 7);
    for (int y = 0; y < h; ++y) {
        // The stride counts bytes and may include padding, so the row is found on the byte pointer
        // before the cast.
        auto* row = reinterpret_cast<std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
        for (int x = 0; x < w; ++x) {
            // Both axes divide by w, which keeps the clouds unstretched on tall pictures: at 136 x
            // 241 cells, v runs on to about 7 while u stays below 4.
            const double u = x * 4.0 / w, v = y * 4.0 / w;
            // Mostly dark sky with wisps, so the sprites in front keep their contrast.
            const double ca = Smooth(0.38, 0.82, a.Fbm(u, v, 5)) * 0.7, cb = Smooth(0.45, 0.85, b.Fbm(u + 9, v, 5)) * 0.55;
            // The weights stop at 0.7 and 0.55, so at least 0.3 * 0.45 = 13.5% of the deep colour
            // survives in the thickest cloud.
            const Rgb c = Mix(Mix(t.deep, t.cloudA, ca), t.cloudB, cb);
            auto byte = [](double v2) { return static_cast<std::uint32_t>(std::clamp(v2, 0.0, 1.0) * 255 + 0.5); };
            // ARGB32 holds premultiplied colour; with alpha fixed at 0xff the channels can be
            // stored as they are.
            row[x] = 0xff000000u | (byte(c.r) << 16) | (byte(c.g) << 8) | byte(c.b);
        }
    }
    cairo_surface_mark_dirty(s.get());
    return s;
}

void PaintScaled(cairo_t* cr, cairo_surface_t* small, double scale) {
    cairo_save(cr);
    cairo_scale(cr, scale, scale);
    cairo_set_source_surface(cr, small, 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_BILINEAR);
    // Without padding, the bilinear filter would blend the outermost pixels with transparency and
    // leave a faint border.
    cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_PAD);
    cairo_paint(cr);
    cairo_restore(cr);
}

void StarDot(cairo_t* cr, double x, double y, double size, double alpha) {
    if (size > 1.6) Glow(cr, x, y, size * 3, Hex(0xcfe4ff), alpha * 0.5);
    Circle(cr, x, y, size * 0.6);
    SetRgb(cr, kWhite, alpha);
    cairo_fill(cr);
    if (size > 2.4) {
        Star(cr, x, y, size * 3.2, size * 0.35, 4);
        SetRgb(cr, kWhite, alpha * 0.8);
        cairo_fill(cr);
    }
}

// Stars scattered over width x height; with `wrapY` those near an edge repeat on the other
// so the picture tiles vertically.
void Stars(cairo_t* cr, Rng& rng, int count, int width, int height, double maxSize, bool wrapY) {
    for (int i = 0; i < count; ++i) {
        const double x = rng.Range(0, width), y = rng.Range(0, height);
        // Cubing favours small stars: a draw of 0.5 with maxSize 3.6 gives 0.125 * 3.6 + 0.6 =
        // 1.05. Adding or reordering draws changes every star that follows.
        const double size = std::pow(rng.Uniform(), 3) * maxSize + 0.6, alpha = rng.Range(0.45, 1);
        StarDot(cr, x, y, size, alpha);
        if (wrapY) {
            // The copies sit exactly one height away, so the part of a star cut off at the top
            // edge reappears at the bottom, and the reverse.
            StarDot(cr, x, y - height, size, alpha);
            StarDot(cr, x, y + height, size, alpha);
        }
    }
}

void SkyFace(cairo_t* cr, int theme, int face) {
    // Faces add at most 39, less than the 97 between themes, so no two faces share a seed.
    const auto seed = static_cast<std::uint32_t>(theme * 97 + face * 13 + 1);
    Surface nebula = Nebula(kThemes[static_cast<std::size_t>(theme)], seed, kSkyboxSize, kSkyboxSize);
    PaintScaled(cr, nebula.get(), 4);
    Rng rng(seed);
    Stars(cr, rng, 160, kSkyboxSize, kSkyboxSize, 1.2, false);
}

void StarLayer(cairo_t* cr, int layer) {
    Rng rng(static_cast<std::uint64_t>(layer) * 1013);
    // The layer indexes both tables and must be 0 to 2; higher layers hold fewer but larger stars.
    const int counts[] = {520, 160, 50};
    const double sizes[] = {1.4, 2.6, 3.6};
    Stars(cr, rng, counts[layer], kLayerWidth, kLayerHeight, sizes[layer], true);
}

void Splash(cairo_t* cr) {
    Surface nebula = Nebula(kThemes[0], 4242, kLayerWidth, kLayerHeight);
    PaintScaled(cr, nebula.get(), 4);
    Rng rng(99);
    Stars(cr, rng, 500, kLayerWidth, kLayerHeight, 3, false);
    cairo_save(cr);
    cairo_translate(cr, -230, 560);
    DrawPlanet(cr, 1, 1000, false);
    cairo_restore(cr);
    const struct {
        int level;
        double x, y, scale;
    } fleet[] = {{38, 270, 430, 1.3}, {22, 120, 560, 0.8}, {27, 420, 580, 0.8}};
    for (const auto& ship : fleet) {
        cairo_save(cr);
        // x and y name the ship's centre. The shift comes before the scaling, so half the ship
        // size has to be multiplied by the scale here.
        cairo_translate(cr, ship.x - kShipSize / 2.0 * ship.scale, ship.y - kShipSize / 2.0 * ship.scale);
        cairo_scale(cr, ship.scale, ship.scale);
        DrawShip(cr, ship.level);
        cairo_restore(cr);
    }
}

}  // namespace

void AddBackdrops(Pictures& out) {
    constexpr std::array<const char*, 4> kFaces{"top", "front", "bottom", "back"};
    // File names count from 1 but kThemes from 0, hence n - 1 in the callback. The callback copies
    // n and f, so it keeps its own pair after the loops move on.
    for (int n = 1; n <= kSkyboxCount; ++n)
        for (std::size_t f = 0; f < kFaces.size(); ++f)
            out.push_back({std::string("Skybox/") + kFaces[f] + std::to_string(n) + ".png", kSkyboxSize, kSkyboxSize,
                           [n, f](cairo_t* cr) { SkyFace(cr, n - 1, static_cast<int>(f)); }, {}});
    for (int layer = 0; layer < 3; ++layer)
        out.push_back({"Backgrounds/space" + std::to_string(layer + 1) + ".png", kLayerWidth, kLayerHeight,
                       [layer](cairo_t* cr) { StarLayer(cr, layer); }, {}});
    out.push_back({"UI/splash_bg.png", kLayerWidth, kLayerHeight, Splash, {}});
}

}  // namespace artgen
