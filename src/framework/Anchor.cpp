/*
 * Keeps one name-to-node table shared by all anchors, filled by SetAnchor and read by Locate.
 */
#include "framework/Anchor.h"

#include "platform/GameObject.h"

namespace nf {

std::map<std::string, engine::Ref<engine::GameObject>> Anchor::cache_;

void Anchor::SetAnchor(const std::string& a) {
    if (a.empty()) return;
    anchor = a;
    // Renaming adds an entry; the one under the previous name stays.
    cache_.emplace(a, &gameObject());  // keeps an earlier registration
}

engine::GameObject* Anchor::Locate(const std::string& name) {
    auto found = cache_.find(name);
    return found == cache_.end() ? nullptr : found->second.get();
}

}  // namespace nf
