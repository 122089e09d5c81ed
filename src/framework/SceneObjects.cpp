/*
 * Empties a container or looks objects up by name through the engine, keeping no state of its own.
 */
#include "framework/SceneObjects.h"

#include "platform/Engine.h"

namespace nf::GameUtils {

void RemoveChildren(engine::GameObject& container) {
    // The decrement sits in the test, so the body never sees an index below zero: three children
    // give 2, 1, 0, and none skips the loop.
    for (auto i = container.childCount(); i-- > 0;) {
        engine::GameObject* child = container.GetChild(i);
        child->SetActive(false);
        container.engine().Destroy(child);
    }
}

std::vector<engine::GameObject*> FindObjects(const std::string& name) {
    std::vector<engine::GameObject*> found;
    engine::Engine::Current().ForEachObject(
        [&](engine::GameObject& object) {
            if (object.name() == name) found.push_back(&object);
        },
        true);
    return found;
}

engine::GameObject* FindObject(const std::string& name) {
    return engine::Engine::Current().FindIncludingInactive(name);
}

}  // namespace nf::GameUtils
