#pragma once
// Walk (drawing) order of scene objects, for passes that keep their objects sorted.
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace engine {

class Component;
class Engine;
class GameObject;

// Where `node` sits: its root's place among the engine's roots, then each sibling index down
// to it. Comparing two paths compares the order a depth-first walk visits them in, parents
// before their children.
std::vector<std::size_t> WalkPath(const Engine& engine, const GameObject& node);
// The same into `path`, which keeps its capacity: a pass that re-sorts often allocates nothing.
void WalkPath(const Engine& engine, const GameObject& node, std::vector<std::size_t>& path);

// The components enrolled under one registry tag (Engine::Enrolled) in the order a depth-first
// walk meets them, as a search of the scene would find them (on one object, in the object's
// order); sorted again only when the registry or the hierarchy changed.
class EnrolledInWalkOrder {
public:
    explicit EnrolledInWalkOrder(int tag) : tag_(tag) {}
    const std::vector<Component*>& For(const Engine& engine);

private:
    struct Place {
        std::vector<std::size_t> path;
        std::size_t slot = 0;  // among its object's components
        Component* component = nullptr;
    };
    int tag_;
    const Engine* engine_ = nullptr;
    std::uint64_t registryVersion_ = 0, hierarchyVersion_ = 0;
    std::vector<Component*> sorted_;
    std::vector<Place> places_;  // kept with their capacity
};

}  // namespace engine
