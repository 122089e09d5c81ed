#pragma once
// What a planet is made of: its kind, colours, ring and the seeds of its surface.
#include <cstdint>
#include <vector>

#include "Color.h"

namespace artgen {

enum class PlanetKind { Rocky, Desert, Ice, Lava, Gas, Ocean, Toxic };

struct ColourStop {
    double at;
    Rgb colour;
};

class Ramp {
public:
    explicit Ramp(std::vector<ColourStop> stops) : stops_(std::move(stops)) {}
    Rgb At(double t) const;

private:
    std::vector<ColourStop> stops_;
};

struct PlanetLook {
    PlanetKind kind = PlanetKind::Rocky;
    std::uint32_t seed = 1;
    Ramp surface{{{0, kWhite}, {1, kWhite}}};
    Rgb atmosphere;
    Rgb tint;               // shifts the kind's colours so no two planets match
    double tintAmount = 0;
    double tilt = 0;        // axis tilt, radians
    double detail = 3;      // noise frequency
    bool ring = false;
    Rgb ringColour;
    int craters = 0;
};

PlanetLook PlanetLookFor(int number);

}  // namespace artgen
