#pragma once
// What our own advertisements show: the game's features, one card each.
#include <vector>

#include "platform/services/ads/HouseAdCard.h"

namespace nf {

std::vector<engine::ads::HouseCreative> HouseCreatives();

}  // namespace nf
