/*
 * Runs a wait down to exactly 0, which IsCool tests for. Engage(10) then Update(4) leaves 6, so
 * Normalized gives 0.6.
 */
#include "values/Cooldown.h"

#include <algorithm>

#include "values/Json.h"

namespace nf {

void Cooldown::Engage(double targetDuration) {
    cooldown = targetDuration;
    time = targetDuration;
}

void Cooldown::Update(double seconds) { time = std::max(0.0, time - seconds); }

float Cooldown::Normalized() const {
    if (cooldown == 0) return 0;
    return static_cast<float>(time) / static_cast<float>(cooldown);
}

}  // namespace nf

NF_JSON_TEXT_INSTANTIATE(nf::Cooldown);
