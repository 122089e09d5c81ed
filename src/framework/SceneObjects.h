#pragma once
// Scene-object helpers of GameUtils that need the engine.
#include "platform/GameObject.h"

namespace nf::GameUtils {

// Schedules every child of `container` for destruction, last child first; they stay children
// until the end of the frame.
void RemoveChildren(engine::GameObject& container);

}  // namespace nf::GameUtils
