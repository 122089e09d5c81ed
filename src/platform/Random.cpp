/*
 * Draws uniform numbers from a generator and holds the shared instance, which is built on first
 * use.
 */
#include "platform/Random.h"

#include <chrono>

namespace engine {

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    // The distribution includes both ends, hence the minus one: Range(0, 3) draws 0, 1 or 2.
    return std::uniform_int_distribution<int>(minInclusive, maxExclusive - 1)(gen_);
}

float Random::Range(float minInclusive, float maxInclusive) {
    if (maxInclusive <= minInclusive) return minInclusive;
    return std::uniform_real_distribution<float>(minInclusive, maxInclusive)(gen_);
}

Random& CurrentRandom() {
    static Random random(static_cast<std::uint64_t>(
        std::chrono::system_clock::now().time_since_epoch().count()));
    return random;
}

void SeedCurrentRandom(std::uint64_t seed) { CurrentRandom().Seed(seed); }

}  // namespace engine
