#pragma once
// Small sprites: the bullet of every weapon that fires, and the particles the effects tint.
#include "Picture.h"

namespace artgen {

void AddBullets(Pictures& out);  // Ships/Bullets/Art/<weapon>.png, pointing up
void AddEffects(Pictures& out);  // Fx/Art/<particle>.png, soft white shapes

}  // namespace artgen
