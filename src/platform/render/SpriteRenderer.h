#pragma once
// Draws a sprite at its object's world transform (position, rotation and scale of the object
// and all its parents), through the main camera, in the world pass.
#include <memory>
#include <optional>

#include "platform/Component.h"
#include "platform/render/Sprite.h"
#include "platform/render/WorldDrawable.h"

namespace engine {

class SpriteRenderer : public Component, public WorldDrawable {
public:
    SpriteRenderer() = default;
    explicit SpriteRenderer(std::shared_ptr<Sprite> s) : sprite(std::move(s)) {}

    std::shared_ptr<Sprite> sprite;   // null: draws nothing
    Color color = Color::White();     // tint
    int sortingOrder = 0;             // higher draws on top
    bool flipX = false;
    bool flipY = false;
    bool visible = true;              // hides without disabling the component
    std::optional<Vec2> size;         // world units; none: the sprite's own size
    float grayscale = 0;              // 0..1
    BlendMode blend = BlendMode::Alpha;

    // The drawn rectangle in the object's local space (pivot at the origin), before flips.
    Rect LocalRect() const;
    // Axis-aligned bounds of the drawn rectangle in world space (for picking and culling).
    Rect WorldBounds() const;

    int SortingOrder() const override { return sortingOrder; }
    void DrawWorld(const WorldView& view, Renderer& renderer) override;
    std::string TypeName() const override { return "SpriteRenderer"; }
};

}  // namespace engine
