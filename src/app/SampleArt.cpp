/*
 * Builds small pictures by testing pixels against shapes. Circle and Polygon return point-in-shape
 * tests, Paint runs such a test over the whole image and blends the colour in, and the Draw
 * functions stack several Paint calls on one new image. The order of those calls is the layering,
 * so a later shape covers an earlier one. The square pictures give their shapes as fractions of
 * the size, which lets one drawing serve any resolution.
 */
#include "app/SampleArt.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace app {
using engine::Color;
using engine::Image;
using engine::Vec2;

namespace {

// Paints `color` where `inside` holds, with 4x4 supersampled edges, over what is there.
void Paint(Image& img, Color color, const std::function<bool(Vec2)>& inside) {
    for (int y = 0; y < img.height; ++y) {
        for (int x = 0; x < img.width; ++x) {
            int hits = 0;
            // The sample points are the centres of a 4x4 grid inside the pixel, at offsets 0.125,
            // 0.375, 0.625 and 0.875.
            for (int sy = 0; sy < 4; ++sy)
                for (int sx = 0; sx < 4; ++sx)
                    if (inside({x + (sx + 0.5f) / 4, y + (sy + 0.5f) / 4})) ++hits;
            if (!hits) continue;
            // Coverage scales the alpha: 8 hits of 16 with an opaque colour give 0.5.
            float a = color.a * hits / 16.0f;
            std::uint8_t* p = img.Pixel(x, y);
            float da = p[3] / 255.0f;
            // Source-over blending: 0.5 painted over 0.5 gives 0.75.
            float outA = a + da * (1 - a);
            // Pixels hold colour not multiplied by alpha, so both sides are weighted by their
            // alpha and divided by the result. The zero check covers a fully transparent colour on
            // an empty pixel.
            auto mix = [&](float src, std::uint8_t dst) {
                float d = dst / 255.0f;
                float v = outA > 0 ? (src * a + d * da * (1 - a)) / outA : 0;
                return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255 + 0.5f);
            };
            p[0] = mix(color.r, p[0]);
            p[1] = mix(color.g, p[1]);
            p[2] = mix(color.b, p[2]);
            p[3] = static_cast<std::uint8_t>(outA * 255 + 0.5f);
        }
    }
}

std::function<bool(Vec2)> Circle(Vec2 c, float r) {
    return [=](Vec2 p) { return (p - c).Length() <= r; };
}

// Even-odd test: each edge crossed to the right of the point flips the answer, so notched shapes
// such as the ship's hull work and point order may run either way. Horizontal edges fail the first
// comparison, which keeps the division away from zero. An empty list contains nothing.
std::function<bool(Vec2)> Polygon(std::vector<Vec2> pts) {
    return [pts](Vec2 p) {
        bool in = false;
        // Starting j at the last point includes the edge that closes the shape.
        for (std::size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
            if ((pts[i].y > p.y) != (pts[j].y > p.y) &&
                p.x < (pts[j].x - pts[i].x) * (p.y - pts[i].y) / (pts[j].y - pts[i].y) + pts[i].x)
                in = !in;
        }
        return in;
    };
}

std::vector<Vec2> Scaled(std::vector<Vec2> unit, float s) {
    for (auto& v : unit) v = v * s;
    return unit;
}

}  // namespace

std::shared_ptr<Image> DrawShip(int size) {
    auto img = std::make_shared<Image>(size, size);
    float s = static_cast<float>(size);
    Paint(*img, Color::Bytes(40, 90, 170), Polygon(Scaled({{0.5f, 0.05f}, {0.95f, 0.8f}, {0.5f, 0.65f}, {0.05f, 0.8f}}, s)));
    Paint(*img, Color::Bytes(90, 170, 255), Polygon(Scaled({{0.5f, 0.12f}, {0.8f, 0.72f}, {0.5f, 0.6f}, {0.2f, 0.72f}}, s)));
    Paint(*img, Color::Bytes(220, 245, 255), Circle({0.5f * s, 0.42f * s}, 0.09f * s));
    Paint(*img, Color::Bytes(255, 170, 60), Polygon(Scaled({{0.42f, 0.68f}, {0.58f, 0.68f}, {0.5f, 0.95f}}, s)));
    return img;
}

std::shared_ptr<Image> DrawEnemy(int size) {
    auto img = std::make_shared<Image>(size, size);
    float s = static_cast<float>(size);
    Paint(*img, Color::Bytes(150, 30, 60), Polygon(Scaled({{0.5f, 0.95f}, {0.95f, 0.3f}, {0.7f, 0.1f}, {0.3f, 0.1f}, {0.05f, 0.3f}}, s)));
    Paint(*img, Color::Bytes(235, 70, 90), Polygon(Scaled({{0.5f, 0.82f}, {0.8f, 0.34f}, {0.62f, 0.2f}, {0.38f, 0.2f}, {0.2f, 0.34f}}, s)));
    Paint(*img, Color::Bytes(255, 230, 120), Circle({0.5f * s, 0.42f * s}, 0.08f * s));
    return img;
}

std::shared_ptr<Image> DrawCoin(int size) {
    auto img = std::make_shared<Image>(size, size);
    float s = static_cast<float>(size);
    Paint(*img, Color::Bytes(200, 140, 20), Circle({s / 2, s / 2}, 0.47f * s));
    Paint(*img, Color::Bytes(255, 210, 60), Circle({s / 2, s / 2}, 0.38f * s));
    Paint(*img, Color::Bytes(255, 240, 160), Polygon(Scaled({{0.44f, 0.25f}, {0.56f, 0.25f}, {0.56f, 0.75f}, {0.44f, 0.75f}}, s)));
    return img;
}

std::shared_ptr<Image> DrawStar(int size) {
    auto img = std::make_shared<Image>(size, size);
    float s = static_cast<float>(size);
    Paint(*img, Color(1, 1, 1, 0.25f), Circle({s / 2, s / 2}, 0.5f * s));
    Paint(*img, Color(1, 1, 1, 1), Circle({s / 2, s / 2}, 0.22f * s));
    return img;
}

std::shared_ptr<Image> DrawPanel(int width, int height, Color fill, Color border) {
    auto img = std::make_shared<Image>(width, height);
    float w = static_cast<float>(width), h = static_cast<float>(height), r = std::min(w, h) * 0.2f;
    // A point is inside when it lies within r2 of a core rectangle, which rounds the corners.
    auto rounded = [](float w2, float h2, float r2, float inset) {
        return [=](Vec2 p) {
            float x = std::clamp(p.x, r2 + inset, w2 - r2 - inset);
            float y = std::clamp(p.y, r2 + inset, h2 - r2 - inset);
            return (p - Vec2{x, y}).Length() <= r2;
        };
    };
    Paint(*img, border, rounded(w, h, r, 0));
    // Radius and inset change together, so both shapes share corner centres and the border is 4
    // pixels wide all round. For 96x96, r is 19.2 and the fill uses 15.2 + 4 = 19.2. Below 20
    // pixels on the shorter side the radius turns negative and no fill is painted.
    Paint(*img, fill, rounded(w, h, r - 4, 4));
    return img;
}

}  // namespace app
