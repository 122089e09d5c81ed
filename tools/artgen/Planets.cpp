/*
 * Paints planets from their looks. AddPlanets only queues callbacks; when one runs, DrawPlanet
 * layers the back half of the ring, a sphere shaded pixel by pixel, the atmosphere and the front
 * half of the ring. Pattern turns a point of the sphere into a value, SurfaceColour turns that
 * into a colour, and Premultiplied packs it for cairo. The surface noise and craters come from the
 * look's seed, so both sizes of a planet show the same ground.
 */
#include "Planets.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "Canvas.h"
#include "Noise.h"
#include "PlanetLook.h"
#include "Shapes.h"

namespace artgen {
namespace {

// Centre and radius are in radians, in the same coordinates that Pattern receives.
struct Crater {
    double lon, lat, radius;
};

// A fresh generator on the planet's seed gives the same craters at each call. Braced values are
// evaluated left to right, so longitude, latitude and radius are drawn in that order.
std::vector<Crater> CratersOf(const PlanetLook& p) {
    Rng rng(p.seed);
    std::vector<Crater> out;
    for (int i = 0; i < p.craters; ++i) out.push_back({rng.Range(-1.3, 1.3), rng.Range(-1.1, 1.1), rng.Range(0.08, 0.25)});
    return out;
}

double Clamp01(double v) { return std::clamp(v, 0.0, 1.0); }

// The surface pattern in [0, 1] at a point of the sphere.
double Pattern(const PlanetLook& p, const Noise2& n, const std::vector<Crater>& craters, double lon, double lat) {
    const double d = p.detail;
    switch (p.kind) {
        case PlanetKind::Gas:
            // The sine over latitude makes the bands, and the noise shifts its phase by up to 2.5
            // radians either way to make them wavy.
            return 0.5 + 0.5 * std::sin(lat * (5 + d * 2) + (n.Fbm(lon * 1.4, lat * 5, 3) - 0.5) * 5);
        case PlanetKind::Toxic: {
            // The first noise value displaces the point at which the second is read, which bends
            // the pattern into swirls.
            const double warp = n.Fbm(lon * d, lat * d, 3);
            return Clamp01((n.Fbm(lon * d + warp * 2.5, lat * d * 1.4 + warp * 2.5, 4) - 0.5) * 2 + 0.5);
        }
        // Values near 0 appear where the noise crosses 0.5, which gives thin veins at the hot end
        // of the lava ramp. Noise of 0.52 becomes 0.064.
        case PlanetKind::Lava: return Clamp01(std::abs(n.Fbm(lon * d, lat * d, 4) - 0.5) * 3.2);
        default: break;
    }
    double v = Clamp01((n.Fbm(lon * d, lat * d, 5) - 0.5) * 1.9 + 0.5);
    const double cosLat = std::cos(lat);
    for (const Crater& c : craters) {
        // A step in longitude shrinks towards the poles, so the cosine keeps craters from being
        // stretched sideways there.
        const double dx = (lon - c.lon) * cosLat / c.radius, dy = (lat - c.lat) / c.radius;
        const double d2 = dx * dx + dy * dy;
        if (d2 >= 1.5625) continue;  // beyond the rim (1.25 radii)
        // The floor is lowered by 0.22 at the centre and by nothing at the edge. Just outside, the
        // rim starts at +0.12 and fades to 0 at 1.25 radii.
        if (d2 < 1) v -= 0.22 * (1 - d2);
        else v += 0.48 * (1.25 - std::sqrt(d2));
    }
    return Clamp01(v);
}

Rgb SurfaceColour(const PlanetLook& p, const Noise2& clouds, double value, double lon, double lat) {
    Rgb c = Mix(p.surface.At(value), p.tint, p.tintAmount);
    if (p.kind == PlanetKind::Ocean) {
        // Clouds start where the noise passes 0.55 and reach full cover at 0.75.
        const double cloud = Clamp01((clouds.Fbm(lon * 3, lat * 7, 4) - 0.55) * 5);
        c = Mix(c, kWhite, cloud * 0.85);
    }
    return c;
}

// Cairo's ARGB32 pixels hold colour already multiplied by alpha. Light can exceed 1, so the clamp
// comes before the alpha; otherwise a channel could exceed its alpha. With v 0.8, light 1.15 and
// alpha 0.5 the channel is 117 and the alpha byte 128.
std::uint32_t Premultiplied(Rgb c, double light, double alpha) {
    auto channel = [&](double v) { return static_cast<std::uint32_t>(Clamp01(v * light) * alpha * 255 + 0.5); };
    return (static_cast<std::uint32_t>(alpha * 255 + 0.5) << 24) | (channel(c.r) << 16) | (channel(c.g) << 8) | channel(c.b);
}

// The lit sphere, computed per pixel, on a transparent square of side 2 * radius + 2.
Surface RenderDisk(const PlanetLook& p, double radius) {
    const int side = static_cast<int>(std::ceil(radius * 2)) + 2;
    Surface s = NewSurface(side, side);
    // Cairo requires a flush before its pixels are touched directly, and the mark_dirty call below
    // once they have changed.
    cairo_surface_flush(s.get());
    unsigned char* data = cairo_image_surface_get_data(s.get());
    const int stride = cairo_image_surface_get_stride(s.get());
    const Noise2 noise(p.seed), clouds(p.seed ^ 0x5bd1e995u);
    const std::vector<Crater> craters = CratersOf(p);
    // The light comes from the upper left, in front of the disk. The vector is about one unit
    // long, so diffuse stays within about 0 to 1.
    const double lx = -0.6, ly = -0.55, lz = 0.58, ct = std::cos(p.tilt), st = std::sin(p.tilt);
    const double centre = side / 2.0;
    for (int y = 0; y < side; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
        for (int x = 0; x < side; ++x) {
            const double nx = (x + 0.5 - centre) / radius, ny = (y + 0.5 - centre) / radius;
            const double d = std::sqrt(nx * nx + ny * ny);
            // Coverage fades over the last pixel of the radius: half a pixel inside the edge gives
            // 0.5.
            const double alpha = Clamp01((1 - d) * radius);
            if (alpha <= 0) continue;
            const double nz = std::sqrt(std::max(0.0, 1 - d * d));
            const double tx = nx * ct - ny * st, ty = nx * st + ny * ct;
            const double lon = std::atan2(tx, nz), lat = std::asin(std::clamp(ty, -1.0, 1.0));
            const double value = Pattern(p, noise, craters, lon, lat);
            const double diffuse = std::max(0.0, nx * lx + ny * ly + nz * lz);
            double light = 0.1 + 1.05 * diffuse;
            if (p.kind == PlanetKind::Lava && value < 0.14) light = std::max(light, 1.0);  // glowing cracks
            row[x] = Premultiplied(SurfaceColour(p, clouds, value, lon, lat), light, alpha);
        }
    }
    cairo_surface_mark_dirty(s.get());
    return s;
}

void RingHalf(cairo_t* cr, const PlanetLook& p, double cx, double cy, double r, bool front) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, p.tilt);
    // The clip is set after the rotation, so it splits the ring along its own long axis: negative
    // y is the far half, positive y the near one.
    cairo_rectangle(cr, -3 * r, front ? 0 : -3 * r, 6 * r, 3 * r);
    cairo_clip(cr);
    for (int i = 0; i < 4; ++i) {
        Ellipse(cr, 0, 0, r * (1.42 + 0.13 * i), r * (0.3 + 0.035 * i));
        SetRgb(cr, Shade(p.ringColour, (i % 2 ? -0.25 : 0.15)), front ? 0.85 : 0.6);
        cairo_set_line_width(cr, r * (i == 1 ? 0.1 : 0.06));
        cairo_stroke(cr);
    }
    cairo_restore(cr);
}

void Atmosphere(cairo_t* cr, const PlanetLook& p, double cx, double cy, double r) {
    // The gradient is clear out to 0.78 of the radius, so only the outer band of the disk is
    // coloured.
    cairo_pattern_t* rim = cairo_pattern_create_radial(cx, cy, r * 0.78, cx, cy, r);
    cairo_pattern_add_color_stop_rgba(rim, 0, p.atmosphere.r, p.atmosphere.g, p.atmosphere.b, 0);
    cairo_pattern_add_color_stop_rgba(rim, 1, p.atmosphere.r, p.atmosphere.g, p.atmosphere.b, 0.55);
    Circle(cr, cx, cy, r);
    cairo_set_source(cr, rim);
    cairo_fill(cr);
    cairo_pattern_destroy(rim);
}

}  // namespace

void DrawPlanet(cairo_t* cr, int number, int size, bool highlighted) {
    const PlanetLook p = PlanetLookFor(number);
    const double c = size / 2.0;
    const double r = size * (p.ring ? 0.29 : 0.4) * (highlighted ? 0.86 : 1.0);
    // Only the highlighted thumbnail glows; the game can add a halo of its own elsewhere.
    if (highlighted) Glow(cr, c, c, r * 1.6, pal::kCyan, 0.75);
    if (p.ring) RingHalf(cr, p, c, c, r, false);
    Surface disk = RenderDisk(p, r);
    // RenderDisk rounds its side up, so the offset must come from the real width. For size 512 and
    // r 204.8 the side is 412 and the disk is placed at 50.
    const double half = cairo_image_surface_get_width(disk.get()) / 2.0;
    cairo_set_source_surface(cr, disk.get(), c - half, c - half);
    cairo_paint(cr);
    Atmosphere(cr, p, c, c, r);
    if (p.ring) RingHalf(cr, p, c, c, r, true);
    if (highlighted) {
        Circle(cr, c, c, r * (p.ring ? 1.75 : 1.14));
        GlowStroke(cr, kWhite, 14, 0.45);
        Outline(cr, 3.5, kWhite, 0.95);
        cairo_new_path(cr);
    }
}

void AddPlanets(Pictures& out) {
    for (int n = 1; n <= kPlanetCount; ++n) {
        const std::string id = std::to_string(n);
        // The callbacks run after the loop has moved on, so each captures n by value. The size
        // they pass must match the width and height beside it.
        out.push_back({"Planets/planet_" + id + ".png", kPlanetSize, kPlanetSize,
                       [n](cairo_t* cr) { DrawPlanet(cr, n, kPlanetSize, false); }, {}});
        out.push_back({"Planets/planet" + id + "_h.png", kPlanetThumbSize, kPlanetThumbSize,
                       [n](cairo_t* cr) { DrawPlanet(cr, n, kPlanetThumbSize, true); }, {}});
    }
}

}  // namespace artgen
