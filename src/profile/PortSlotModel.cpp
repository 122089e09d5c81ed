/*
 * Writes a star port offer as short text, ship or resource.
 */
#include "profile/PortSlotModel.h"

namespace nf {

std::string PortSlotModel::ToString() const {
    if (isShip) return "ship" + std::to_string(level);
    return nf::ToString(resource) + ":" + DoubleToText(count);
}

}  // namespace nf
