#include "platform/ui/Graphic.h"

#include "platform/GameObject.h"

namespace engine::ui {
namespace {

// Blur is approximated: the quad is drawn fainter, with four faint copies offset diagonally by
// up to kBlurUnits canvas units (at full blur factor). Cheap, batchable, reads as "out of focus".
constexpr float kBlurUnits = 6.0f;

// The backend greys the texture; the tint (a text run's colour, a plain quad's colour) is
// greyed here, so tinted white pictures turn grey too.
Color Desaturate(Color c, float amount) {
    float luma = 0.299f * c.r + 0.587f * c.g + 0.114f * c.b;
    return {Lerp(c.r, luma, amount), Lerp(c.g, luma, amount), Lerp(c.b, luma, amount), c.a};
}

QuadCorners Offset(const QuadCorners& q, Vec2 d) {
    return {q.topLeft + d, q.topRight + d, q.bottomRight + d, q.bottomLeft + d};
}

}  // namespace

void UiDrawContext::Submit(const Texture* texture, const Rect& source, const QuadCorners& corners, Color tint,
                           BlendMode blend) const {
    DrawOptions options;
    options.tint = state_.grayscale > 0 ? Desaturate(tint, Clamp01(state_.grayscale)) : tint;
    options.tint.a *= state_.alpha;
    options.grayscale = state_.grayscale;
    options.blend = blend;
    if (options.tint.a <= 0) return;
    float blur = Clamp01(state_.blur);
    if (blur <= 0) {
        renderer_.DrawQuad(texture, source, corners, options);
        return;
    }
    float baseAlpha = options.tint.a;
    options.tint.a = baseAlpha * (1.0f - 0.5f * blur);
    renderer_.DrawQuad(texture, source, corners, options);
    options.tint.a = baseAlpha * 0.25f * blur;
    float r = kBlurUnits * blur * mapping_.scale;
    for (Vec2 d : {Vec2{-r, -r}, Vec2{r, -r}, Vec2{r, r}, Vec2{-r, r}})
        renderer_.DrawQuad(texture, source, Offset(corners, d), options);
}

bool Graphic::HitsLocalPoint(Vec2 local) const { return transform().rect().Contains(local); }

}  // namespace engine::ui
