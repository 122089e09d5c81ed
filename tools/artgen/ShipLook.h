#pragma once
// What a ship of a given level is made of; the drawing reads only this record.
#include "Color.h"

namespace artgen {

struct ShipLook {
    int level = 1;
    int tier = 0;   // a new design family every five levels
    int step = 0;   // 0..4 within the tier: each step adds parts
    double scale = 1;
    Rgb hull, accent, trim, flame, glass;
    double hullHalfWidth = 16;
    double noseY = -104, tailY = 70;
    double wingRoot = 12, wingSpan = 50;
    int gunPairs = 1;
    bool tailFins = false, pods = false, aura = false;
    int stripes = 0, lights = 0;
};

ShipLook LookFor(int level);

}  // namespace artgen
