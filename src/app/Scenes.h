#pragma once
namespace engine {
class Engine;
}

namespace app {

// Registers every scene the program can load and answers the one to start with.
const char* RegisterScenes(engine::Engine& engine);

}  // namespace app
