#pragma once
// Space behind the play field: the sky-box faces, the scrolling star layers, and the
// splash screen's backdrop.
#include "Picture.h"

namespace artgen {

inline constexpr int kSkyboxCount = 5;
inline constexpr int kSkyboxSize = 256;  // far, soft nebula: the star layers carry the detail
inline constexpr int kLayerWidth = 540;
inline constexpr int kLayerHeight = 960;

// Skybox/<face><n>.png (faces top, front, bottom, back; n = 1..kSkyboxCount),
// Backgrounds/space<n>.png (star layers that tile vertically) and UI/splash_bg.png.
void AddBackdrops(Pictures& out);

}  // namespace artgen
