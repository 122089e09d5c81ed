#pragma once
// Reward chests, one look per chest type, closed and open.
#include <cairo.h>

#include "Picture.h"

namespace artgen {

enum class ChestType { Free, Light, Medium, Huge, Epic };

// Draws the chest in a 256-pixel square, origin at its top left.
void DrawChest(cairo_t* cr, ChestType type, bool open);

// chest/closed_<Type>.png and chest/opened_<Type>.png (the names the chest popup loads),
// with copies at Chests/<Type>.png and Chests/<Type>_open.png.
void AddChests(Pictures& out);

}  // namespace artgen
