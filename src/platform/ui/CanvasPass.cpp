#include "platform/ui/CanvasPass.h"

#include "platform/Engine.h"
#include "platform/ui/CanvasWalk.h"
#include "platform/ui/LayoutGroup.h"

namespace engine::ui {
namespace {

class DrawVisitor : public CanvasVisitor {
public:
    DrawVisitor(Renderer& renderer, const CanvasMapping& mapping, std::vector<Graphic*>& drawn)
        : renderer_(renderer), mapping_(mapping), drawn_(drawn) {}

    void Visit(Graphic& graphic, const UiNodeState& state) override {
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
    std::optional<Rect> clip_;
};

}  // namespace

void CanvasPass::Draw(Engine& engine, Renderer& renderer) {
    drawn_.clear();
    float width = static_cast<float>(renderer.ViewportWidth());
    float height = static_cast<float>(renderer.ViewportHeight());
    const std::vector<Canvas*>& canvases = Canvas::ActiveInDrawOrder(engine);
    for (Canvas* canvas : canvases) canvas->SetViewportSize(width, height);
    LayoutMarked(engine);
    for (Canvas* canvas : canvases) {
        CanvasMapping mapping = canvas->Mapping();
        DrawVisitor visitor(renderer, mapping, drawn_);
        WalkCanvas(*canvas, visitor);
        renderer.SetClip(std::nullopt);
    }
}

}  // namespace engine::ui
