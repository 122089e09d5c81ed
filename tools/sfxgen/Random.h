#pragma once
// A small seeded generator: the same seed gives the same sounds on every machine and run.
#include <cstdint>
#include <string_view>

namespace sfx {

class Random {
public:
    explicit Random(std::uint64_t seed) : state_(seed) {}

    std::uint64_t NextBits() {  // splitmix64
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    double Unit() { return static_cast<double>(NextBits() >> 11) * 0x1.0p-53; }  // [0, 1)
    float Signed() { return static_cast<float>(Unit() * 2.0 - 1.0); }            // [-1, 1)
    double Between(double low, double high) { return low + (high - low) * Unit(); }
    int Below(int n) { return static_cast<int>(Unit() * n); }

private:
    std::uint64_t state_;
};

// FNV-1a, to give every named sound its own seed.
constexpr std::uint64_t SeedOf(std::string_view text) {
    std::uint64_t h = 0xCBF29CE484222325ull;
    for (char c : text) h = (h ^ static_cast<unsigned char>(c)) * 0x100000001B3ull;
    return h;
}

}  // namespace sfx
