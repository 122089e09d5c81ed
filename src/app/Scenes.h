#pragma once
namespace engine {
class Engine;
}

namespace app {

// Registers every scene the program can load.
void RegisterScenes(engine::Engine& engine);

}  // namespace app
