/*
 * Draws a picture or a plain colour in the node's rect, whole or cut to a fill amount. Draw
 * chooses the path: a simple image is one quad, a linear fill shortens the quad and its source
 * region by the same share, and a radial fill uses a masked copy of the sprite or, without a
 * sprite, a fan of triangles. Both radial forms measure angles in the same normalized space, so
 * their shapes agree to within one fill step. The masked copy is kept until the sprite, origin,
 * direction or step changes.
 */
#include "platform/ui/Image.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/GameObject.h"

namespace engine::ui {
namespace {

constexpr float kPi = 3.14159265358979f;
constexpr int kRadialSteps = 1000;  // the masked picture is rebuilt when the fill crosses a step

// Degrees run counter-clockwise from the right with y up, as atan2 gives them in RadialMasked.
float OriginDegrees(FillOrigin origin) {
    switch (origin) {
        case FillOrigin::Bottom: return -90;
        case FillOrigin::Right: return 0;
        case FillOrigin::Top: return 90;
        case FillOrigin::Left: return 180;
    }
    return -90;
}

// How far (degrees, 0..360) the sweep from `start` has to turn to reach `degrees`.
float SweepTo(float degrees, float start, bool clockwise) {
    float d = clockwise ? start - degrees : degrees - start;
    // fmod keeps the sign, so a negative rest is moved up one turn. From -90 to 45 clockwise gives
    // -135, hence 225; counter-clockwise it is 135.
    d = std::fmod(d, 360.0f);
    return d < 0 ? d + 360.0f : d;
}

// Angles are measured in the rect's normalized space (corners at the diagonals), so the sweep
// looks the same on any aspect ratio.
Vec2 BoundaryPoint(const Rect& r, float degrees) {
    float rad = degrees * kPi / 180.0f;
    Vec2 d{std::cos(rad), std::sin(rad)};
    // Stretches the direction until its longer part is 1, which lands on the edge of the square
    // from -1 to 1. At 45 degrees both parts are about 0.707, t is about 1.414 and the point is
    // the corner (1, 1).
    float t = 1.0f / std::max(std::fabs(d.x), std::fabs(d.y));
    Vec2 c = r.center();
    return {c.x + d.x * t * r.width / 2, c.y + d.y * t * r.height / 2};
}

}  // namespace

float Image::ClampedFill() const { return std::isnan(fillAmount) ? 0.0f : Clamp01(fillAmount); }

void Image::SetNativeSize() {
    if (!sprite) return;
    transform().SetSize({sprite->Region().width, sprite->Region().height});
}

Rect Image::DrawnRect() const {
    Rect r = transform().rect();
    // The height checks also keep the two divisions below from dividing by zero.
    if (!preserveAspect || !sprite || sprite->Region().height <= 0 || r.height <= 0) return r;
    float spriteAspect = sprite->Region().width / sprite->Region().height;
    // A picture wider in shape than the rect keeps the full width: 200x100 in a 100x100 rect has
    // aspect 2 against 1, so it is drawn 50 high, 25 above the bottom edge.
    if (spriteAspect > r.width / r.height) {
        float h = r.width / spriteAspect;
        return {r.x, r.y + (r.height - h) / 2, r.width, h};
    }
    float w = r.height * spriteAspect;
    return {r.x + (r.width - w) / 2, r.y, w, r.height};
}

void Image::Draw(UiDrawContext& context) {
    Rect rect = DrawnRect();
    if (type == ImageType::Filled && fillMethod == FillMethod::Radial360) {
        DrawRadialFill(context, rect);
        return;
    }
    if (type == ImageType::Filled) {
        DrawLinearFill(context, rect);
        return;
    }
    const Texture* texture = sprite ? sprite->TextureFor(context.renderer()) : nullptr;
    // A null texture means a plain quad to Submit, so a sprite without a texture has to stop here
    // or it would show as a block of colour.
    if (sprite && !texture) return;
    context.Submit(texture, sprite ? sprite->Region() : Rect{}, context.Map(rect), DrawColor());
}

void Image::DrawLinearFill(UiDrawContext& context, const Rect& rect) {
    float f = ClampedFill();
    if (f <= 0) return;
    Rect local = rect;
    Rect source = sprite ? sprite->Region() : Rect{};
    if (fillMethod == FillMethod::Horizontal) {
        // Origins other than Right fill from the left.
        bool fromRight = fillOrigin == FillOrigin::Right;
        local.width *= f;
        if (fromRight) local.x = rect.xMax() - local.width;
        float sw = source.width * f;
        if (fromRight) source.x = source.xMax() - sw;
        source.width = sw;
    } else {
        // Origins other than Top fill from the bottom, including the default Left.
        bool fromTop = fillOrigin == FillOrigin::Top;
        local.height *= f;
        if (fromTop) local.y = rect.yMax() - local.height;
        float sh = source.height * f;
        if (!fromTop) source.y = source.yMax() - sh;  // pictures run top to bottom
        source.height = sh;
    }
    const Texture* texture = sprite ? sprite->TextureFor(context.renderer()) : nullptr;
    if (sprite && !texture) return;
    context.Submit(texture, source, context.Map(local), DrawColor());
}

void Image::DrawRadialFill(UiDrawContext& context, const Rect& rect) {
    float f = ClampedFill();
    if (f <= 0) return;
    if (sprite) {
        // A full fill needs no mask and draws the sprite itself.
        const Sprite* drawn = f >= 1 ? sprite.get() : RadialMasked();
        const Texture* texture = drawn ? drawn->TextureFor(context.renderer()) : nullptr;
        if (texture) context.Submit(texture, drawn->Region(), context.Map(rect), DrawColor());
        return;
    }
    // A plain colour: a fan of triangles (quads with two equal corners) from the centre.
    float start = OriginDegrees(fillOrigin);
    float sweep = 360.0f * f;
    float sign = fillClockwise ? -1.0f : 1.0f;
    std::vector<float> angles{start};
    // The fan's outer edges are straight, so each corner of the rect inside the sweep needs a
    // point of its own or it would be cut off. Half a fill clockwise from Bottom sweeps 180
    // degrees and passes the corners at 225 and 135, after turns of 45 and 135.
    for (float corner : {45.0f, 135.0f, 225.0f, 315.0f}) {
        float at = SweepTo(corner, start, fillClockwise);
        if (at > 0 && at < sweep) angles.push_back(start + sign * at);
    }
    angles.push_back(start + sign * sweep);
    // The corners were added in a fixed order, not in sweep order. The two ends stay out of the
    // sort: at a full fill the last angle has a turn of 0 and would move to the front.
    std::sort(angles.begin() + 1, angles.end() - 1,
              [&](float a, float b) { return SweepTo(a, start, fillClockwise) < SweepTo(b, start, fillClockwise); });
    Vec2 centre = context.ToViewport(rect.center());
    for (std::size_t i = 0; i + 1 < angles.size(); ++i) {
        Vec2 a = context.ToViewport(BoundaryPoint(rect, angles[i]));
        Vec2 b = context.ToViewport(BoundaryPoint(rect, angles[i + 1]));
        context.Submit(nullptr, {}, {centre, a, b, b}, DrawColor());
    }
}

const Sprite* Image::RadialMasked() {
    // A tiny fill can round to step 0, which leaves no pixel inside the sweep; 0.0004 does.
    int step = static_cast<int>(std::lround(ClampedFill() * kRadialSteps));
    // Packs step, origin (0 to 3) and direction into one number without overlap: step 250 from
    // Left, clockwise, is (1000 + 3) * 2 + 1 = 2007. It is never negative, so the initial -1
    // matches nothing.
    int key = (step * 4 + static_cast<int>(fillOrigin)) * 2 + (fillClockwise ? 1 : 0);
    if (masked_ && maskedFrom_ == sprite && maskedKey_ == key) return masked_.get();
    const Rect& region = sprite->Region();
    const engine::Image& picture = sprite->Picture();
    int w = static_cast<int>(region.width), h = static_cast<int>(region.height);
    int x0 = static_cast<int>(region.x), y0 = static_cast<int>(region.y);
    // A region that is empty or reaches outside the picture gives no mask, and nothing is drawn
    // for it.
    if (w <= 0 || h <= 0 || x0 < 0 || y0 < 0 || x0 + w > picture.width || y0 + h > picture.height) return nullptr;
    auto out = std::make_shared<engine::Image>(w, h);
    float start = OriginDegrees(fillOrigin);
    float sweep = 360.0f * static_cast<float>(step) / kRadialSteps;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Normalized, y up, centred: the same space as the plain-colour fan.
            float nx = (static_cast<float>(x) + 0.5f) / static_cast<float>(w) * 2 - 1;
            float ny = 1 - (static_cast<float>(y) + 0.5f) / static_cast<float>(h) * 2;
            float degrees = std::atan2(ny, nx) * 180.0f / kPi;
            if (SweepTo(degrees, start, fillClockwise) >= sweep) continue;
            const std::uint8_t* src = picture.Pixel(x0 + x, y0 + y);
            std::uint8_t* dst = out->Pixel(x, y);
            for (int k = 0; k < 4; ++k) dst[k] = src[k];
        }
    masked_ = Sprite::FromImage(sprite->Name() + "#radial", out);
    maskedFrom_ = sprite;
    maskedKey_ = key;
    return masked_.get();
}

}  // namespace engine::ui
