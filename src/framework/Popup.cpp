/*
 * Shows and hides by switching the scene object's active state; Close acts on MenusModule's top
 * entry, which need not be this popup.
 */
#include "framework/Popup.h"

#include "framework/MenusModule.h"
#include "platform/GameObject.h"

namespace nf {

void Popup::Show() {
    gameObject().SetAsLastSibling();
    gameObject().SetActive(true);
}

void Popup::Hide() { gameObject().SetActive(false); }

void Popup::Close() { MenusModule::ClosePopup(); }

std::string Popup::GetName() const { return gameObject().name(); }

}  // namespace nf
