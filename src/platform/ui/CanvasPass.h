#pragma once
// The UI layer of a frame (order kUiOrder, over the world): every active canvas, by sorting
// order then hierarchy order. Per canvas: the viewport size is applied, layouts run (parents
// before children), then the subtree is drawn in hierarchy order, last sibling on top.
#include <vector>

#include "platform/render/RenderPass.h"

namespace engine::ui {

class Graphic;

class CanvasPass : public RenderPass {
public:
    int Order() const override { return kUiOrder; }
    void Draw(Engine& engine, Renderer& renderer) override;

    // The graphics the last Draw drew, in drawing order (valid until the next Draw; for tests).
    const std::vector<Graphic*>& LastDrawn() const { return drawn_; }

private:
    std::vector<Graphic*> drawn_;
};

}  // namespace engine::ui
