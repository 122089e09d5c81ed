// Time and number texts of Common, and the canvas-to-world conversion.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>

#include "framework/Common.h"
#include "framework/Localization.h"
#include "platform/render/Camera.h"
#include "values/GameUtils.h"

namespace nf {
namespace {

// Pads to at least two digits: 7 becomes "07", while 123 stays whole.
std::string TwoDigits(std::int64_t value) {
    char buffer[24];
    std::snprintf(buffer, sizeof buffer, "%02lld", static_cast<long long>(value));
    return buffer;
}

}  // namespace

std::string Common::FormatTime(std::int32_t seconds) {
    // Widened before taking the absolute value, because -2147483648 has no positive counterpart in
    // 32 bits.
    const std::int64_t magnitude = std::llabs(static_cast<long long>(seconds));
    // 90061 seconds is 25 hours, 1 minute and 1 second; 25 % 24 leaves "01:01:01".
    return TwoDigits(magnitude / 3600 % 24) + ":" + TwoDigits(magnitude / 60 % 60) + ":" + TwoDigits(magnitude % 60);
}

std::string Common::FormatTimeHuman(std::int64_t seconds) {
    // Each entry is what the larger units leave over: 93784 seconds splits into 1, 2, 3 and 4.
    const std::pair<std::int64_t, const char*> parts[] = {
        {seconds / 86400, "time.day"},
        {seconds / 3600 % 24, "time.hour"},
        {seconds / 60 % 60, "time.minute"},
        {seconds % 60, "time.second"},
    };
    std::string text;
    for (const auto& [value, key] : parts) {
        // Negative parts are skipped as well, so a zero or negative duration gives an empty text.
        if (value <= 0) continue;
        if (!text.empty()) text += ' ';
        text += std::to_string(value) + Localization::Translate(key, false);
    }
    return text;
}

std::string Common::FormatSeconds(double seconds) {
    if (std::isnan(seconds)) return "NaN";
    if (std::isinf(seconds)) return seconds > 0 ? "Infinity" : "-Infinity";
    return GameUtils::OneDecimalText(seconds);
}

std::string Common::FormatNumber(double value) { return GameUtils::FormatNumber(value); }

engine::Vec3 Common::CanvasToWorld(const CanvasSpace& canvas, engine::Vec3 position) {
    const engine::Camera* camera = engine::Camera::Main();
    if (!camera) throw std::logic_error("CanvasToWorld needs a main camera");
    // Moves the origin to the canvas's minimum corner, then scales: with xMin -400 and scale 2, x
    // = 100 becomes 1000.
    const engine::Vec3 screen{(position.x - canvas.xMin) * canvas.scaleFactor,
                              (position.y - canvas.yMin) * canvas.scaleFactor, 0};
    return camera->ScreenToWorldPoint(screen);
}

}  // namespace nf
