#pragma once
// The interface kit: panels, buttons, bars, marks and the splash backdrop. Stretchable
// pieces keep their borders the same all round, so they can be cut into nine slices.
#include "Picture.h"

namespace artgen {

void AddUi(Pictures& out);  // UI/<name>.png
// The settings, boost and upgrade symbols, also under UI/.
void AddUiSymbols(Pictures& out);

}  // namespace artgen
