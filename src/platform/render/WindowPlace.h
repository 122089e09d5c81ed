#pragma once
// Where the game window goes: its first size on a display, a remembered place brought back
// inside the displays there are now, and that place as a small JSON text.
#include <optional>
#include <string>
#include <vector>

#include "platform/Math.h"

namespace engine {

// A window's place in screen coordinates. `fullscreen` windows keep the windowed place they
// return to.
struct WindowPlace {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool fullscreen = false;
    bool operator==(const WindowPlace&) const = default;
};

constexpr int kMinWindowWidth = 180;
constexpr int kMinWindowHeight = 320;
// The first window takes this share of the usable height.
constexpr float kFirstWindowHeightShare = 0.85f;

// The first place on a display's usable area: `aspect` (width / height) at about 85 % of its
// height, narrower when the area is, centred in it.
WindowPlace FirstWindowPlace(const Rect& usable, float aspect);

// `saved` on the display that holds its centre (or the first one), shrunk to fit that
// display's usable area and moved inside it; the first place when nothing was saved.
// `usableAreas` must not be empty.
WindowPlace PlaceOnDisplays(const std::optional<WindowPlace>& saved, const std::vector<Rect>& usableAreas, float aspect);

// What a window manager puts around the window's inside: title bar and edges, in pixels.
struct WindowBorders {
    int top = 0;
    int left = 0;
    int bottom = 0;
    int right = 0;
};

// The place to remember for a window whose inside lies at `inside`. Window managers put the
// frame's corner where a new window asks to be, so the frame's corner is kept: remembering the
// inside would move the window down by its title bar on every start.
WindowPlace RememberedPlace(WindowPlace inside, const WindowBorders& borders);

std::string WindowPlaceToJson(const WindowPlace& place);
// Null for anything but an object with whole numbers in range and a boolean "fullscreen".
std::optional<WindowPlace> WindowPlaceFromJson(const std::string& text);

}  // namespace engine
