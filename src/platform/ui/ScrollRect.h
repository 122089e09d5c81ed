#pragma once
// Scrolls a content rect inside a viewport rect by dragging (vertically and/or horizontally).
// The content is kept covering the viewport: it cannot be dragged past its edges (content
// smaller than the viewport stays at its start edge: top, or left). After a drag it glides
// on with its last speed and slows down (inertia). The mouse wheel moves it by whole steps.
// Put a RectMask on the viewport to clip.
#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/input/PointerEvents.h"

namespace engine::ui {

class ScrollRect : public Component,
                   public IPointerDownHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
public:
    Ref<GameObject> content;
    Ref<GameObject> viewport;  // null: this object
    bool horizontal = false;
    bool vertical = true;
    bool inertia = true;
    float decelerationRate = 0.135f;  // share of the speed left after one second
    Vec2 velocity;                    // canvas units per second
    float scrollSensitivity = 120;    // canvas units per wheel notch

    // 0 at the bottom (left) end, 1 at the top (right) end; 1 when nothing can scroll.
    float verticalNormalizedPosition() const;
    void SetVerticalNormalizedPosition(float value);
    float horizontalNormalizedPosition() const;
    void SetHorizontalNormalizedPosition(float value);
    // Moves the content back inside its limits (after its size changed).
    void Clamp();

    void OnPointerDown(PointerEventData& event) override;
    void OnBeginDrag(PointerEventData& event) override;
    void OnDrag(PointerEventData& event) override;
    void OnEndDrag(PointerEventData& event) override;
    void OnScroll(PointerEventData& event) override;
    void Update() override;
    std::string TypeName() const override { return "ScrollRect"; }

private:
    struct Limits {
        Vec2 min, max;  // allowed range of the content's anchored position
    };
    GameObject* View() const;
    bool ComputeLimits(Limits& limits) const;
    void MoveBy(Vec2 delta);
    bool dragging_ = false;
};

}  // namespace engine::ui
