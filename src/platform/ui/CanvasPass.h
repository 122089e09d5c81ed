#pragma once
// The UI layer of a frame (order kUiOrder, over the world): every active canvas, by sorting
// order then hierarchy order. The viewport size is applied to every canvas and the nodes marked
// for layout are laid out (LayoutMarked); then each canvas's subtree is drawn in hierarchy
// order, last sibling on top.
// A top-level node whose picture covers the whole viewport opaquely (a plain or opaque
// picture at full alpha, upright, unclipped) hides what is under it: the canvases below, the
// nodes before it in its canvas and the world pass are not drawn.
#include <cstddef>
#include <vector>

#include "platform/render/RenderPass.h"

namespace engine {
class GameObject;
}

namespace engine::ui {

class Graphic;

class CanvasPass : public RenderPass {
public:
    int Order() const override { return kUiOrder; }
    void Draw(Engine& engine, Renderer& renderer) override;
    bool HidesBelow(Engine& engine, Renderer& renderer) override;

    // The graphics the last Draw drew, in drawing order (valid until the next Draw; for tests).
    const std::vector<Graphic*>& LastDrawn() const { return drawn_; }

private:
    struct Cover {
        std::size_t canvas = 0;               // index in draw order of the covering canvas
        const GameObject* node = nullptr;     // its covering node; null: nothing covers
    };
    Cover FindCover(Engine& engine, Renderer& renderer) const;
    std::vector<Graphic*> drawn_;
};

}  // namespace engine::ui
