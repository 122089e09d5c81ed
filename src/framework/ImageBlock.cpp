/*
 * Collects the views of a subtree once and gives them one shared opacity. SetVisibility only
 * changes the target unless forced, and FixedUpdate moves alpha towards it and writes it to the
 * views.
 */
#include "framework/ImageBlock.h"

#include <algorithm>

#include "platform/Engine.h"
#include "platform/GameObject.h"

namespace nf {
namespace {

template <class View>
std::vector<engine::Ref<View>> CollectBelow(const engine::GameObject& root) {
    std::vector<engine::Ref<View>> found;
    for (View* view : root.GetComponentsInChildren<View>(true)) found.emplace_back(view);
    return found;
}

template <class View>
void SetOpacity(const std::vector<engine::Ref<View>>& views, float alpha) {
    for (const auto& view : views)
        if (view) view->color.a = alpha;
}

}  // namespace

void ImageBlock::Awake() {
    images = CollectBelow<engine::ui::Image>(gameObject());
    textes = CollectBelow<engine::ui::RichText>(gameObject());
    alpha = 0;
    visible = false;
}

void ImageBlock::SetVisibility(bool isVisible, bool force) {
    visible = isVisible;
    if (!force) return;
    alpha = visible ? 1.0f : 0.0f;
    ApplyAlpha();
}

void ImageBlock::FixedUpdate() {
    if (images.empty() && textes.empty()) return;
    const float step = static_cast<float>(engine().Time().deltaTime) * kFadeRate;
    // Each step covers a share of what remains, so the fade slows near its end: with deltaTime
    // 0.02 the step is 0.1 and alpha goes 0, 0.1, 0.19. The clamp stops a deltaTime above 0.2 from
    // overshooting the target.
    alpha = engine::Lerp(alpha, visible ? 1.0f : 0.0f, std::clamp(step, 0.0f, 1.0f));
    ApplyAlpha();
}

void ImageBlock::ApplyAlpha() {
    SetOpacity(images, alpha);
    SetOpacity(textes, alpha);
}

}  // namespace nf
