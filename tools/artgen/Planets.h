#pragma once
// Sixty planets (rocky, desert, ice, lava, gas, ocean, toxic; some ringed), each also as the
// highlighted thumbnail the map shows.
#include <cairo.h>

#include "Picture.h"

namespace artgen {

inline constexpr int kPlanetCount = 60;
inline constexpr int kPlanetSize = 512;
inline constexpr int kPlanetThumbSize = 256;

// Planet 1..kPlanetCount filling a size x size square; `highlighted` adds the selection glow.
void DrawPlanet(cairo_t* cr, int number, int size, bool highlighted);

void AddPlanets(Pictures& out);  // Planets/planet_<n>.png and Planets/planet<n>_h.png

}  // namespace artgen
