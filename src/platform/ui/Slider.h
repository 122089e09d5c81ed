#pragma once
// A value between a minimum and a maximum, shown by a fill rect that grows from the start side
// and a handle at the value's place; the player sets it by pressing or dragging along it.
// The fill's and handle's anchors are driven by the slider (fill: start edge to the value;
// handle: at the value), inside their parent rect.
#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/input/PointerEvents.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/UiEvent.h"

namespace engine::ui {

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

class Slider : public Component, public IPointerDownHandler, public IDragHandler {
public:
    Ref<GameObject> fillRect;
    Ref<GameObject> handleRect;
    SliderDirection direction = SliderDirection::LeftToRight;
    bool interactable = true;
    UiEvent<float> onValueChanged;  // the new value, after a change

    float value() const { return value_; }
    float minValue() const { return min_; }
    float maxValue() const { return max_; }
    bool wholeNumbers() const { return whole_; }
    // The value is clamped to the range (and rounded with whole numbers); NaN counts as the minimum.
    void SetValue(float value);
    void SetValueWithoutNotify(float value);
    void SetRange(float minValue, float maxValue);
    void SetWholeNumbers(bool whole);
    // 0 at the minimum, 1 at the maximum.
    float normalizedValue() const;
    void SetNormalizedValue(float normalized);

    bool IsInteractable() const;
    void OnPointerDown(PointerEventData& event) override;
    void OnDrag(PointerEventData& event) override;

    void Awake() override { UpdateVisuals(); }
    void Start() override { UpdateVisuals(); }  // fill and handle are often set after creation
    std::string TypeName() const override { return "Slider"; }

private:
    mutable GroupPermission groups_;
    float Constrain(float value) const;
    void Set(float value, bool notify);
    void SetFromPointer(const PointerEventData& event);
    void UpdateVisuals();
    bool Vertical() const { return direction == SliderDirection::BottomToTop || direction == SliderDirection::TopToBottom; }
    bool Reversed() const { return direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom; }

    float min_ = 0, max_ = 1, value_ = 0;
    bool whole_ = false;
};

}  // namespace engine::ui
