#pragma once
// What the "back" action (Escape, a phone's back key) does: a stack of actions the game pushes
// and pops, each owned by a component. The newest action whose owner is still alive runs;
// actions of destroyed owners are dropped on the way. Main thread only.
#include <functional>

#include "platform/Component.h"
#include "platform/Object.h"

namespace engine {

class BackActions {
public:
    using Id = int;
    // Null owner or empty action: refused (0).
    static Id Push(Component* owner, std::function<void()> action);
    static void Pop(Id id);
    static void PopAll(const Component* owner);  // every action of this owner
    static void Clear();
    // Runs the newest live action; false when there is none. The action stays on the stack
    // (its owner pops it when what it closes is gone).
    static bool HandleBack();
    static std::size_t Count();  // live actions
};

}  // namespace engine
