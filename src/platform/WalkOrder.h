#pragma once
// Walk (drawing) order of scene objects, for passes that keep their objects sorted.
#include <cstddef>
#include <vector>

namespace engine {

class Engine;
class GameObject;

// Where `node` sits: its root's place among the engine's roots, then each sibling index down
// to it. Comparing two paths compares the order a depth-first walk visits them in, parents
// before their children.
std::vector<std::size_t> WalkPath(const Engine& engine, const GameObject& node);
// The same into `path`, which keeps its capacity: a pass that re-sorts often allocates nothing.
void WalkPath(const Engine& engine, const GameObject& node, std::vector<std::size_t>& path);

}  // namespace engine
