#pragma once
// One icon per entity (and per extra sprite name), in one style; the same symbol framed as
// a badge for the earnings list and as a plate for the quests list.
#include <cairo.h>

#include <string_view>

#include "Picture.h"

namespace artgen {

inline constexpr int kIconSize = 128;

bool HasIcon(std::string_view name);
// Draws the bare icon in a kIconSize square; throws for an unknown name.
void DrawIcon(cairo_t* cr, std::string_view name);

// Entity/<name>.png (also entity/<name>.png: the team screen writes the folder in lower
// case), Earnings/<name>.png and Quests/<name>.png.
void AddIcons(Pictures& out);

}  // namespace artgen
