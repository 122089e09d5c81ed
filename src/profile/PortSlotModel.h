#pragma once
// One star port offer: a ship of a level, or an amount of a resource, for a price.
#include <cstdint>
#include <string>

#include "values/EntityId.h"
#include "values/GameUtils.h"
#include "values/JsonFwd.h"

namespace nf {

class PortSlotModel {
public:
    bool isShip = false;
    std::int32_t level = 0;  // ship level when isShip
    std::int64_t id = 0;     // unique per offer
    EntityId resource = EntityId::None;
    double count = 0;        // amount of `resource`
    Resources price;

    // "ship3" for a ship, else the resource's name and the count ("Missle:12").
    std::string ToString() const;

    friend bool operator==(const PortSlotModel&, const PortSlotModel&) = default;
    NF_JSON_FIELDS(isShip, level, id, resource, count, price)
};

}  // namespace nf
