/*
 * Turns a planet number into its look. PlanetLookFor seeds one generator from the number and draws
 * the traits from it in a fixed order, so a number keeps its look from run to run. SurfaceOf
 * shares that generator by reference, and some draws depend on the kind, so adding or moving a
 * draw changes the traits drawn after it.
 */
#include "PlanetLook.h"

#include <algorithm>
#include <array>

#include "Noise.h"

namespace artgen {

// Positions outside the stops take the nearest end colour. The stops must be non-empty and
// ascending. On the ocean ramp, 0.515 lies between 0.5 and 0.53 and gives an even mix of deep blue
// and sand.
Rgb Ramp::At(double t) const {
    if (t <= stops_.front().at) return stops_.front().colour;
    for (std::size_t i = 1; i < stops_.size(); ++i) {
        if (t <= stops_[i].at) {
            const ColourStop& a = stops_[i - 1];
            const ColourStop& b = stops_[i];
            // t is already known to be above a.at, so the divisor is positive even where two stops
            // share a position.
            return Mix(a.colour, b.colour, (t - a.at) / (b.at - a.at));
        }
    }
    return stops_.back().colour;
}

namespace {

// Gas giants come in several colour schemes.
const std::array<Ramp, 4> kGasSchemes{
    Ramp{{{0, Hex(0x8a4a24)}, {0.35, Hex(0xd99a5b)}, {0.6, Hex(0xf3dcb0)}, {0.8, Hex(0xc7763f)}, {1, Hex(0xfff1d6)}}},
    Ramp{{{0, Hex(0x1d3f8a)}, {0.4, Hex(0x4c8fe0)}, {0.7, Hex(0xa8e1ff)}, {1, Hex(0xf2fbff)}}},
    Ramp{{{0, Hex(0x4a1f6e)}, {0.4, Hex(0x9b4fc9)}, {0.7, Hex(0xf08ad0)}, {1, Hex(0xffe0f4)}}},
    Ramp{{{0, Hex(0x0f4a45)}, {0.4, Hex(0x2ba58f)}, {0.7, Hex(0x9fe8c4)}, {1, Hex(0xeafff4)}}},
};

Ramp SurfaceOf(PlanetKind kind, Rng& rng) {
    switch (kind) {
        case PlanetKind::Rocky:
            return Ramp{{{0, Hex(0x3b3440)}, {0.45, Hex(0x6f6270)}, {0.7, Hex(0xa89a9e)}, {1, Hex(0xe0d8d2)}}};
        case PlanetKind::Desert:
            return Ramp{{{0, Hex(0x7a3d1e)}, {0.4, Hex(0xc9753a)}, {0.7, Hex(0xe8b06a)}, {1, Hex(0xf7dca0)}}};
        case PlanetKind::Ice:
            return Ramp{{{0, Hex(0x3f6aa0)}, {0.35, Hex(0x8fc3e8)}, {0.65, Hex(0xd9f2ff)}, {1, kWhite}}};
        case PlanetKind::Lava:
            return Ramp{{{0, Hex(0xffd34a)}, {0.06, Hex(0xff5a1f)}, {0.14, Hex(0x5a1a14)}, {0.3, Hex(0x2a1a1e)}, {1, Hex(0x4a3438)}}};
        // Gas is the one kind that uses a draw here, which shifts its later draws by one.
        case PlanetKind::Gas: return kGasSchemes[static_cast<std::size_t>(rng.Int(0, 3))];
        case PlanetKind::Ocean:
            return Ramp{{{0, Hex(0x0b2f6a)}, {0.5, Hex(0x1f7fd0)}, {0.53, Hex(0xe8d8a0)}, {0.58, Hex(0x3f9b4a)},
                         {0.75, Hex(0x7d6a3e)}, {0.9, Hex(0xb9b2a8)}, {1, kWhite}}};
        case PlanetKind::Toxic:
            return Ramp{{{0, Hex(0x1f3a14)}, {0.4, Hex(0x6f9e22)}, {0.7, Hex(0xc9e04a)}, {1, Hex(0xf4ffb0)}}};
    }
    return Ramp{{{0, kWhite}, {1, kWhite}}};
}

Rgb AtmosphereOf(PlanetKind kind, const Ramp& surface) {
    switch (kind) {
        case PlanetKind::Rocky: return Hex(0xb8c0d8);
        case PlanetKind::Lava: return Hex(0xff6a2a);
        case PlanetKind::Ocean: return Hex(0x6ab8ff);
        case PlanetKind::Ice: return Hex(0xbff4ff);
        default: return Shade(surface.At(0.7), 0.2);
    }
}

}  // namespace

// Numbers start at 1, because number - 1 indexes the cycle: 1 is Ocean, 7 is Rocky, 8 is Ocean
// again.
PlanetLook PlanetLookFor(int number) {
    constexpr std::array<PlanetKind, 7> kCycle{PlanetKind::Ocean, PlanetKind::Gas,  PlanetKind::Lava,  PlanetKind::Ice,
                                               PlanetKind::Desert, PlanetKind::Toxic, PlanetKind::Rocky};
    Rng rng(static_cast<std::uint64_t>(number) * 7919 + 13);
    PlanetLook p;
    p.kind = kCycle[static_cast<std::size_t>((number - 1) % 7)];
    p.seed = static_cast<std::uint32_t>(rng.Next());
    p.surface = SurfaceOf(p.kind, rng);
    constexpr std::array<Rgb, 6> kTints{pal::kViolet, pal::kTeal, pal::kRed, pal::kGold, pal::kPink, pal::kCyan};
    p.tint = kTints[static_cast<std::size_t>(rng.Int(0, 5))];
    p.tintAmount = p.kind == PlanetKind::Ocean ? 0.0 : rng.Range(0.0, 0.32);
    // The rim colour gets the same tint that SurfaceColour later mixes into the ground, so the two
    // stay matched.
    p.atmosphere = Mix(AtmosphereOf(p.kind, p.surface), p.tint, p.tintAmount);
    p.tilt = rng.Range(-0.45, 0.45);
    p.detail = rng.Range(2.2, 3.6);
    const bool ringable = p.kind == PlanetKind::Gas || p.kind == PlanetKind::Ice || p.kind == PlanetKind::Rocky;
    // The short circuit means that kinds without rings skip this draw.
    p.ring = ringable && rng.Uniform() < 0.6;
    p.ringColour = Mix(p.surface.At(0.8), Hex(0xffe6b0), 0.4);
    p.craters = (p.kind == PlanetKind::Rocky || p.kind == PlanetKind::Ice || p.kind == PlanetKind::Desert) ? rng.Int(4, 9) : 0;
    return p;
}

}  // namespace artgen
