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
    std::reverse(path.begin(), path.end());
}

}  // namespace engine
