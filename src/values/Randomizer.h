#pragma once
// Randomizer, a deterministic random source walking a fixed table of 1000
// pre-drawn numbers (1 to 499). The sequence is the same in every run for the same start.
#include <cstdint>
#include <functional>
#include <span>
#include <string_view>

namespace nf {

class Randomizer {
public:
    static constexpr std::int32_t kTableSize = 1000;

    // Position in the shared table, 0 to 999.
    std::int32_t index = 0;

    Randomizer() = default;
    // index = prerandom modulo 1000 (a negative prerandom wraps into 0..999 as well).
    explicit Randomizer(std::int64_t prerandom);

    // The table entry at index, then index moves on (999 wraps to 0). Always 1 to 499.
    int Next();
    // Next() % 100 < chance (chance in percent).
    bool CheckChance(int chance);
    // min + Next() % (max - min); min itself when max == min (no division by zero).
    int Range(int min, int max);
    // index = prerandom modulo 1000 (wrapped into 0..999), then logs "Random: Reset:<index>".
    void Reset(std::int64_t prerandom);

    // The shared instance, created on first request with index 0.
    static Randomizer& Instance();
    // The fixed table.
    static std::span<const std::int32_t, kTableSize> Randoms();

    // Where Reset writes its line (the platform log; standard error until replaced).
    // Passing an empty function restores the default. Returns the previous sink.
    using LogSink = std::function<void(std::string_view)>;
    static LogSink SetLogSink(LogSink sink);

    friend bool operator==(const Randomizer&, const Randomizer&) = default;
};

}  // namespace nf
