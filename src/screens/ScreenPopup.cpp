/*
 * Routes a screen's opening and closing through the UI panel package when that package knows the
 * screen, falls back to the plain Popup otherwise, and fills the sibling view with this popup's
 * model.
 */
#include "screens/ScreenPopup.h"

#include "platform/GameObject.h"
#include "platform/ui/Panels.h"

namespace nf {

void ScreenPopup::Show() {
    engine::ui::Panels& panels = engine::ui::Panels::Instance();
    if (!panels.IsRegistered(GetName()) || !panels.OpenPopup(GetName())) Popup::Show();
}

void ScreenPopup::Hide() {
    engine::ui::Panels& panels = engine::ui::Panels::Instance();
    if (panels.CurrentPopup() == &gameObject()) panels.ClosePopup();
    else Popup::Hide();
}

void ScreenPopup::Populate() {
    for (Common* view : gameObject().GetComponents<Common>()) {
        // The popup is a Common on the same object too, so it has to skip itself.
        if (view == this) continue;
        view->Populate(GetModelObject());
        return;
    }
}

}  // namespace nf
