#pragma once
// Enemies come down from the top: they point down, towards the player's fleet.
#include <cairo.h>

#include "Picture.h"

namespace artgen {

inline constexpr int kEnemySize = 256;
inline constexpr int kBossSize = 512;
inline constexpr int kEnemyKinds = 4;
inline constexpr int kBossKinds = 3;

// Boss 1..kBossKinds in a 256-unit square centred on the origin.
void DrawBoss(cairo_t* cr, int number);

void AddEnemies(Pictures& out);  // Enemy/Art/enemy<n>.png, dummy.png, boss<n>.png

}  // namespace artgen
