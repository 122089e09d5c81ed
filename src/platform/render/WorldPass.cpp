/*
 * Gathers the scene's drawables into one list, sorts it and draws it through the main camera.
 * Collect walks each root depth-first, and stable_sort keeps that sequence among equal orders. The
 * list holds raw pointers, so the drawables must stay alive until Draw ends.
 */
#include "platform/render/WorldPass.h"

#include <algorithm>

#include "platform/Engine.h"
#include "platform/render/Camera.h"

namespace engine {

void WorldPass::Collect(GameObject& object) {
    // Returning here skips the children too, while a disabled component below skips only itself.
    if (!object.activeInHierarchy() || object.transform().IsRect()) return;
    for (const auto& component : object.components()) {
        if (!component->enabled()) continue;
        if (auto* drawable = dynamic_cast<WorldDrawable*>(component.get()))
            items_.push_back({drawable->SortingOrder(), drawable});
    }
    for (const auto& child : object.children()) Collect(*child);
}

void WorldPass::Draw(Engine& engine, Renderer& renderer) {
    // Cleared before the camera check, so LastDrawn is empty when there is no camera.
    items_.clear();
    drawn_.clear();
    Camera* camera = Camera::Main();
    if (!camera) return;
    // Must come before WorldView::For, which reads the viewport size back from the camera.
    camera->SetViewportSize(static_cast<float>(renderer.ViewportWidth()), static_cast<float>(renderer.ViewportHeight()));
    for (GameObject* root : engine.Roots()) Collect(*root);
    std::stable_sort(items_.begin(), items_.end(), [](const Item& a, const Item& b) { return a.order < b.order; });

    WorldView view = WorldView::For(*camera);
    renderer.SetClip(std::nullopt);
    for (const Item& item : items_) {
        item.drawable->DrawWorld(view, renderer);
        drawn_.push_back(item.drawable);
    }
}

}  // namespace engine
