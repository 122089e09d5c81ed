#pragma once
// The popups of the game screen and the reward popover, registered with the panels by name.
#include "platform/Engine.h"
#include "platform/GameObject.h"

namespace nf {
class Gameplay;
}

namespace nf::sapce {

void BuildPopups(engine::Engine& e, engine::GameObject* root, Gameplay& g);

}  // namespace nf::sapce
