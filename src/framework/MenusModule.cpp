/*
 * Keeps the popup stack as references that turn null when their object is destroyed. Opening,
 * closing and asking for the top all pass through FixBreadcrumbs, which erases the null entries.
 */
#include "framework/MenusModule.h"

#include <algorithm>

#include "framework/Log.h"
#include "framework/SceneObjects.h"
#include "platform/GameObject.h"

namespace nf {

std::vector<engine::Ref<Popup>> MenusModule::activePopups_;

void MenusModule::OpenPopup(const std::string& name, ModelObject obj) {
    // The old popup closes before the new name is looked up, so a failed lookup leaves no popup
    // open. TopPopup drops dead entries first, so a leftover entry does not trigger a close.
    if (TopPopup()) ClosePopup();
    engine::GameObject* object = GameUtils::FindObject(name);
    if (!object) {
        Log::Error("Can't find popup object: " + name);
        return;
    }
    auto* popup = object->GetComponent<Popup>();
    if (!popup) {
        Log::Error("Object " + name + " has no proper popup component");
        return;
    }
    Log::Message("Opening: " + object->name());
    popup->Show();
    popup->Populate(std::move(obj));
    activePopups_.emplace_back(popup);
}

void MenusModule::ClosePopup() {
    if (activePopups_.empty()) return;
    engine::Ref<Popup>& last = activePopups_.back();
    // An entry left over from an unloaded scene has nothing to hide.
    if (Popup* popup = last.get()) popup->Hide();
    // Clearing the reference makes this entry look dead, so FixBreadcrumbs erases it with the
    // others. That erase invalidates `last`, which must not be used afterwards.
    last.reset();
    FixBreadcrumbs();
}

Popup* MenusModule::TopPopup() {
    FixBreadcrumbs();
    return activePopups_.empty() ? nullptr : activePopups_.back().get();
}

void MenusModule::FixBreadcrumbs() {
    activePopups_.erase(std::remove_if(activePopups_.begin(), activePopups_.end(),
                                       [](const engine::Ref<Popup>& entry) { return !entry; }),
                        activePopups_.end());
}

}  // namespace nf
