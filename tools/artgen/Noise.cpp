/*
 * Supplies repeatable randomness for drawings. Rng moves its state on with each draw, so results
 * depend on the order of calls, while Noise2 depends only on seed and position.
 */
#include "Noise.h"

#include <cmath>

namespace artgen {

std::uint64_t Rng::Next() {
    // splitmix64: tiny, fast and good enough for picking shapes and colours.
    std::uint64_t z = (state_ += 0x9e3779b97f4a7c15ull);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return z ^ (z >> 31);
}

// Keeps the top 53 bits, as many as a double holds exactly, and divides by 2^53, so the result can
// be 0 but never 1.
double Rng::Uniform() { return static_cast<double>(Next() >> 11) * (1.0 / 9007199254740992.0); }

double Rng::Range(double lo, double hi) { return lo + (hi - lo) * Uniform(); }

int Rng::Int(int lo, int hi) {
    // Both ends are included: Int(1, 6) has a span of 6. hi must not be below lo.
    const auto span = static_cast<std::uint64_t>(hi - lo + 1);
    return lo + static_cast<int>(Next() % span);
}

double Noise2::Lattice(int x, int y) const {
    std::uint32_t h = seed_ ^ (static_cast<std::uint32_t>(x) * 0x27d4eb2du) ^
                      (static_cast<std::uint32_t>(y) * 0x165667b1u);
    h = (h ^ (h >> 15)) * 0x2c1b3c6du;
    h = (h ^ (h >> 12)) * 0x297a2d39u;
    h ^= h >> 15;
    return (h & 0xffffff) / 16777215.0;
}

double Noise2::At(double x, double y) const {
    // Floor, not a cast, keeps cells even below zero: -0.3 belongs to cell -1 at 0.7.
    const double fx = std::floor(x), fy = std::floor(y);
    const int ix = static_cast<int>(fx), iy = static_cast<int>(fy);
    double tx = x - fx, ty = y - fy;
    tx = tx * tx * (3 - 2 * tx);
    ty = ty * ty * (3 - 2 * ty);
    const double a = Lattice(ix, iy), b = Lattice(ix + 1, iy);
    const double c = Lattice(ix, iy + 1), d = Lattice(ix + 1, iy + 1);
    const double top = a + (b - a) * tx, bottom = c + (d - c) * tx;
    return top + (bottom - top) * ty;
}

double Noise2::Fbm(double x, double y, int octaves) const {
    double sum = 0, weight = 0.5, total = 0;
    for (int i = 0; i < octaves; ++i) {
        sum += weight * At(x, y);
        total += weight;
        x = x * 2.03 + 17.1;
        y = y * 2.03 + 31.7;
        weight *= 0.5;
    }
    // Three octaves weigh 0.875 in total; dividing by that keeps the result within 0..1. At least
    // one octave is needed.
    return sum / total;
}

}  // namespace artgen
