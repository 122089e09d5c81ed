#pragma once
// The framework's own popup stack: finds a popup by the name of its scene object (active or
// not), shows and fills it, and hides it again. Opening a popup first closes the current top,
// so the stack holds at most one live entry. Entries whose object was destroyed (a scene change)
// linger until FixBreadcrumbs drops them. Static, main thread only.
#include <string>
#include <vector>

#include "framework/Common.h"
#include "framework/Popup.h"
#include "platform/Object.h"

namespace nf {

class MenusModule {
public:
    // Closes the top popup, then shows the popup on the object `name` and populates it with
    // `obj`. An unknown name, or an object without a Popup, is logged and opens nothing.
    static void OpenPopup(const std::string& name, ModelObject obj = {});
    // Hides the most recent entry and removes it; nothing when the stack is empty.
    static void ClosePopup();
    // The most recent popup still alive, or null; drops the dead entries first.
    static Popup* TopPopup();
    // Whether the stack has entries, dead ones included.
    static bool IsOpened() { return !activePopups_.empty(); }
    // Keeps only the entries whose object still exists, in order.
    static void FixBreadcrumbs();

    static std::size_t EntryCount() { return activePopups_.size(); }
    static void ResetForTests() { activePopups_.clear(); }

private:
    static std::vector<engine::Ref<Popup>> activePopups_;
};

}  // namespace nf
