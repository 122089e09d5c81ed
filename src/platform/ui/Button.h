#pragma once
// A pressable control: click listeners run when a press and release land on it without a drag
// and it is interactable (and no canvas group above forbids it). Its target graphic is tinted
// by state: normal, pressed, disabled. A non-interactable button still catches the pointer.
#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/input/PointerEvents.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/UiEvent.h"

namespace engine::ui {

struct ButtonColors {
    Color normal = Color::White();
    Color pressed = {0.78f, 0.78f, 0.78f, 1};
    Color disabled = {0.78f, 0.78f, 0.78f, 0.5f};
};

class Button : public Component, public IPointerDownHandler, public IPointerUpHandler, public IPointerClickHandler {
public:
    bool interactable = true;
    ButtonColors colors;
    Ref<Graphic> targetGraphic;  // null: the first graphic on the button's own object
    UiEvent<> onClick;

    int AddClickListener(std::function<void()> listener) { return onClick.AddListener(std::move(listener)); }
    void RemoveClickListener(int id) { onClick.RemoveListener(id); }

    bool IsInteractable() const;
    bool IsPressed() const { return pressed_; }
    // Runs the click listeners as a tap would (nothing when not interactable).
    void Click();

    void OnPointerDown(PointerEventData& event) override;
    void OnPointerUp(PointerEventData& event) override;
    void OnPointerClick(PointerEventData& event) override;

    void Awake() override;
    void OnEnable() override { ApplyTint(); }
    void OnDisable() override;
    void Update() override { ApplyTint(); }  // picks up changes of `interactable`
    std::string TypeName() const override { return "Button"; }
    int RegistryTag() const override;

private:
    void ApplyTint();
    bool pressed_ = false;
    mutable GroupPermission groups_;
};

// The registry of active, enabled buttons (Engine::Enrolled).
int ButtonRegistryTag();

}  // namespace engine::ui
