#include "platform/ui/Raycast.h"

#include "platform/Transform.h"
#include "platform/ui/CanvasWalk.h"

#include <cmath>

namespace engine::ui {
namespace {

// From the top down, so the first graphic that holds the point is the one drawn on top.
class HitVisitor : public TopDownVisitor {
public:
    HitVisitor(const CanvasMapping& mapping, Vec2 screen)
        : canvasPoint_(mapping.FromScreen(screen)), pixel_(mapping.ToViewport(canvasPoint_)) {}

    // Below a group that lets the pointer through nothing blocks it, and nothing below a mask
    // that cuts the point away shows there.
    bool RulesOut(const UiNodeState& state) const override {
        return !state.blocksRaycasts || (state.clip && !state.clip->Contains(pixel_));
    }

    bool Visit(Graphic& graphic, const UiNodeState& state) override {
        if (!graphic.raycastTarget) return false;
        if (state.clip && !state.clip->Contains(pixel_)) return false;
        const Affine2& m = state.toCanvas;
        if (std::fabs(m.a * m.d - m.b * m.c) < 1e-12f) return false;  // scaled to nothing: covers no point
        if (!graphic.HitsLocalPoint(state.toCanvas.Inverse().Apply(canvasPoint_))) return false;
        hit = &graphic;
        return true;
    }

    Graphic* hit = nullptr;

private:
    Vec2 canvasPoint_;
    Vec2 pixel_;  // viewport pixels, y down, as the clip rectangles are
};

}  // namespace

UiHit RaycastUi(const Engine& engine, Vec2 screen) {
    const std::vector<Canvas*>& canvases = Canvas::ActiveInDrawOrder(engine);
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
        HitVisitor visitor((*it)->Mapping(), screen);
        WalkCanvasFromTop(**it, visitor);
        if (visitor.hit) return {visitor.hit, *it};
    }
    return {};
}

}  // namespace engine::ui
