#pragma once
// The views around the play field that follow the world: bonus buttons, boss marks, the map,
// and the level-up and new-planet splashes.
#include "platform/Engine.h"
#include "platform/GameObject.h"

namespace nf {
class Gameplay;
}

namespace nf::sapce {

void BuildWorldViews(engine::Engine& e, engine::GameObject* root, Gameplay& g);

}  // namespace nf::sapce
