/*
 * Keeps one process-wide list of back actions, newest last, and runs the last one whose owner is
 * alive. Entries of dead owners are removed lazily, when HandleBack, Count or PopAll next goes
 * through the list.
 */
#include "platform/input/BackActions.h"

#include <algorithm>
#include <vector>

#include "platform/Log.h"
#include "platform/Promise.h"

namespace engine {
namespace {

struct Entry {
    BackActions::Id id;
    Ref<Component> owner;
    std::function<void()> action;
};

struct Stack {
    std::vector<Entry> entries;
    BackActions::Id lastId = 0;

    void DropDead() {
        entries.erase(std::remove_if(entries.begin(), entries.end(), [](const Entry& e) { return !e.owner; }),
                      entries.end());
    }
};

Stack& Get() {
    static Stack stack;
    return stack;
}

}  // namespace

BackActions::Id BackActions::Push(Component* owner, std::function<void()> action) {
    if (!owner || !action) return 0;
    Stack& s = Get();
    // Ids start at 1, which keeps 0 free to mean refused.
    s.entries.push_back({++s.lastId, owner, std::move(action)});
    return s.lastId;
}

void BackActions::Pop(Id id) {
    auto& e = Get().entries;
    // An id that is unknown or already popped matches nothing and is ignored.
    e.erase(std::remove_if(e.begin(), e.end(), [id](const Entry& x) { return x.id == id; }), e.end());
}

void BackActions::PopAll(const Component* owner) {
    auto& e = Get().entries;
    e.erase(std::remove_if(e.begin(), e.end(), [owner](const Entry& x) { return !x.owner || x.owner.get() == owner; }),
            e.end());
}

// lastId is kept, so an id from before the clear cannot match a later entry.
void BackActions::Clear() { Get().entries.clear(); }

bool BackActions::HandleBack() {
    Stack& s = Get();
    s.DropDead();
    if (s.entries.empty()) return false;
    std::function<void()> action = s.entries.back().action;  // a copy: the action may pop itself
    try {
        action();
    } catch (...) {
        log::Error("Back action failed: " + ErrorText(std::current_exception()));
    }
    // An action that threw still counts as handled.
    return true;
}

std::size_t BackActions::Count() {
    Get().DropDead();
    return Get().entries.size();
}

}  // namespace engine
