/*
 * Turns queued input events into handler calls on game objects. ProcessInput takes the queue once
 * per call and dispatches it in order. Hit finds the object under a position, HandlerObject walks
 * up from it to the nearest object able to take the event, and Send calls the handlers there. Down
 * settles the up, click and drag targets and keeps them in pointers_ under the pointer's id; Move
 * and Up work from that entry and ignore an id without one. Scrolls and keys need no press and
 * leave no state behind.
 */
#include "platform/input/InputSystem.h"

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Promise.h"
#include "platform/input/BackActions.h"
#include "platform/input/Colliders.h"
#include "platform/render/Camera.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Raycast.h"

namespace engine {
namespace {

template <class H>
bool HasHandler(const GameObject& object) {
    for (const auto& c : object.components())
        if (c->isActiveAndEnabled() && dynamic_cast<H*>(c.get())) return true;
    return false;
}

// The object, from `from` upwards, with an enabled handler of this kind.
template <class H>
GameObject* HandlerObject(GameObject* from) {
    // A null `from`, meaning nothing was hit, skips the loop and gives null, so callers pass the
    // result of Hit on unchecked.
    for (GameObject* o = from; o; o = o->parent())
        if (HasHandler<H>(*o)) return o;
    return nullptr;
}

// Calls every enabled handler of this kind on the object; a failing one is logged.
template <class H, class F>
void Send(const Ref<GameObject>& target, F call) {
    GameObject* object = target.get();
    if (!object || !object->activeInHierarchy()) return;
    // The matching components are gathered as Refs before the first call, because a handler may
    // add or remove components and so upset a loop over components() itself.
    std::vector<Ref<Component>> handlers;
    for (const auto& c : object->components())
        if (dynamic_cast<H*>(c.get())) handlers.emplace_back(c.get());
    for (const Ref<Component>& ref : handlers) {
        Component* c = ref.get();
        if (!c || !c->isActiveAndEnabled()) continue;  // gone or switched off by an earlier handler
        try {
            call(*dynamic_cast<H*>(c));
        } catch (...) {
            log::Error("Exception in pointer handler " + c->TypeName() + " on '" + object->name() +
                       "': " + ErrorText(std::current_exception()));
        }
    }
}

// Without a main camera worldPosition keeps its earlier value, so readers must check
// hasWorldPosition first.
void SetWorldPosition(PointerEventData& data) {
    const Camera* camera = Camera::Main();
    data.hasWorldPosition = camera != nullptr;
    if (camera) data.worldPosition = camera->ScreenToWorldPoint({data.position.x, data.position.y, 0});
}

}  // namespace

void InputSystem::SetViewportSize(float width, float height) {
    // A zero size is ignored: a width of 0 would make DragThreshold() 0 and turn the slightest
    // move into a drag.
    if (width <= 0 || height <= 0) return;
    viewport_ = {width, height};
    viewportSet_ = true;
}

void InputSystem::ProcessInput(Engine& engine) {
    if (!viewportSet_)
        if (const Camera* camera = Camera::Main()) viewport_ = {camera->ViewportWidth(), camera->ViewportHeight()};
    // Handlers may inject more input; that waits for the next frame.
    processing_.swap(queue_);
    queue_.clear();
    for (const Event& e : processing_) {
        switch (e.kind) {
            case Kind::Down: Down(engine, e.pointerId, e.position); break;
            case Kind::Move: Move(e.pointerId, e.position); break;
            case Kind::Up: Up(engine, e.pointerId, e.position); break;
            case Kind::Key: OnKey(e.key); break;
            case Kind::Scroll: Scroll(engine, e.position, e.scroll); break;
        }
    }
    processing_.clear();
}

// UI wins over the world, and without a camera only UI can be hit. Up and Scroll call this too, so
// overUi and the world position then describe the release or wheel point.
GameObject* InputSystem::Hit(const Engine& engine, PointerEventData& data) const {
    SetWorldPosition(data);
    if (ui::UiHit hit = ui::RaycastUi(engine, data.position)) {
        data.overUi = true;
        return &hit.graphic->gameObject();
    }
    data.overUi = false;
    if (!data.hasWorldPosition) return nullptr;
    Collider2D* collider = PickCollider(engine, data.worldPosition.xy());
    return collider ? &collider->gameObject() : nullptr;
}

void InputSystem::Down(Engine& engine, int id, Vec2 position) {
    // Ending the old press at its last known position still gives its handlers their up, and a
    // click or drag end if one is due, before the entry is replaced.
    if (pointers_.count(id)) Up(engine, id, pointers_[id].data.position);  // the release we never got
    Pointer p;
    p.data.pointerId = id;
    p.data.position = p.data.pressPosition = position;
    GameObject* hit = Hit(engine, p.data);
    p.data.pressTarget = hit;
    p.data.currentTarget = hit;
    // The three targets are fixed at the press, each searched separately, so a label inside a
    // button inside a scrolling list can send the click to the button and the drag to the list.
    p.upTarget = HandlerObject<IPointerUpHandler>(hit);
    p.clickTarget = HandlerObject<IPointerClickHandler>(hit);
    p.dragTarget = HandlerObject<IDragHandler>(hit);
    Ref<GameObject> downTarget = HandlerObject<IPointerDownHandler>(hit);
    // Stored before the handlers run, so IsPointerDown() is already true for them, and what they
    // change in the event data carries over to later moves and the release.
    Pointer& stored = pointers_[id] = p;
    Send<IPointerDownHandler>(downTarget, [&](IPointerDownHandler& h) { h.OnPointerDown(stored.data); });
}

void InputSystem::Move(int id, Vec2 position) {
    auto it = pointers_.find(id);
    if (it == pointers_.end()) return;  // no hover events
    Pointer& p = it->second;
    p.data.delta = position - p.data.position;
    p.data.position = position;
    SetWorldPosition(p.data);
    // Distance is measured from the press, not the previous event, so slow movement adds up. On a
    // viewport 1080 wide the threshold is 8 * 1080 / 540 = 16 pixels, and exactly 16 is not yet a
    // drag.
    if (!p.data.dragging && p.dragTarget &&
        Vec2::Distance(position, p.data.pressPosition) > DragThreshold()) {
        p.data.dragging = true;
        Send<IBeginDragHandler>(p.dragTarget, [&](IBeginDragHandler& h) { h.OnBeginDrag(p.data); });
    }
    // The move that begins a drag also sends OnDrag, right after OnBeginDrag.
    if (p.data.dragging) Send<IDragHandler>(p.dragTarget, [&](IDragHandler& h) { h.OnDrag(p.data); });
}

void InputSystem::Up(Engine& engine, int id, Vec2 position) {
    auto it = pointers_.find(id);
    if (it == pointers_.end()) return;
    Pointer p = it->second;  // a copy: handlers may press again with this id
    pointers_.erase(it);
    p.data.delta = position - p.data.position;
    p.data.position = position;
    GameObject* hit = Hit(engine, p.data);
    p.data.currentTarget = hit;
    Send<IPointerUpHandler>(p.upTarget, [&](IPointerUpHandler& h) { h.OnPointerUp(p.data); });
    // The click handler is looked up again from the release point, so pressing one child of a
    // button and releasing on another still clicks. The up handlers have run by now; if they
    // disabled the click handler, the lookup no longer finds it.
    if (!p.data.dragging && p.clickTarget && HandlerObject<IPointerClickHandler>(hit) == p.clickTarget.get())
        Send<IPointerClickHandler>(p.clickTarget, [&](IPointerClickHandler& h) { h.OnPointerClick(p.data); });
    if (p.data.dragging) Send<IEndDragHandler>(p.dragTarget, [&](IEndDragHandler& h) { h.OnEndDrag(p.data); });
}

void InputSystem::Scroll(Engine& engine, Vec2 position, Vec2 notches) {
    PointerEventData data;
    data.pointerId = kMousePointer;
    data.position = data.pressPosition = position;
    data.scrollDelta = notches;
    GameObject* hit = Hit(engine, data);
    data.currentTarget = hit;
    Ref<GameObject> target = HandlerObject<IScrollHandler>(hit);
    Send<IScrollHandler>(target, [&](IScrollHandler& h) { h.OnScroll(data); });
}

void InputSystem::OnKey(Key key) {
    if (key == Key::Escape || key == Key::Back) {
        BackActions::HandleBack();
    } else if (key == Key::F11 && fullscreenToggle_) {
        // Caught here so that a failing callback does not cost the remaining events of the frame
        // their dispatch.
        try {
            fullscreenToggle_();
        } catch (...) {
            log::Error("Full-screen toggle failed: " + ErrorText(std::current_exception()));
        }
    }
}

}  // namespace engine
