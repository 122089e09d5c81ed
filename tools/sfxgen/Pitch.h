#pragma once
#include <cmath>

namespace sfx {

// Equal temperament, A4 (note 69) = 440 Hz.
inline double MidiHz(double note) { return 440.0 * std::pow(2.0, (note - 69.0) / 12.0); }

}  // namespace sfx
