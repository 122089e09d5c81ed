/*
 * Places objects in a depth-first walk of the scene by paths of indices, and keeps the components
 * of one registry tag sorted by those paths. The sorted list is rebuilt only when the engine or
 * one of its two version counters differs from the last call; otherwise the stored list is
 * returned.
 */
#include "platform/WalkOrder.h"

#include <algorithm>

#include "platform/Engine.h"

namespace engine {

std::vector<std::size_t> WalkPath(const Engine& engine, const GameObject& node) {
    std::vector<std::size_t> path;
    WalkPath(engine, node, path);
    return path;
}

void WalkPath(const Engine& engine, const GameObject& node, std::vector<std::size_t>& path) {
    path.clear();
    const GameObject* o = &node;
    for (; o->parent(); o = o->parent()) path.push_back(o->GetSiblingIndex());
    std::size_t root = 0;
    while (root < engine.RootCount() && engine.Root(root) != o) ++root;
    path.push_back(root);
    // For the third child of the second root, 2 and then 1 were pushed; reversed, the path is {1,
    // 2}.
    std::reverse(path.begin(), path.end());
}

const std::vector<Component*>& EnrolledInWalkOrder::For(const Engine& engine) {
    const std::uint64_t registry = engine.RegistryVersion(tag_), hierarchy = engine.HierarchyVersion();
    if (engine_ == &engine && registry == registryVersion_ && hierarchy == hierarchyVersion_) return sorted_;
    engine_ = &engine;
    registryVersion_ = registry;
    hierarchyVersion_ = hierarchy;
    const std::vector<Component*>& enrolled = engine.Enrolled(tag_);
    if (places_.size() < enrolled.size()) places_.resize(enrolled.size());
    for (std::size_t i = 0; i < enrolled.size(); ++i) {
        Place& place = places_[i];
        const GameObject& owner = enrolled[i]->gameObject();
        WalkPath(engine, owner, place.path);
        const auto& components = owner.components();
        place.slot = 0;
        while (place.slot < components.size() && components[place.slot].get() != enrolled[i]) ++place.slot;
        place.component = enrolled[i];
    }
    // places_ never shrinks, so entries past the enrolled count are leftovers and stay out of the
    // sort.
    const auto end = places_.begin() + static_cast<std::ptrdiff_t>(enrolled.size());
    // Paths compare lexicographically, so {1} precedes {1, 2}: a parent before its child.
    std::sort(places_.begin(), end, [](const Place& a, const Place& b) {
        return a.path != b.path ? a.path < b.path : a.slot < b.slot;
    });
    sorted_.clear();
    for (auto it = places_.begin(); it != end; ++it) sorted_.push_back(it->component);
    return sorted_;
}

}  // namespace engine
