/*
 * Draws the canvases from back to front, leaving out what an opaque picture filling the viewport
 * hides. Drawing first sizes every canvas and runs the marked layouts, because the search for such
 * a cover reads both. Canvases behind the cover are then skipped, and its own canvas is walked
 * with drawing held back until the cover is reached. HidesBelow runs the same search without the
 * layout step.
 */
#include "platform/ui/CanvasPass.h"

#include <algorithm>

#include "platform/Engine.h"
#include "platform/ui/CanvasWalk.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/render/Sprite.h"

namespace engine::ui {
namespace {

class DrawVisitor : public CanvasVisitor {
public:
    DrawVisitor(Renderer& renderer, const CanvasMapping& mapping, std::vector<Graphic*>& drawn, const GameObject* cover)
        : renderer_(renderer), mapping_(mapping), drawn_(drawn), cover_(cover) {}

    void Visit(Graphic& graphic, const UiNodeState& state) override {
        // Nothing is drawn until the walk reaches a graphic on the cover's node; clearing the
        // pointer then lets that graphic and all later ones through.
        if (cover_) {
            if (&graphic.gameObject() != cover_) return;  // under the cover
            cover_ = nullptr;
        }
        // Sent only on a change. A new visitor starts with no clip, which is why Draw clears the
        // renderer's clip after each canvas.
        if (state.clip != clip_) {
            clip_ = state.clip;
            renderer_.SetClip(clip_);
        }
        UiDrawContext context(renderer_, mapping_, state);
        graphic.Draw(context);
        drawn_.push_back(&graphic);
    }

private:
    Renderer& renderer_;
    const CanvasMapping& mapping_;
    std::vector<Graphic*>& drawn_;
    const GameObject* cover_;
    std::optional<Rect> clip_;
};

// Whether the node's own picture hides everything drawn before it.
bool CoversViewport(const GameObject& node, const Canvas& canvas, const CanvasMapping& mapping, float width, float height) {
    if (!node.activeInHierarchy()) return false;
    const auto* image = node.GetComponent<Image>();
    if (!image || !image->enabled() || image->type != ImageType::Simple || image->DrawColor().a < 1) return false;
    if (image->sprite && !image->sprite->IsOpaque()) return false;
    const UiNodeState state = StateOf(node, canvas);
    if (state.alpha < 1 || state.clip) return false;
    const QuadCorners q = mapping.Map(state.toCanvas, image->DrawnRect());
    // The extents below prove coverage only for an upright quad: a rotated one can reach past
    // every edge and still leave viewport corners bare.
    if (!IsUpright(q)) return false;
    // Min and max let a mirrored picture pass too. At width 1080, a span of -10 to 1090 covers, 1
    // to 1080 does not.
    return std::min(q.topLeft.x, q.topRight.x) <= 0 && std::max(q.topLeft.x, q.topRight.x) >= width &&
           std::min(q.topLeft.y, q.bottomLeft.y) <= 0 && std::max(q.topLeft.y, q.bottomLeft.y) >= height;
}

}  // namespace

CanvasPass::Cover CanvasPass::FindCover(Engine& engine, Renderer& renderer) const {
    const float width = static_cast<float>(renderer.ViewportWidth());
    const float height = static_cast<float>(renderer.ViewportHeight());
    const std::vector<Canvas*>& canvases = Canvas::ActiveInDrawOrder(engine);
    // Searches from the front, so the first hit is the topmost cover and hides the most. Only
    // direct children of a canvas root are tried.
    for (std::size_t i = canvases.size(); i-- > 0;) {
        Canvas& canvas = *canvases[i];
        // Repeated here because HidesBelow arrives without Draw having set the size.
        canvas.SetViewportSize(width, height);
        const CanvasMapping mapping = canvas.Mapping();
        const auto& children = canvas.gameObject().children();
        for (auto child = children.rbegin(); child != children.rend(); ++child)
            if (CoversViewport(**child, canvas, mapping, width, height)) return {i, child->get()};
    }
    return {};
}

bool CanvasPass::HidesBelow(Engine& engine, Renderer& renderer) { return FindCover(engine, renderer).node != nullptr; }

void CanvasPass::Draw(Engine& engine, Renderer& renderer) {
    drawn_.clear();
    float width = static_cast<float>(renderer.ViewportWidth());
    float height = static_cast<float>(renderer.ViewportHeight());
    const std::vector<Canvas*>& canvases = Canvas::ActiveInDrawOrder(engine);
    for (Canvas* canvas : canvases) canvas->SetViewportSize(width, height);
    LayoutMarked(engine);  // hidden canvases too: hit tests read their layout
    const Cover cover = FindCover(engine, renderer);
    for (std::size_t i = 0; i < canvases.size(); ++i) {
        Canvas* canvas = canvases[i];
        if (cover.node && i < cover.canvas) continue;
        CanvasMapping mapping = canvas->Mapping();
        // Canvases in front of the cover get null and draw in full.
        DrawVisitor visitor(renderer, mapping, drawn_, i == cover.canvas ? cover.node : nullptr);
        WalkCanvas(*canvas, visitor);
        renderer.SetClip(std::nullopt);
    }
}

}  // namespace engine::ui
