/*
 * Keeps a value inside a range and turns pointer positions into values. Every change of value,
 * range or rounding ends in Set, which constrains the value, moves the fill and handle anchors,
 * and then tells the listeners if asked to. Pointer input arrives as a share of the track and
 * takes the same way through SetNormalizedValue.
 */
#include "platform/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "platform/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"

namespace engine::ui {

float Slider::Constrain(float v) const {
    if (std::isnan(v)) v = min_;
    // The bounds are put in order because std::clamp needs that and a range may run downwards.
    v = std::clamp(v, std::min(min_, max_), std::max(min_, max_));
    return whole_ ? std::round(v) : v;
}

void Slider::Set(float v, bool notify) {
    float next = Constrain(v);
    // Compares constrained values, so a drag that stays within one whole number notifies nobody.
    // Listeners are called last and find the value and visuals already updated.
    bool changed = next != value_;
    value_ = next;
    UpdateVisuals();
    if (changed && notify) onValueChanged.Invoke(value_);
}

void Slider::SetValue(float v) { Set(v, true); }
void Slider::SetValueWithoutNotify(float v) { Set(v, false); }

void Slider::SetRange(float minValue, float maxValue) {
    if (std::isnan(minValue) || std::isnan(maxValue)) return;
    min_ = minValue;
    max_ = maxValue;
    // The old value is fitted to the new range and may notify: 8 becomes 5 when 0..10 shrinks to
    // 0..5.
    Set(value_, true);
}

void Slider::SetWholeNumbers(bool whole) {
    whole_ = whole;
    Set(value_, true);
}

float Slider::normalizedValue() const {
    if (max_ == min_) return 0;
    // Works for a downward range too: from 10 to 0, a value of 7.5 gives -2.5 / -10 = 0.25.
    return Clamp01((value_ - min_) / (max_ - min_));
}

void Slider::SetNormalizedValue(float normalized) {
    if (std::isnan(normalized)) normalized = 0;
    SetValue(Lerp(min_, max_, Clamp01(normalized)));
}

bool Slider::IsInteractable() const { return interactable && groups_.Allows(gameObject()); }

void Slider::OnPointerDown(PointerEventData& event) { SetFromPointer(event); }
void Slider::OnDrag(PointerEventData& event) { SetFromPointer(event); }

void Slider::SetFromPointer(const PointerEventData& event) {
    if (!IsInteractable()) return;
    // The track is the rect the handle (else the fill) slides in, else the slider's own.
    const GameObject* track = &gameObject();
    if (GameObject* h = handleRect.get(); h && h->parent()) track = h->parent();
    else if (GameObject* f = fillRect.get(); f && f->parent()) track = f->parent();
    Vec2 local;
    if (!ScreenToLocalPoint(*track, event.position, local)) return;
    Rect r = track->transform().rect();
    float length = Vertical() ? r.height : r.width;
    if (length <= 0) return;
    // On a track that starts at -100 and is 200 long, a press at 50 gives 0.75, or 0.25 once
    // reversed.
    float t = Clamp01(Vertical() ? (local.y - r.y) / length : (local.x - r.x) / length);
    SetNormalizedValue(Reversed() ? 1 - t : t);
}

void Slider::UpdateVisuals() {
    float n = normalizedValue();
    int axis = Vertical() ? 1 : 0;
    // Only the slider's axis of each anchor moves.
    auto place = [axis](Transform& t, float min, float max) {
        Vec2 a = t.anchorMin(), b = t.anchorMax();
        (axis == 0 ? a.x : a.y) = min;
        (axis == 0 ? b.x : b.y) = max;
        t.SetAnchors(a, b);
    };
    // Reversed, the fill grows from the far end: at 0.3 it spans 0.7..1 and the handle sits at
    // 0.7.
    if (GameObject* fill = fillRect.get()) place(fill->transform(), Reversed() ? 1 - n : 0, Reversed() ? 1 : n);
    if (GameObject* handle = handleRect.get()) {
        float at = Reversed() ? 1 - n : n;
        place(handle->transform(), at, at);
    }
}

}  // namespace engine::ui
