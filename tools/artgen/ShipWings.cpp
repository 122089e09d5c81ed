/*
 * Turns a ship's tier, wing root and wing span into right-hand wing outlines, with the nose
 * towards negative y. WingsFor picks one builder by tier; the builders keep y fixed and derive x
 * from the root and span, so a wing widens with the level but keeps its depth. Each builder puts
 * the main wing in the first plate and begins it with the root and then the next point of the
 * leading edge, because GunMounts reads those two points.
 */
#include "ShipWings.h"

namespace artgen {
namespace {

using Plate = std::vector<Pt>;

WingSet Swept(double r, double S) { return {{Plate{{r, -15}, {S, 30}, {S, 46}, {r, 56}}}, false}; }

WingSet NotchedDelta(double r, double S) {
    return {{Plate{{r, -28}, {S * 0.72, 14}, {S, 36}, {S, 52}, {S * 0.72, 44}, {r, 60}}}, false};
}

WingSet WithCanards(double r, double S) {
    return {{Plate{{r, -8}, {S, 34}, {S, 50}, {S * 0.55, 46}, {r, 62}},
             Plate{{r * 0.9, -66}, {r + 20, -50}, {r + 20, -42}, {r * 0.9, -40}}},
            false};
}

WingSet Cranked(double r, double S) {
    return {{Plate{{r, -48}, {S * 0.55, -2}, {S, 24}, {S, 42}, {S * 0.6, 40}, {r, 64}},
             Plate{{S - 3, 4}, {S + 7, 20}, {S + 7, 50}, {S - 3, 42}}},
            false};
}

WingSet Staggered(double r, double S) {
    return {{Plate{{r, -2}, {S, 38}, {S, 54}, {r, 64}},
             Plate{{r, -42}, {S * 0.82, -10}, {S * 0.82, 2}, {r, 8}}},
            false};
}

WingSet Crescent(double r, double S) {
    return {{Plate{{r, -34}, {S * 0.7, -14}, {S, 28}, {S * 0.95, 62}, {S * 0.62, 38}, {r, 58}}}, true};
}

WingSet Feathered(double r, double S) {
    WingSet w{{Plate{{r, -32}, {S * 0.56, -10}, {S * 0.6, 52}, {r, 64}}}, false};
    for (int i = 0; i < 3; ++i) {
        // Feather 0 starts at y -26 and reaches 1.04 of the span, feather 2 starts at y 24 and
        // reaches 0.84, so they shorten towards the tail.
        const double y = -26 + i * 25.0, reach = S * (1.04 - 0.1 * i);
        w.plates.push_back(Plate{{S * 0.42, y}, {reach, y + 20}, {reach - 2, y + 38}, {S * 0.42, y + 26}});
    }
    return w;
}

WingSet ForwardBlades(double r, double S) {
    return {{Plate{{r, -14}, {S * 0.92, -44}, {S, -30}, {S * 0.7, 26}, {S * 0.85, 62}, {r, 64}},
             Plate{{r, 18}, {S * 0.62, 42}, {S * 0.58, 70}, {r, 66}}},
            false};
}

}  // namespace

WingSet WingsFor(const ShipLook& s) {
    const double r = s.wingRoot, S = s.wingSpan;
    switch (s.tier) {
        case 0: return Swept(r, S);
        case 1: return NotchedDelta(r, S);
        case 2: return WithCanards(r, S);
        case 3: return Cranked(r, S);
        case 4: return Staggered(r, S);
        case 5: return Crescent(r, S);
        case 6: return Feathered(r, S);
        default: return ForwardBlades(r, S);
    }
}

std::vector<Pt> GunMounts(const ShipLook& s) {
    // Along the main wing's leading edge, so the guns sit on the wing.
    const WingSet wings = WingsFor(s);
    const std::vector<Pt>& wing = wings.plates.front();
    const Pt root = wing[0], tip = wing[1];
    std::vector<Pt> mounts;
    for (int i = 0; i < s.gunPairs; ++i) {
        // One pair sits midway at t 0.575, a case of its own because the division would be by
        // zero; two pairs sit at 0.3 and 0.85, three at 0.3, 0.575 and 0.85.
        const double t = 0.3 + 0.55 * (s.gunPairs == 1 ? 0.5 : i / (s.gunPairs - 1.0));
        mounts.push_back({root.x + (tip.x - root.x) * t, root.y + (tip.y - root.y) * t + 10});
    }
    return mounts;
}

}  // namespace artgen
