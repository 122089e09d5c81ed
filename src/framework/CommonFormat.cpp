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

std::string TwoDigits(std::int64_t value) {
    char buffer[24];
    std::snprintf(buffer, sizeof buffer, "%02lld", static_cast<long long>(value));
    return buffer;
}

// Adds one to a string of decimal digits.
void IncrementDigits(std::string& digits) {
    for (auto i = digits.size(); i-- > 0;) {
        if (digits[i] != '9') {
            ++digits[i];
            return;
        }
        digits[i] = '0';
    }
    digits.insert(digits.begin(), '1');
}

// The magnitude's tenths as decimal digits, rounded half away from zero on the value's first
// 15 significant digits (so 0.15 and 2.25 round up, as a person reading them expects).
std::string TenthsDigits(double magnitude) {
    char buffer[40];
    std::snprintf(buffer, sizeof buffer, "%.14e", magnitude);
    std::string significant;
    const char* p = buffer;
    for (; *p && *p != 'e'; ++p)
        if (*p >= '0' && *p <= '9') significant += *p;  // skips the point, whatever the locale
    const long exponent = *p == 'e' ? std::strtol(p + 1, nullptr, 10) : 0;
    const long keep = exponent + 2;  // integer digits plus one decimal
    if (keep < 0) return "0";
    if (keep >= static_cast<long>(significant.size()))
        return significant + std::string(static_cast<std::size_t>(keep) - significant.size(), '0');
    std::string tenths = significant.substr(0, static_cast<std::size_t>(keep));
    if (significant[static_cast<std::size_t>(keep)] >= '5') IncrementDigits(tenths);
    return tenths.empty() ? "0" : tenths;
}

// The same digits without text formatting, for the values a clock shows every frame: below a
// million and more than a millionth away from a half tenth, the rounding above cannot differ
// from rounding the value itself (its 15-digit rounding moves it by far less). Empty otherwise.
std::string QuickTenthsDigits(double magnitude) {
    if (!(magnitude < 1e6)) return {};
    const double scaled = magnitude * 10;
    const double whole = std::floor(scaled);
    const double fraction = scaled - whole;
    if (std::fabs(fraction - 0.5) < 1e-6) return {};
    return std::to_string(static_cast<long long>(whole) + (fraction > 0.5 ? 1 : 0));
}

}  // namespace

std::string Common::FormatTime(std::int32_t seconds) {
    const std::int64_t magnitude = std::llabs(static_cast<long long>(seconds));
    return TwoDigits(magnitude / 3600 % 24) + ":" + TwoDigits(magnitude / 60 % 60) + ":" + TwoDigits(magnitude % 60);
}

std::string Common::FormatTimeHuman(std::int64_t seconds) {
    const std::pair<std::int64_t, const char*> parts[] = {
        {seconds / 86400, "time.day"},
        {seconds / 3600 % 24, "time.hour"},
        {seconds / 60 % 60, "time.minute"},
        {seconds % 60, "time.second"},
    };
    std::string text;
    for (const auto& [value, key] : parts) {
        if (value <= 0) continue;
        if (!text.empty()) text += ' ';
        text += std::to_string(value) + Localization::Translate(key, false);
    }
    return text;
}

std::string Common::FormatSeconds(double seconds) {
    if (std::isnan(seconds)) return "NaN";
    if (std::isinf(seconds)) return seconds > 0 ? "Infinity" : "-Infinity";
    std::string tenths = QuickTenthsDigits(std::fabs(seconds));
    if (tenths.empty()) tenths = TenthsDigits(std::fabs(seconds));
    if (tenths.size() < 2) tenths.insert(tenths.begin(), 2 - tenths.size(), '0');
    const auto firstNonZero = tenths.find_first_not_of('0');
    const bool negative = seconds < 0 && firstNonZero != std::string::npos;
    std::string whole = tenths.substr(0, tenths.size() - 1);
    whole.erase(0, std::min(whole.find_first_not_of('0'), whole.size() - 1));
    return (negative ? "-" : "") + whole + "." + tenths.back();
}

std::string Common::FormatNumber(double value) { return GameUtils::FormatNumber(value); }

engine::Vec3 Common::CanvasToWorld(const CanvasSpace& canvas, engine::Vec3 position) {
    const engine::Camera* camera = engine::Camera::Main();
    if (!camera) throw std::logic_error("CanvasToWorld needs a main camera");
    const engine::Vec3 screen{(position.x - canvas.xMin) * canvas.scaleFactor,
                              (position.y - canvas.yMin) * canvas.scaleFactor, 0};
    return camera->ScreenToWorldPoint(screen);
}

}  // namespace nf
