#pragma once
// The window's remembered place ("window.json" in the data folder) and the pace of window runs.
#include <optional>
#include <string>

#include "platform/render/WindowPlace.h"

namespace app {

inline constexpr const char* kWindowSettingsFile = "window.json";

// The remembered place, or none when the file is missing or not one we wrote (that is logged).
std::optional<engine::WindowPlace> ReadWindowPlace(const std::string& path);
// Logs and goes on when the file cannot be written: the next run then starts at the first place.
void WriteWindowPlace(const std::string& path, const engine::WindowPlace& place);

// Frames per second of a shown window: the game's target, held to the display's refresh rate
// (60 Hz when unknown), so frames the display cannot show are never made.
int WindowFrameRate(int targetFrameRate, int refreshRate);
// A hidden or minimised window keeps the game going at this rate without drawing.
inline constexpr int kHiddenFrameRate = 10;

}  // namespace app
