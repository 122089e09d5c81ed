/*
 * Moves a content rect under a viewport. Drags, wheel steps, the glide and Clamp all go through
 * MoveBy, which asks ComputeLimits afresh for the allowed anchored positions and clamps to them,
 * so no limit is ever cached. OnDrag leaves a velocity behind, and Update spends it once dragging_
 * is off. The normalized setters write the position directly, from the same limits.
 */
#include "platform/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/ui/Canvas.h"

namespace engine::ui {
namespace {

Rect BoundsIn(const GameObject& node, const GameObject& ancestor) {
    return MatrixToAncestor(node, ancestor).MapBounds(node.transform().rect());
}

// The range of offsets that keeps [lo, hi] covering [viewLo, viewHi]; a shorter content keeps
// its `startAtHigh` edge on the view's.
void Range(float lo, float hi, float viewLo, float viewHi, bool startAtHigh, float& dMin, float& dMax) {
    // A view of 0..100 and a content of -50..150 give offsets of -50..50. Comparing the lengths
    // first keeps dMin from passing dMax, as std::clamp in MoveBy requires.
    if (hi - lo >= viewHi - viewLo) {
        dMin = viewHi - hi;
        dMax = viewLo - lo;
    } else {
        dMin = dMax = startAtHigh ? viewHi - hi : viewLo - lo;
    }
}

float Normalized(float value, float lo, float hi) { return hi > lo ? Clamp01((value - lo) / (hi - lo)) : 0.0f; }

}  // namespace

GameObject* ScrollRect::View() const {
    GameObject* v = viewport.get();
    return v ? v : &gameObject();
}

bool ScrollRect::ComputeLimits(Limits& limits) const {
    GameObject* c = content.get();
    if (!c) return false;
    GameObject* view = View();
    Rect cb = BoundsIn(*c, *view);
    Rect vr = view->transform().rect();
    Vec2 dMin, dMax;
    Range(cb.xMin(), cb.xMax(), vr.xMin(), vr.xMax(), false, dMin.x, dMax.x);
    Range(cb.yMin(), cb.yMax(), vr.yMin(), vr.yMax(), true, dMin.y, dMax.y);
    Vec2 at = c->transform().anchoredPosition();
    limits = {at + dMin, at + dMax};
    return true;
}

void ScrollRect::MoveBy(Vec2 delta) {
    Limits limits;
    if (!ComputeLimits(limits)) return;
    Transform& t = content.get()->transform();
    Vec2 at = t.anchoredPosition();
    if (horizontal) at.x += delta.x;
    if (vertical) at.y += delta.y;
    // Both axes are clamped, even one that may not scroll. An axis that meets its limit loses its
    // speed, so a glide ends at the edge.
    Vec2 clamped{std::clamp(at.x, limits.min.x, limits.max.x), std::clamp(at.y, limits.min.y, limits.max.y)};
    if (clamped.x != at.x) velocity.x = 0;
    if (clamped.y != at.y) velocity.y = 0;
    t.SetAnchoredPosition(clamped);
}

void ScrollRect::Clamp() { MoveBy({}); }

float ScrollRect::verticalNormalizedPosition() const {
    Limits limits;
    if (!ComputeLimits(limits) || limits.max.y <= limits.min.y) return 1;
    // The lowest allowed position shows the content's top, hence the flip: limits of 0..200 and a
    // position of 50 give 0.75.
    return 1 - Normalized(content.get()->transform().anchoredPosition().y, limits.min.y, limits.max.y);
}

void ScrollRect::SetVerticalNormalizedPosition(float value) {
    Limits limits;
    if (!ComputeLimits(limits) || std::isnan(value)) return;
    Transform& t = content.get()->transform();
    t.SetAnchoredPosition({t.anchoredPosition().x, Lerp(limits.max.y, limits.min.y, Clamp01(value))});
}

float ScrollRect::horizontalNormalizedPosition() const {
    Limits limits;
    if (!ComputeLimits(limits) || limits.max.x <= limits.min.x) return 1;
    return 1 - Normalized(content.get()->transform().anchoredPosition().x, limits.min.x, limits.max.x);
}

void ScrollRect::SetHorizontalNormalizedPosition(float value) {
    Limits limits;
    if (!ComputeLimits(limits) || std::isnan(value)) return;
    Transform& t = content.get()->transform();
    t.SetAnchoredPosition({Lerp(limits.max.x, limits.min.x, Clamp01(value)), t.anchoredPosition().y});
}

void ScrollRect::OnPointerDown(PointerEventData&) { velocity = {}; }

void ScrollRect::OnBeginDrag(PointerEventData&) {
    dragging_ = true;
    velocity = {};
}

void ScrollRect::OnDrag(PointerEventData& event) {
    Vec2 now, before;
    GameObject* view = View();
    // Both points are taken into the view's space, so their difference is in its units and not in
    // screen pixels.
    if (!ScreenToLocalPoint(*view, event.position, now) || !ScreenToLocalPoint(*view, event.position - event.delta, before))
        return;
    Vec2 delta = now - before;
    MoveBy(delta);
    double dt = engine().Time().deltaTime;
    // Set after MoveBy, which may have zeroed it: 10 units in 0.02 s make 500 per second. With no
    // time passed the last speed stays.
    if (dt > 0) velocity = Vec2{horizontal ? delta.x : 0, vertical ? delta.y : 0} / static_cast<float>(dt);
}

void ScrollRect::OnEndDrag(PointerEventData&) { dragging_ = false; }

// Turning the wheel away from the user shows what lies above (or to the left): the content moves down.
void ScrollRect::OnScroll(PointerEventData& event) {
    if (dragging_) return;
    velocity = {};
    MoveBy(Vec2{-event.scrollDelta.x, -event.scrollDelta.y} * scrollSensitivity);
}

void ScrollRect::Update() {
    float dt = static_cast<float>(engine().Time().deltaTime);
    if (dragging_ || !inertia || dt <= 0 || (velocity.x == 0 && velocity.y == 0)) {
        if (!dragging_) Clamp();
        return;
    }
    // The power makes the slowdown independent of the frame rate: two frames of 0.5 s leave the
    // same share of speed as one of 1 s. The cut-off below 1 ends a decay that would otherwise
    // creep on.
    velocity = velocity * std::pow(decelerationRate, dt);
    if (velocity.Length() < 1) velocity = {};
    MoveBy(velocity * dt);
}

}  // namespace engine::ui

