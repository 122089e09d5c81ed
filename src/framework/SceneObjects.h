#pragma once
// Scene-object helpers of GameUtils that need the engine.
#include <string>
#include <vector>

#include "platform/GameObject.h"

namespace nf::GameUtils {

// Hides every child of `container` at once and schedules it for destruction, last child
// first; they stay children until the end of the frame, but a list refilled in this frame
// neither lays out nor draws the old entries.
void RemoveChildren(engine::GameObject& container);

// Every scene object of the current engine named exactly `name`, active or not, in hierarchy
// order (the active scene's objects, then those kept across scene loads).
std::vector<engine::GameObject*> FindObjects(const std::string& name);
// The first of FindObjects(name), or null.
engine::GameObject* FindObject(const std::string& name);

}  // namespace nf::GameUtils
