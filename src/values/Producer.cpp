#include "values/Producer.h"

#include <cmath>
#include <cstdint>

#include "values/GameUtils.h"
#include "values/Json.h"

namespace nf {
namespace {

// trunc(q) as a 64-bit integer, saturating at the range's ends (NaN gives 0), as a double.
double TruncateToInt64(double q) {
    constexpr double kMax = 9223372036854775807.0;
    if (std::isnan(q)) return 0;
    if (q >= kMax) return kMax;
    if (q <= -kMax) return -kMax;
    return static_cast<double>(static_cast<std::int64_t>(q));
}

}  // namespace

void Producer::Update(double deltaTime) {
    time = time + deltaTime;
    // Most updates stay inside the period (a ship's weapon clocks run every frame): no whole
    // period, nothing to add, and the remainder is the time itself, without the division.
    if (period > 0 && time >= 0 && time < period && production.Count() == 0) {
        produced = produced + 0.0;
        return;
    }
    // A non-positive period would divide by zero; it counts one period per update instead. A NaN period keeps plain arithmetic (nothing is produced).
    const bool divisible = !(period <= 0);
    const double n = divisible ? TruncateToInt64(time / period) : 1;
    GameUtils::AddMultiplied(storage, production, n);
    produced = produced + n;
    time = divisible ? std::fmod(time, period) : 0;
}

HashTable<EntityId, double> Producer::Extract() {
    HashTable<EntityId, double> result(storage);
    storage.Clear();
    produced = 0;
    return result;
}

}  // namespace nf

NF_JSON_TEXT_INSTANTIATE(nf::Producer);
