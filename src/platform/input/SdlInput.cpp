// The window's events as queued input (kept apart so the rest of the input system has no SDL).
#include <SDL.h>

#include "platform/input/InputSystem.h"

namespace engine {

// Scales to output pixels, subtracts the viewport's corner, scales to viewport pixels and flips y.
// With 2 output pixels per window unit and a 540 x 960 viewport shown at x 100, 1080 x 1920 large,
// window (320, 0) becomes output (640, 0), then (270, 0), then (270, 960), the middle of the top
// edge. Points on the bars fall outside the viewport.
Vec2 ViewportMapping::WindowToScreen(Vec2 window) const {
    Vec2 output = window * outputPerWindow;
    // An empty output rectangle falls back to scale 1 instead of dividing by zero.
    float sx = viewportInOutput.width > 0 ? viewportSize.x / viewportInOutput.width : 1.0f;
    float sy = viewportInOutput.height > 0 ? viewportSize.y / viewportInOutput.height : 1.0f;
    Vec2 v{(output.x - viewportInOutput.x) * sx, (output.y - viewportInOutput.y) * sy};
    return {v.x, viewportSize.y - v.y};
}

int InputSystem::FingerPointer(long long finger, bool create) {
    auto it = fingers_.find(finger);
    if (it != fingers_.end()) return it->second;
    // -2 means an unknown finger; -1 is taken by the mouse.
    if (!create) return -2;
    int id = 0;  // the smallest free touch pointer id
    // The break skips the loop's ++id, so id stays on the free number: with 0 and 2 in use, 1 is
    // returned.
    for (bool used = true; used; ++id) {
        used = false;
        for (const auto& entry : fingers_)
            if (entry.second == id) used = true;
        if (!used) break;
    }
    fingers_[finger] = id;
    return id;
}

// True means the event was input, even when it was dropped and nothing was queued. The viewport is
// set first because `inside` compares against it.
bool InputSystem::TranslateSdlEvent(const SDL_Event& event, const ViewportMapping& mapping) {
    SetViewportSize(mapping.viewportSize.x, mapping.viewportSize.y);
    auto inside = [&](Vec2 p) { return p.x >= 0 && p.y >= 0 && p.x <= viewport_.x && p.y <= viewport_.y; };
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
        case SDL_MOUSEMOTION: {
            // Reading button.which for a motion event works because SDL lays out both structs
            // alike up to that field.
            if (event.button.which == SDL_TOUCH_MOUSEID) return true;  // SDL's copy of a touch: the touch counts
            if (event.type == SDL_MOUSEMOTION) {
                InjectPointerMove(kMousePointer, mapping.WindowToScreen({static_cast<float>(event.motion.x),
                                                                         static_cast<float>(event.motion.y)}));
                return true;
            }
            if (event.button.button != SDL_BUTTON_LEFT) return true;
            Vec2 p = mapping.WindowToScreen({static_cast<float>(event.button.x), static_cast<float>(event.button.y)});
            // A release is queued even outside the viewport, or a press dragged onto the bars
            // would never end.
            if (event.type == SDL_MOUSEBUTTONUP) InjectPointerUp(kMousePointer, p);
            else if (inside(p)) InjectPointerDown(kMousePointer, p);  // presses on the letterbox bars do nothing
            return true;
        }
        case SDL_MOUSEWHEEL: {
            if (event.wheel.which == SDL_TOUCH_MOUSEID) return true;
            // SDL reports flipped wheels with opposite signs; this turns them back.
            const float flip = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
            Vec2 p = mapping.WindowToScreen({static_cast<float>(event.wheel.mouseX), static_cast<float>(event.wheel.mouseY)});
            if (inside(p)) InjectScroll(p, Vec2{event.wheel.preciseX, event.wheel.preciseY} * flip);
            return true;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            if (event.tfinger.touchId == SDL_MOUSE_TOUCHID) return true;  // SDL's copy of the mouse
            Vec2 p = mapping.NormalizedToScreen({event.tfinger.x, event.tfinger.y});
            long long finger = static_cast<long long>(event.tfinger.fingerId);
            if (event.type == SDL_FINGERDOWN) {
                // A finger landing on the bars gets no id, so its later motion and release are
                // dropped as well.
                if (inside(p)) InjectPointerDown(FingerPointer(finger, true), p);
            } else if (int id = FingerPointer(finger, false); id >= 0) {
                if (event.type == SDL_FINGERMOTION) {
                    InjectPointerMove(id, p);
                } else {
                    InjectPointerUp(id, p);
                    // The id is free again at once. A new finger may reuse it in the same frame,
                    // since the queue keeps this release ahead of that press.
                    fingers_.erase(finger);
                }
            }
            return true;
        }
        case SDL_KEYDOWN: {
            // Swallowing auto-repeat makes a held Escape go back once, not repeatedly.
            if (event.key.repeat) return true;
            SDL_Keycode code = event.key.keysym.sym;
            InjectKey(code == SDLK_ESCAPE ? Key::Escape : code == SDLK_AC_BACK ? Key::Back : code == SDLK_F11 ? Key::F11 : Key::Other);
            return true;
        }
        default:
            return false;
    }
}

}  // namespace engine
