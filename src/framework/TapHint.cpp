/*
 * Toggle starts or cancels a countdown in left_; Update runs it down by frame time and hides the
 * hint when it ends.
 */
#include "framework/TapHint.h"

#include "platform/Engine.h"
#include "platform/GameObject.h"

namespace nf {

bool TapHint::Showing() const { return hint && hint->activeSelf(); }

void TapHint::Toggle() {
    if (!hint) return;
    const bool show = !hint->activeSelf();
    hint->SetActive(show);
    left_ = show ? seconds : 0;
}

void TapHint::Update() {
    // Zero means no countdown is running, so a hint made active by other code is left alone.
    if (left_ <= 0 || !hint) return;
    left_ -= static_cast<float>(engine().Time().deltaTime);
    if (left_ <= 0) hint->SetActive(false);
}

}  // namespace nf
