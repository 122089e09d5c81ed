/*
 * Collects the grayscale effects of the subtree in Awake and then drives them all with one switch;
 * effects added later are not reached until Awake runs again.
 */
#include "framework/Grayscalable.h"

#include "platform/GameObject.h"

namespace nf {

void Grayscalable::Awake() {
    images.clear();
    for (engine::ui::Grayscale* effect : gameObject().GetComponentsInChildren<engine::ui::Grayscale>(true)) {
        effect->effectFactor = 0;
        images.emplace_back(effect);
    }
}

void Grayscalable::SetGrayscale(bool value) {
    grayscale_ = value;
    const float factor = value ? 1.0f : 0.0f;
    for (const auto& effect : images) {
        if (!effect) continue;
        effect->effectFactor = factor;
        effect->blurFactor = factor;
    }
}

}  // namespace nf
