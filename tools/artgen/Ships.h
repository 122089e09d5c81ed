#pragma once
// The player's ships: one related family whose hull, wings, engines, guns and colours
// grow with the level.
#include <cairo.h>

#include "Color.h"
#include "Picture.h"

namespace artgen {

inline constexpr int kShipLevels = 40;
inline constexpr int kShipSize = 256;
inline constexpr int kThumbSize = 128;

// Draws the ship of `level` (1..kShipLevels) pointing up, centred in a kShipSize square.
void DrawShip(cairo_t* cr, int level);
// The ship on a round badge, filling a kThumbSize square.
void DrawShipThumb(cairo_t* cr, int level);
// The ship's accent colour (badges, thumbnails).
Rgb ShipAccent(int level);

void AddShips(Pictures& out);  // Ships/Art/<level>.png and Thumbs/a<level>.png

}  // namespace artgen
