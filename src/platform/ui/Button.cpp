/*
 * Turns pointer events and permission into a tint and a click. Press, release and disable change
 * the pressed state and re-tint at once, while a per-frame update picks up changed permission.
 * Clicks pass the same permission check before listeners run.
 */
#include "platform/ui/Button.h"

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Promise.h"
#include "platform/ui/CanvasGroup.h"

namespace engine::ui {
namespace {

const int kButtonTag = Engine::NewRegistryTag();

}  // namespace

int ButtonRegistryTag() { return kButtonTag; }
int Button::RegistryTag() const { return kButtonTag; }

void LogListenerFailure(const char* what, std::exception_ptr error) {
    log::Error(std::string(what) + " failed: " + ErrorText(error));
}

void Button::Awake() {
    if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
    ApplyTint();
}

bool Button::IsInteractable() const { return interactable && groups_.Allows(gameObject()); }

void Button::Click() {
    if (IsInteractable()) onClick.Invoke();
}

void Button::OnPointerDown(PointerEventData&) {
    pressed_ = true;
    ApplyTint();
}

void Button::OnPointerUp(PointerEventData&) {
    pressed_ = false;
    ApplyTint();
}

void Button::OnPointerClick(PointerEventData&) { Click(); }

// Drops the press, so a button disabled while held does not come back pressed.
void Button::OnDisable() {
    pressed_ = false;
    ApplyTint();
}

void Button::ApplyTint() {
    Graphic* graphic = targetGraphic.get();
    if (!graphic) return;
    // Disabled wins over pressed: a held button that loses permission shows the disabled tint.
    if (!IsInteractable())
        graphic->SetStateTint(colors.disabled);
    else
        graphic->SetStateTint(pressed_ ? colors.pressed : colors.normal);
}

}  // namespace engine::ui
