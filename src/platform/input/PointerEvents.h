#pragma once
// Pointer events as components receive them. A component takes part by also deriving from one
// or more handler interfaces; the input system finds them with dynamic_cast on the object hit
// (or its nearest ancestor that has one) and calls every enabled one on that object.
//
// Screen positions are viewport pixels, origin bottom-left, y up (as Camera's screen space).
#include "platform/Math.h"
#include "platform/Object.h"

namespace engine {

class GameObject;

struct PointerEventData {
    int pointerId = 0;        // -1: the mouse; 0, 1, ...: touches in the order they began
    Vec2 position;            // now
    Vec2 delta;               // since the previous event of this pointer
    Vec2 pressPosition;       // where the pointer went down
    bool dragging = false;    // a drag began (the pointer moved past the threshold)
    bool overUi = false;      // the press landed on a UI graphic (else on a world collider or nothing)
    Vec3 worldPosition;       // `position` through Camera::Main() (z 0); valid when hasWorldPosition
    bool hasWorldPosition = false;
    Ref<GameObject> pressTarget;    // what was hit at the press (graphic's or collider's object)
    Ref<GameObject> currentTarget;  // what is hit now (set for down and up)
    Vec2 scrollDelta;               // wheel notches of a scroll event: y > 0 away from the user, x > 0 right
};

class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& event) = 0;
};

// Sent to the object that received the press, wherever the pointer is released.
class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& event) = 0;
};

// A press and release on the same handler, without a drag in between.
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& event) = 0;
};

// The drag handlers go to the nearest object (from the press) that has an IDragHandler.
class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& event) = 0;
};

class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& event) = 0;
};

class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& event) = 0;
};

// A mouse wheel turned over the object (or a child of it); no press is needed.
class IScrollHandler {
public:
    virtual ~IScrollHandler() = default;
    virtual void OnScroll(PointerEventData& event) = 0;
};

}  // namespace engine
