#pragma once
// A picture (or a plain colour, without a sprite) filling the node's rect. Filled images show
// only a share of the picture: cut horizontally, vertically, or as a clock hand sweeping 360°.
#include <memory>

#include "platform/render/Sprite.h"
#include "platform/ui/Graphic.h"

namespace engine::ui {

enum class ImageType { Simple, Filled };
enum class FillMethod { Horizontal, Vertical, Radial360 };

// Where a fill starts. Horizontal: Left, Right; vertical: Bottom, Top; radial: the direction
// of the start ray (Bottom, Right, Top, Left).
enum class FillOrigin { Bottom = 0, Right = 1, Top = 2, Left = 3 };

class Image : public Graphic {
public:
    Image() = default;
    explicit Image(std::shared_ptr<Sprite> s) : sprite(std::move(s)) {}

    std::shared_ptr<Sprite> sprite;  // null: a plain quad in `color`
    bool preserveAspect = false;     // fit the sprite inside the rect, centred, without distortion
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    FillOrigin fillOrigin = FillOrigin::Left;
    bool fillClockwise = true;  // radial
    float fillAmount = 1;       // 0..1 (NaN counts as 0)

    // Sizes the node to the sprite's pixel size.
    void SetNativeSize();
    // The rectangle drawn, in local space: the rect, or the fitted one with preserveAspect.
    Rect DrawnRect() const;
    float ClampedFill() const;

    void Draw(UiDrawContext& context) override;
    std::string TypeName() const override { return "Image"; }

private:
    void DrawLinearFill(UiDrawContext& context, const Rect& rect);
    void DrawRadialFill(UiDrawContext& context, const Rect& rect);
    // The sprite with the pixels outside the radial fill cleared (cached by fill step).
    const Sprite* RadialMasked();

    std::shared_ptr<Sprite> masked_;
    std::shared_ptr<Sprite> maskedFrom_;  // held, so a new sprite never reuses its address
    int maskedKey_ = -1;
};

}  // namespace engine::ui
