#pragma once
// The world layer of a frame: every enabled WorldDrawable (SpriteRenderer, particles...) on an
// active object, through Camera::Main(), ordered by sorting order, then hierarchy order
// (roots in Engine::Roots() order, depth-first, components in their order on the object).
// UI subtrees (objects with a rect transform) are skipped: their canvas draws them.
// The camera's viewport size is set from the renderer each frame. No camera: nothing drawn.
#include <vector>

#include "platform/render/RenderPass.h"
#include "platform/render/WorldDrawable.h"

namespace engine {

class GameObject;

class WorldPass : public RenderPass {
public:
    int Order() const override { return kWorldOrder; }
    void Draw(Engine& engine, Renderer& renderer) override;

    // What the last Draw drew, in drawing order (valid until the next Draw; for tests).
    const std::vector<WorldDrawable*>& LastDrawn() const { return drawn_; }

private:
    struct Item {
        int order;
        WorldDrawable* drawable;
    };
    void Collect(GameObject& object);
    std::vector<Item> items_;
    std::vector<WorldDrawable*> drawn_;
};

}  // namespace engine
