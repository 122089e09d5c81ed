#pragma once
// Base of everything a canvas draws: a colour, whether it catches the pointer, and Draw.
// A graphic draws its node's rect (or parts of it) through a UiDrawContext, which carries the
// node's map to canvas space and what its ancestors impose (group alpha, grayscale, clip).
#include <optional>

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Canvas.h"

namespace engine::ui {

// What the path from the canvas root down to a node imposes on it.
struct UiNodeState {
    Affine2 toCanvas;             // node local space -> canvas space
    float alpha = 1;              // product of the canvas groups above
    float grayscale = 0;          // strongest grayscale effect above (0..1)
    float blur = 0;               // strongest blur factor above (0..1)
    std::optional<Rect> clip;     // viewport pixels (y down), from rect masks above
    bool blocksRaycasts = true;   // false below a canvas group that lets the pointer through
    bool interactable = true;     // false below a non-interactable canvas group
};

class UiDrawContext {
public:
    UiDrawContext(Renderer& renderer, const CanvasMapping& mapping, const UiNodeState& state)
        : renderer_(renderer), mapping_(mapping), state_(state) {}

    Renderer& renderer() const { return renderer_; }
    const CanvasMapping& mapping() const { return mapping_; }
    const UiNodeState& state() const { return state_; }
    QuadCorners Map(const Rect& local) const { return mapping_.Map(state_.toCanvas, local); }
    Vec2 ToViewport(Vec2 local) const { return mapping_.ToViewport(state_.toCanvas.Apply(local)); }

    // Draws one quad with the node's group alpha, grayscale and blur applied to `tint`.
    void Submit(const Texture* texture, const Rect& source, const QuadCorners& corners, Color tint,
                BlendMode blend = BlendMode::Alpha) const;

private:
    Renderer& renderer_;
    const CanvasMapping& mapping_;
    const UiNodeState& state_;
};

class Graphic : public Component {
public:
    Color color = Color::White();
    bool raycastTarget = true;

    virtual void Draw(UiDrawContext& context) = 0;
    // Whether a point of the node's local space catches the pointer (the rect by default).
    virtual bool HitsLocalPoint(Vec2 local) const;

    // A multiplier set by a Button's state (pressed, disabled); separate from `color` so the
    // game's own colour changes survive it.
    void SetStateTint(Color tint) { stateTint_ = tint; }
    Color StateTint() const { return stateTint_; }
    Color DrawColor() const { return color * stateTint_; }

    std::string TypeName() const override { return "Graphic"; }
    unsigned WalkRoles() const override;

private:
    Color stateTint_ = Color::White();
};

}  // namespace engine::ui
