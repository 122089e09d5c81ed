#pragma once
// The drawing backend. Everything on screen is a textured (or plain) quad; text is rasterized
// to an Image first and drawn as a texture. Coordinates are pixels of the viewport: the 9:16
// area the game draws into (letterboxed inside the window), origin top-left, y down.
#include <cmath>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/Math.h"
#include "platform/render/Image.h"

namespace engine {

// A picture uploaded to one renderer. Only that renderer can draw it.
class Texture {
public:
    virtual ~Texture() = default;
    virtual int Width() const = 0;
    virtual int Height() const = 0;
};

struct QuadCorners {
    Vec2 topLeft, topRight, bottomRight, bottomLeft;  // viewport pixels, y down
};

// How a quad is composed over what is below it.
enum class BlendMode : std::uint8_t {
    Alpha,     // straight-alpha "over" (the default)
    Additive,  // adds colour times alpha (glows, sparks)
    Opaque,    // replaces what is below (opaque pictures at full alpha: no blending cost)
};

// The SDL backends keep one texture per grayscale step; amounts are rounded to these steps.
inline constexpr int kGrayscaleSteps = 8;
// The step a grayscale amount (0 to 1) is drawn at.
inline int GrayscaleStep(float amount) { return static_cast<int>(std::lround(Clamp01(amount) * kGrayscaleSteps)); }

struct DrawOptions {
    Color tint = Color::White();  // multiplies the texture (or is the colour of a plain quad)
    float grayscale = 0;          // 0: as is, 1: fully desaturated (SDL backends: steps of 1/8)
    BlendMode blend = BlendMode::Alpha;
};

// Counters of one renderer, for tests, benchmarks and a debug overlay.
struct RenderStats {
    std::uint64_t frames = 0;        // EndFrame calls
    std::uint64_t quads = 0;         // DrawQuad calls that drew something, since the last BeginFrame
    std::uint64_t culled = 0;        // DrawQuad calls dropped (outside the viewport or clip, or invisible)
    std::uint64_t batches = 0;       // batches (one SDL_RenderGeometry call each on the GL path) since the last BeginFrame
    std::uint64_t textures = 0;      // textures created and still alive
    std::uint64_t uploads = 0;       // pictures sent to the backend (new textures, copies) since the last BeginFrame
    // Pixels the drawn quads cover inside the viewport and clip, since the last BeginFrame: what
    // a frame costs a fill-bound backend. Opaque quads replace, the others read and blend.
    double blendedPixels = 0;
    double opaquePixels = 0;

    void StartFrame() {
        quads = culled = batches = uploads = 0;
        blendedPixels = opaquePixels = 0;
    }
    void CountCover(const QuadCorners& corners, const Rect& bounds, BlendMode blend);
};

// Whether the quad is an axis-aligned rectangle (flipped or not), as unturned pictures are.
inline bool IsUpright(const QuadCorners& q) {
    return q.topLeft.y == q.topRight.y && q.bottomLeft.y == q.bottomRight.y && q.topLeft.x == q.bottomLeft.x &&
           q.topRight.x == q.bottomRight.x;
}

// The area of a quad inside `bounds` (exact for upright quads; a turned quad counts its whole area).
double CoveredArea(const QuadCorners& corners, const Rect& bounds);

class Renderer {
public:
    Renderer();
    virtual ~Renderer() = default;
    // Unique for the whole run, so caches can key on it without fearing a reused address.
    std::uint64_t Id() const { return id_; }

    // Size of the viewport in pixels (the 9:16 area, not the whole window).
    virtual int ViewportWidth() const = 0;
    virtual int ViewportHeight() const = 0;
    // Where the viewport sits inside the output, in output pixels (letterboxing).
    virtual Rect ViewportInOutput() const = 0;

    virtual void BeginFrame(Color clear) = 0;
    virtual void EndFrame() = 0;  // presents (window) or finishes (offscreen)

    virtual std::shared_ptr<Texture> CreateTexture(const Image& image) = 0;
    // Same, for a picture kept alive elsewhere: backends that need the pixels later (the SDL
    // backends build grayscale copies on demand) keep the pointer instead of copying.
    virtual std::shared_ptr<Texture> CreateTextureShared(std::shared_ptr<const Image> image) {
        return image ? CreateTexture(*image) : nullptr;
    }
    // texture null: a plain quad in the tint colour. source: pixels of the texture.
    virtual void DrawQuad(const Texture* texture, const Rect& source, const QuadCorners& corners,
                          const DrawOptions& options) = 0;
    // Restricts drawing to a viewport rectangle (pixels, y down); nullopt: no clip.
    virtual void SetClip(const std::optional<Rect>& clip) = 0;

    // What was drawn last, as a picture (offscreen and window backends; null backend: empty).
    virtual Image ReadPixels() = 0;
    virtual const char* Name() const = 0;

    const RenderStats& Stats() const { return stats_; }

protected:
    RenderStats stats_;

private:
    std::uint64_t id_;
};

}  // namespace engine
