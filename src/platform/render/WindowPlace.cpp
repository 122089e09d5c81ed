/*
 * Computes window rectangles from plain numbers and converts them to and from JSON, without
 * calling a window system. First and saved places both end in FitInside, which has the last word
 * on size and position. Reading JSON checks only types and ranges, so a place saved under another
 * display setup still has to go through PlaceOnDisplays.
 */
#include "platform/render/WindowPlace.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

namespace engine {
namespace {

// Beyond any real desktop: a file with larger numbers was not written by us.
constexpr int kCoordinateLimit = 1 << 20;

int Round(float v) { return static_cast<int>(std::lround(v)); }

// `place`'s size cut to `usable` (keeping `aspect` when it is cut) and its corner moved inside.
WindowPlace FitInside(WindowPlace place, const Rect& usable, float aspect) {
    // At least one pixel a side keeps the limits below positive for an empty area.
    const int uw = std::max(1, Round(usable.width)), uh = std::max(1, Round(usable.height));
    if (place.width > uw || place.height > uh) {
        // The tighter side sets the scale: 900x1600 in 1920x1040 with aspect 0.5625 scales by 0.65
        // to height 1040, and the width then follows from the aspect as 585.
        const float scale = std::min(static_cast<float>(uw) / static_cast<float>(place.width),
                                     static_cast<float>(uh) / static_cast<float>(place.height));
        place.height = Round(static_cast<float>(place.height) * scale);
        place.width = std::min(uw, Round(static_cast<float>(place.height) * aspect));
    }
    // The minimum gives way when the area is smaller, because std::clamp needs a low bound that is
    // not above the high one.
    place.width = std::clamp(place.width, std::min(kMinWindowWidth, uw), uw);
    place.height = std::clamp(place.height, std::min(kMinWindowHeight, uh), uh);
    const int ux = Round(usable.x), uy = Round(usable.y);
    // Done once the size is final: width is at most uw here, so the upper bound is not below ux.
    place.x = std::clamp(place.x, ux, ux + uw - place.width);
    place.y = std::clamp(place.y, uy, uy + uh - place.height);
    return place;
}

}  // namespace

WindowPlace FirstWindowPlace(const Rect& usable, float aspect) {
    WindowPlace place;
    // A 1920x1040 area with aspect 0.5625 ends as 497x884 at (712, 78).
    place.height = Round(usable.height * kFirstWindowHeightShare);
    place.width = Round(static_cast<float>(place.height) * aspect);
    // A narrow area (a portrait monitor): the width decides instead.
    const int widest = Round(usable.width * kFirstWindowHeightShare);
    if (place.width > widest) {
        // In a 400x1000 area with aspect 0.5625, 478 is wider than 340, so the window becomes
        // 340x604.
        place.width = widest;
        place.height = Round(static_cast<float>(widest) / aspect);
    }
    place.x = Round(usable.x + (usable.width - static_cast<float>(place.width)) / 2);
    place.y = Round(usable.y + (usable.height - static_cast<float>(place.height)) / 2);
    return FitInside(place, usable, aspect);
}

WindowPlace PlaceOnDisplays(const std::optional<WindowPlace>& saved, const std::vector<Rect>& usableAreas, float aspect) {
    if (!saved) return FirstWindowPlace(usableAreas.front(), aspect);
    const Vec2 centre{static_cast<float>(saved->x) + static_cast<float>(saved->width) / 2,
                      static_cast<float>(saved->y) + static_cast<float>(saved->height) / 2};
    // The centre decides, so a window hanging over an edge stays on the display that holds its
    // middle.
    const auto home = std::find_if(usableAreas.begin(), usableAreas.end(), [&](const Rect& r) { return r.Contains(centre); });
    return FitInside(*saved, home == usableAreas.end() ? usableAreas.front() : *home, aspect);
}

WindowPlace RememberedPlace(WindowPlace inside, const WindowBorders& borders) {
    // Negative borders count as none; the size stays that of the inside.
    inside.x -= std::max(0, borders.left);
    inside.y -= std::max(0, borders.top);
    return inside;
}

std::string WindowPlaceToJson(const WindowPlace& p) {
    return nlohmann::json{{"x", p.x}, {"y", p.y}, {"width", p.width}, {"height", p.height}, {"fullscreen", p.fullscreen}}
        .dump(2);
}

std::optional<WindowPlace> WindowPlaceFromJson(const std::string& text) {
    // With exceptions off, broken text parses to a discarded value, which is not an object and so
    // gives null.
    const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (!j.is_object()) return std::nullopt;
    auto whole = [&](const char* key, int low, int& out) {
        const auto it = j.find(key);
        if (it == j.end() || !it->is_number_integer()) return false;
        // The range is checked before narrowing to int, so 5000000000 is refused rather than
        // wrapped; 800.0 has already failed as not an integer.
        const auto v = it->get<long long>();
        if (v < low || v > kCoordinateLimit) return false;
        out = static_cast<int>(v);
        return true;
    };
    WindowPlace p;
    if (!whole("x", -kCoordinateLimit, p.x) || !whole("y", -kCoordinateLimit, p.y) || !whole("width", 1, p.width) ||
        !whole("height", 1, p.height))
        return std::nullopt;
    const auto full = j.find("fullscreen");
    if (full == j.end() || !full->is_boolean()) return std::nullopt;
    p.fullscreen = full->get<bool>();
    return p;
}

}  // namespace engine
