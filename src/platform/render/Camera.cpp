/*
 * Tracks the enabled cameras in one shared list and converts points between viewport pixels and
 * world units. OnEnable appends and OnDisable removes, so Main returns the camera enabled longest
 * ago.
 */
#include "platform/render/Camera.h"

#include <algorithm>
#include <vector>

#include "platform/GameObject.h"

namespace engine {
namespace {
std::vector<Ref<Camera>>& Enabled() {
    static std::vector<Ref<Camera>> cameras;
    return cameras;
}
}  // namespace

Camera* Camera::Main() {
    auto& list = Enabled();
    // Entries that no longer refer to a camera are dropped first, so the front one can be
    // returned.
    list.erase(std::remove_if(list.begin(), list.end(), [](const Ref<Camera>& c) { return !c; }), list.end());
    return list.empty() ? nullptr : list.front().get();
}

void Camera::OnEnable() { Enabled().emplace_back(this); }

void Camera::OnDisable() {
    auto& list = Enabled();
    list.erase(std::remove_if(list.begin(), list.end(), [this](const Ref<Camera>& c) { return !c || c.get() == this; }),
               list.end());
}

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const {
    Vec3 eye = transform().position();
    float ppu = PixelsPerUnit();
    // With the default 540 x 960 viewport and size 5, a unit is 96 pixels: x = 366 lies one unit
    // right of the eye. z passes through unchanged.
    return {eye.x + (screen.x - viewportW_ / 2) / ppu, eye.y + (screen.y - viewportH_ / 2) / ppu, screen.z};
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
    Vec3 eye = transform().position();
    float ppu = PixelsPerUnit();
    return {(world.x - eye.x) * ppu + viewportW_ / 2, (world.y - eye.y) * ppu + viewportH_ / 2, world.z};
}

}  // namespace engine
