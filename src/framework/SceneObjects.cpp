#include "framework/SceneObjects.h"

#include "platform/Engine.h"

namespace nf::GameUtils {

void RemoveChildren(engine::GameObject& container) {
    for (auto i = container.childCount(); i-- > 0;) container.engine().Destroy(container.GetChild(i));
}

}  // namespace nf::GameUtils
