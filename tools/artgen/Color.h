#pragma once
// Colours as straight RGB in 0..1, with the few operations the drawings need.
#include <algorithm>
#include <cstdint>

namespace artgen {

struct Rgb {
    double r = 0, g = 0, b = 0;
};

constexpr Rgb Hex(std::uint32_t v) {
    return {((v >> 16) & 0xff) / 255.0, ((v >> 8) & 0xff) / 255.0, (v & 0xff) / 255.0};
}

constexpr Rgb Mix(Rgb a, Rgb b, double t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

// amount > 0 moves towards white, < 0 towards black.
constexpr Rgb Shade(Rgb c, double amount) {
    return amount >= 0 ? Mix(c, Rgb{1, 1, 1}, amount) : Mix(c, Rgb{0, 0, 0}, -amount);
}

constexpr Rgb kWhite{1, 1, 1};
constexpr Rgb kInk = Hex(0x0b1026);  // the outline colour every drawing shares

// The shared palette: cool player side, hot enemy side, warm rewards.
namespace pal {
constexpr Rgb kNavy = Hex(0x141c46);
constexpr Rgb kDeep = Hex(0x070b1f);
constexpr Rgb kCyan = Hex(0x38d9ff);
constexpr Rgb kTeal = Hex(0x2fe0c0);
constexpr Rgb kGold = Hex(0xffc93c);
constexpr Rgb kOrange = Hex(0xff8a2b);
constexpr Rgb kRed = Hex(0xff3b4f);
constexpr Rgb kMagenta = Hex(0xff4fd8);
constexpr Rgb kViolet = Hex(0x9a6bff);
constexpr Rgb kGreen = Hex(0x5fe36a);
constexpr Rgb kSteel = Hex(0xa9b8cf);
constexpr Rgb kIce = Hex(0xbff4ff);
constexpr Rgb kPink = Hex(0xff7eb6);
}  // namespace pal

}  // namespace artgen
