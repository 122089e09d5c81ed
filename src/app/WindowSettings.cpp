/*
 * Stores the window's place as JSON and picks the frame rate of a shown window. Storage failures
 * are logged and not passed on, so a lost place never stops a run.
 */
#include "app/WindowSettings.h"

#include <algorithm>
#include <filesystem>

#include "platform/Log.h"
#include "platform/system/Storage.h"

namespace app {

namespace {
constexpr int kUnknownRefreshRate = 60;
}

std::optional<engine::WindowPlace> ReadWindowPlace(const std::string& path) {
    std::error_code ec;
    // A missing file is normal on a first run and is not logged. With the error code, a failed
    // check does not throw and counts as missing.
    if (!std::filesystem::exists(path, ec)) return std::nullopt;
    engine::storage::TextResult read = engine::storage::ReadText(path);
    if (!read.text) {
        engine::log::Info("Window place not read (" + read.error + "); the window opens at its first place");
        return std::nullopt;
    }
    auto place = engine::WindowPlaceFromJson(*read.text);
    if (!place) engine::log::Info("Window place in " + path + " is not understood; the window opens at its first place");
    return place;
}

void WriteWindowPlace(const std::string& path, const engine::WindowPlace& place) {
    std::string error;
    if (!engine::storage::WriteTextAtomic(path, engine::WindowPlaceToJson(place) + "\n", &error))
        engine::log::Error("Cannot remember the window's place: " + error);
}

int WindowFrameRate(int targetFrameRate, int refreshRate) {
    const int display = refreshRate > 0 ? refreshRate : kUnknownRefreshRate;
    // On a 60 Hz display a target of 30 gives 30 and 120 gives 60; a target of 0 or less follows
    // the display.
    return targetFrameRate > 0 ? std::min(targetFrameRate, display) : display;
}

}  // namespace app
