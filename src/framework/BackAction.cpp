#include "framework/BackAction.h"

namespace nf {

// Pushed when shown, so the newest screen on top answers first.
void BackAction::OnEnable() {
    if (action && id_ == 0) id_ = engine::BackActions::Push(this, action);
}

void BackAction::OnDisable() {
    engine::BackActions::Pop(id_);
    id_ = 0;
}

}  // namespace nf
