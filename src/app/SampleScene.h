#pragma once
// The engine sample: world sprites, a draggable ship, rich text with an inline icon, a button
// and a slider. It exercises every piece of the engine the game relies on.
namespace engine {
class Engine;
}

namespace app {

inline constexpr const char* kSampleScene = "sample";
void BuildSampleScene(engine::Engine& engine);

}  // namespace app
