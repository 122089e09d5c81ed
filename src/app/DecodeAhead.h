#pragma once
// Window start-up: the pictures of the loaded scene that its first frame will show are
// decoded on a worker thread while the window and its renderer are made.
#include <cstddef>

namespace engine {
class Assets;
class Engine;
}  // namespace engine

namespace app {

// Hands the sprites of active images and sprite renderers that are not decoded yet to
// `assets` to decode ahead; returns how many it took.
std::size_t DecodeShownPicturesAhead(const engine::Engine& engine, engine::Assets& assets);

}  // namespace app
