#include "platform/ui/Raycast.h"

#include "platform/Transform.h"
#include "platform/ui/CanvasWalk.h"

#include <cmath>

namespace engine::ui {
namespace {

class HitVisitor : public CanvasVisitor {
public:
    HitVisitor(const CanvasMapping& mapping, Vec2 screen)
        : canvasPoint_(mapping.FromScreen(screen)), pixel_(mapping.ToViewport(canvasPoint_)) {}

    void Visit(Graphic& graphic, const UiNodeState& state) override {
        if (!graphic.raycastTarget || !state.blocksRaycasts) return;
        if (state.clip && !state.clip->Contains(pixel_)) return;
        const Affine2& m = state.toCanvas;
        if (std::fabs(m.a * m.d - m.b * m.c) < 1e-12f) return;  // scaled to nothing: covers no point
        if (graphic.HitsLocalPoint(state.toCanvas.Inverse().Apply(canvasPoint_))) hit = &graphic;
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
        WalkCanvas(**it, visitor);
        if (visitor.hit) return {visitor.hit, *it};
    }
    return {};
}

}  // namespace engine::ui
