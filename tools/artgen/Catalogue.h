#pragma once
// Every picture the game loads, by asset path.
#include "Picture.h"

namespace artgen {

Pictures Catalogue();

}  // namespace artgen
