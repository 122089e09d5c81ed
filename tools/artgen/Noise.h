#pragma once
// Deterministic randomness: a seeded generator and smooth value noise, so every run draws
// the same pictures.
#include <cstdint>

namespace artgen {

class Rng {
public:
    explicit Rng(std::uint64_t seed) : state_(seed) {}
    std::uint64_t Next();
    double Uniform();                       // [0, 1)
    double Range(double lo, double hi);     // [lo, hi)
    int Int(int lo, int hi);                // [lo, hi] inclusive

private:
    std::uint64_t state_;
};

// Value noise over the plane, in [0, 1], smooth between integer lattice points.
class Noise2 {
public:
    explicit Noise2(std::uint32_t seed) : seed_(seed) {}
    double At(double x, double y) const;
    // Sum of `octaves` layers, each twice the frequency and half the weight; in [0, 1].
    double Fbm(double x, double y, int octaves) const;

private:
    double Lattice(int x, int y) const;
    std::uint32_t seed_;
};

}  // namespace artgen
