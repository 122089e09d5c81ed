#include "ShipLook.h"

#include <algorithm>
#include <array>

#include "Ships.h"

namespace artgen {
namespace {

struct TierColours {
    Rgb hull, accent, trim, flame;
};

// Cool and plain at the start, richer and warmer, then gold and prismatic at the top.
constexpr std::array<TierColours, 8> kTiers{{
    {Hex(0xc9d5e8), Hex(0x3d8bff), Hex(0x6a7a99), Hex(0x55d6ff)},
    {Hex(0xdde8d6), Hex(0x34c759), Hex(0x6f8a6a), Hex(0x7dffb0)},
    {Hex(0xeef5fb), Hex(0x13c6cf), Hex(0x5e8ca0), Hex(0x5ff7ff)},
    {Hex(0xc3bde6), Hex(0x8a5cff), Hex(0x6b5a9e), Hex(0xd08cff)},
    {Hex(0x46547a), Hex(0xff8a2b), Hex(0xa8b4d0), Hex(0xffb347)},
    {Hex(0x343754), Hex(0xff3b5c), Hex(0xc9a56a), Hex(0xff6a8a)},
    {Hex(0xf6eed8), Hex(0xffb81f), Hex(0xc08a2a), Hex(0xfff1a0)},
    {Hex(0x1d2452), Hex(0x3cf2ff), Hex(0xff5ce1), Hex(0xe0fbff)},
}};

}  // namespace

ShipLook LookFor(int level) {
    level = std::clamp(level, 1, kShipLevels);
    ShipLook s;
    s.level = level;
    s.tier = (level - 1) / 5;
    s.step = (level - 1) % 5;
    const double growth = (level - 1) / static_cast<double>(kShipLevels - 1);
    s.scale = 0.5 + 0.48 * growth;
    const TierColours& c = kTiers[static_cast<std::size_t>(s.tier)];
    s.hull = c.hull;
    s.accent = c.accent;
    s.trim = c.trim;
    s.flame = c.flame;
    s.glass = Mix(pal::kCyan, c.accent, 0.35);
    // Sizes grow with the level itself, not the step, so no ship is smaller than the one
    // below it when a new design family starts.
    s.hullHalfWidth = 15 + 0.38 * (level - 1);
    s.wingRoot = s.hullHalfWidth * 0.7;
    s.wingSpan = 52 + 1.3 * (level - 1);
    s.gunPairs = 1 + (level >= 3 ? 1 : 0) + (s.tier >= 4 ? 1 : 0);
    s.tailFins = level >= 3;
    s.pods = s.tier >= 3;
    s.aura = s.tier >= 6;
    s.stripes = std::min(3, (s.step + s.tier) / 2);
    s.lights = s.step >= 3 ? 2 : (s.step >= 1 ? 1 : 0);
    return s;
}

}  // namespace artgen
