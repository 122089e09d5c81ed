#pragma once
// The right-hand wing outlines of each ship tier (the left wing is their mirror image).
#include <vector>

#include "ShipLook.h"
#include "Shapes.h"

namespace artgen {

struct WingSet {
    std::vector<std::vector<Pt>> plates;  // drawn back to front
    bool smooth = false;                  // curved outlines instead of straight edges
};

WingSet WingsFor(const ShipLook& s);

// Where guns sit on the right wing, front to back.
std::vector<Pt> GunMounts(const ShipLook& s);

}  // namespace artgen
