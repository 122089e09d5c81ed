/*
 * Flattens a stack of sprites into one picture. For each target pixel, ComposeImage samples the
 * layers bottom to top and accumulates them in premultiplied form, then converts back to the
 * straight alpha that Image stores. ComposeSprite takes its measures from the first non-null layer
 * and wraps the same work in a function to be run later.
 */
#include "platform/render/Compose.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace engine {
namespace {

using Rgba = std::array<float, 4>;  // straight alpha, 0..255

Rgba Texel(const Image& picture, int x, int y) {
    // Bilinear sampling asks for neighbours one step outside the picture, such as column -1; they
    // repeat the edge pixel.
    x = std::clamp(x, 0, picture.width - 1);
    y = std::clamp(y, 0, picture.height - 1);
    const std::uint8_t* p = picture.Pixel(x, y);
    return {float(p[0]), float(p[1]), float(p[2]), float(p[3])};
}

// The layer's region sampled at the centre of target pixel (x, y) of a width x height picture.
Rgba Sample(const Sprite& sprite, int x, int y, int width, int height) {
    const Image& picture = sprite.Picture();
    const Rect& region = sprite.Region();
    // At equal size the pixels are copied one to one, without filtering.
    if (std::lround(region.width) == width && std::lround(region.height) == height)
        return Texel(picture, static_cast<int>(region.x) + x, static_cast<int>(region.y) + y);
    // Pixel centres lie at half steps. Stretching a region 2 wide from x = 0 to 4, target pixel 0
    // gives u = -0.25: floor makes that column -1 with fu = 0.75, where a plain cast would round
    // towards zero.
    const float u = region.x + (static_cast<float>(x) + 0.5f) * region.width / static_cast<float>(width) - 0.5f;
    const float v = region.y + (static_cast<float>(y) + 0.5f) * region.height / static_cast<float>(height) - 0.5f;
    const int u0 = static_cast<int>(std::floor(u)), v0 = static_cast<int>(std::floor(v));
    const float fu = u - static_cast<float>(u0), fv = v - static_cast<float>(v0);
    const Rgba a = Texel(picture, u0, v0), b = Texel(picture, u0 + 1, v0);
    const Rgba c = Texel(picture, u0, v0 + 1), d = Texel(picture, u0 + 1, v0 + 1);
    Rgba out{};
    for (std::size_t k = 0; k < 4; ++k)
        out[k] = (a[k] * (1 - fu) + b[k] * fu) * (1 - fv) + (c[k] * (1 - fu) + d[k] * fu) * fv;
    return out;
}

// Clamping before the rounding half is added keeps the largest value at 255.5, which still
// truncates to 255.
std::uint8_t Byte(float v) { return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 255.0f) + 0.5f); }

}  // namespace

Image ComposeImage(int width, int height, const std::vector<ComposeLayer>& layers) {
    Image out(std::max(width, 1), std::max(height, 1));
    for (int y = 0; y < out.height; ++y)
        for (int x = 0; x < out.width; ++x) {
            float r = 0, g = 0, b = 0, a = 0;  // premultiplied, alpha 0..1
            for (const ComposeLayer& layer : layers) {
                if (!layer.sprite) continue;
                const Rgba s = Sample(*layer.sprite, x, y, out.width, out.height);
                const float sa = Clamp01(s[3] / 255.0f * layer.alpha);
                // An opaque layer of red 255 under a black one with sa = 0.5 leaves r = 127.5 and
                // a = 1.
                r = s[0] * sa + r * (1 - sa);
                g = s[1] * sa + g * (1 - sa);
                b = s[2] * sa + b * (1 - sa);
                a = sa + a * (1 - sa);
            }
            std::uint8_t* p = out.Pixel(x, y);
            // Dividing by alpha restores straight colour. Where nothing was drawn the division
            // would be 0 / 0, so the zeros from the Image constructor stay.
            if (a > 0) {
                p[0] = Byte(r / a);
                p[1] = Byte(g / a);
                p[2] = Byte(b / a);
            }
            p[3] = Byte(a * 255);
        }
    return out;
}

std::shared_ptr<Sprite> ComposeSprite(std::string name, std::vector<ComposeLayer> layers) {
    auto first = std::find_if(layers.begin(), layers.end(), [](const ComposeLayer& l) { return l.sprite != nullptr; });
    if (first == layers.end()) return nullptr;
    const Sprite& base = *first->sprite;
    const int width = std::max(1, static_cast<int>(std::lround(base.Region().width)));
    const int height = std::max(1, static_cast<int>(std::lround(base.Region().height)));
    const Vec2 pivot = base.Pivot();
    const float ppu = base.PixelsPerUnit();
    // The function owns the layer list, and through its shared pointers keeps the sprites alive
    // until the picture is composed.
    return Sprite::Deferred(std::move(name), width, height, [width, height, layers = std::move(layers)] {
        return std::make_shared<const Image>(ComposeImage(width, height, layers));
    }, ppu, pivot);
}

}  // namespace engine
