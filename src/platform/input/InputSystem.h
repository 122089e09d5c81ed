#pragma once
// Pointer and keyboard input. Events are queued (injected by tests and bots, or translated from
// SDL by the window loop) and dispatched at the engine's input step:
//   - a press hits the UI first (the topmost raycast-target graphic, see ui/Raycast.h), else a
//     world collider under Camera::Main() (see PickCollider); each event goes to the nearest
//     object, from the one hit upwards, that has an enabled handler for it;
//   - a drag begins once the pointer moved more than DragThreshold() from where it went down;
//   - a click is a press and release on the same click handler without a drag;
//   - a wheel turn goes to the nearest scroll handler under the mouse.
// Escape (and a phone's back key) runs the back action (BackActions); F11 asks the window for
// full screen through the callback it installs. Handler failures are logged; input goes on.
#include <vector>
#include <functional>
#include <map>

#include "platform/Engine.h"
#include "platform/Math.h"
#include "platform/input/PointerEvents.h"

union SDL_Event;

namespace engine {

enum class Key { Escape, Back, F11, Other };

// How window coordinates reach viewport pixels (letterboxing and high-DPI).
struct ViewportMapping {
    Rect viewportInOutput;      // Renderer::ViewportInOutput(), output pixels
    Vec2 viewportSize;          // Renderer::ViewportWidth/Height()
    float outputPerWindow = 1;  // output pixels per window coordinate (2 on a typical high-DPI screen)
    Vec2 windowSize;            // window coordinates; touch positions are 0..1 across it

    // A window position as a screen position (viewport pixels, origin bottom-left, y up).
    Vec2 WindowToScreen(Vec2 window) const;
    Vec2 NormalizedToScreen(Vec2 normalized) const {
        return WindowToScreen({normalized.x * windowSize.x, normalized.y * windowSize.y});
    }
};

class InputSystem : public EngineSystem {
public:
    static constexpr int kMousePointer = -1;
    static constexpr float kDragThreshold = 8;         // pixels, on a viewport 540 wide
    static constexpr float kThresholdReference = 540;  // it scales with the viewport width

    void InjectPointerDown(int pointerId, Vec2 screen) { queue_.push_back({Kind::Down, pointerId, screen, Key::Other}); }
    void InjectPointerMove(int pointerId, Vec2 screen) { queue_.push_back({Kind::Move, pointerId, screen, Key::Other}); }
    void InjectPointerUp(int pointerId, Vec2 screen) { queue_.push_back({Kind::Up, pointerId, screen, Key::Other}); }
    void InjectKey(Key key) { queue_.push_back({Kind::Key, 0, {}, key}); }
    // The wheel turned by `notches` with the mouse at `screen`.
    void InjectScroll(Vec2 screen, Vec2 notches) {
        queue_.push_back({Kind::Scroll, kMousePointer, screen, Key::Other, notches});
    }
    // Mouse, touch and key events become queued input (also sets the viewport size); false for
    // events that are not input.
    bool TranslateSdlEvent(const SDL_Event& event, const ViewportMapping& mapping);

    // The viewport the screen positions refer to (for the drag threshold). Until it is set, the
    // main camera's viewport (which the render system keeps up to date) is used.
    void SetViewportSize(float width, float height);
    Vec2 ViewportSize() const { return viewport_; }
    float DragThreshold() const { return kDragThreshold * viewport_.x / kThresholdReference; }
    void SetFullscreenToggle(std::function<void()> toggle) { fullscreenToggle_ = std::move(toggle); }

    std::size_t QueuedEvents() const { return queue_.size(); }
    bool IsPointerDown(int pointerId) const { return pointers_.count(pointerId) > 0; }
    void ProcessInput(Engine& engine) override;

private:
    enum class Kind { Down, Move, Up, Key, Scroll };
    struct Event {
        Kind kind;
        int pointerId;
        Vec2 position;
        Key key;
        Vec2 scroll{};
    };
    struct Pointer {
        PointerEventData data;
        Ref<GameObject> upTarget, clickTarget, dragTarget;
    };

    void Down(Engine& engine, int id, Vec2 position);
    void Move(int id, Vec2 position);
    void Up(Engine& engine, int id, Vec2 position);
    void OnKey(Key key);
    void Scroll(Engine& engine, Vec2 position, Vec2 notches);
    GameObject* Hit(const Engine& engine, PointerEventData& data) const;
    int FingerPointer(long long finger, bool create);

    std::vector<Event> queue_;
    std::vector<Event> processing_;  // this frame's events; both keep their capacity
    std::map<int, Pointer> pointers_;
    std::map<long long, int> fingers_;  // SDL finger id -> pointer id
    Vec2 viewport_{540, 960};
    bool viewportSet_ = false;
    std::function<void()> fullscreenToggle_;
};

}  // namespace engine
