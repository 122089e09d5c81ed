#pragma once
// The one source of randomness. Seeded from the wall clock by default; tests and
// simulations seed it so a run can be replayed exactly.
#include <cstdint>
#include <random>

namespace engine {

class Random {
public:
    explicit Random(std::uint64_t seed) : gen_(seed) {}

    void Seed(std::uint64_t seed) { gen_.seed(seed); }
    // Uniform in [0, 1).
    double NextDouble() { return std::uniform_real_distribution<double>(0.0, 1.0)(gen_); }
    // Uniform integer in [minInclusive, maxExclusive); answers minInclusive for an empty range.
    int Range(int minInclusive, int maxExclusive);
    // Uniform float in [minInclusive, maxInclusive).
    float Range(float minInclusive, float maxInclusive);
    std::uint64_t NextU64() { return gen_(); }
    std::mt19937_64& Generator() { return gen_; }

private:
    std::mt19937_64 gen_;
};

// The process-wide random source.
Random& CurrentRandom();
// Reseeds the process-wide source (the --seed flag and tests use this).
void SeedCurrentRandom(std::uint64_t seed);

}  // namespace engine
