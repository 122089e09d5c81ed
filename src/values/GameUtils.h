#pragma once
// GameUtils, the static helpers of the values layer: resource arithmetic,
// compact number formatting, rich-text rendering of resource tables, time stamps, list
// shuffling and weighted picking.
//
// Scene-object helpers (FindObjects, FindObject, RemoveChildren) need the
// engine and live in the framework layer. LoadTextFile/SaveTextFile are in values/TextFile.h.
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "values/EntityId.h"
#include "values/HashTable.h"
#include "values/Randomizer.h"

namespace nf {

class Formula;

// A resource table: prices, rewards, the wallet, statistics, production.
using Resources = HashTable<EntityId, double>;

// How FormatNumber writes large numbers: the game's letters ("1.2K", "3aa"), scientific
// ("1.23e4") or engineering ("12.3e3"). The numbers are stored in saved files.
enum class NumberNotation : std::int32_t { Letters = 0, Scientific = 1, Engineering = 2 };
inline constexpr std::int32_t kNumberNotations = 3;

enum class Platform : std::int32_t { PC = 0, GooglePlay = 1, AppStore = 2 };

namespace GameUtils {

// ---- resource arithmetic (each returns a new table; the arguments' values are unchanged) ----

// A copy of `a`, then result[key] += b[key] for each key of `b` in order (new keys appended).
Resources Summ(const Resources& a, const Resources& b);
// A copy of `a` with every value multiplied by `mult`.
Resources Multiply(const Resources& a, double mult);
// into = Summ(into, Multiply(b, mult)), in place: the same values, nothing copied.
void AddMultiplied(Resources& into, const Resources& b, double mult);
// a − b over every key except Time; keys only in `b` get negative values; never holds Time.
Resources Minus(const Resources& a, const Resources& b);
// False as soon as have[key] < need[key] for a key of `need` other than Time. Reading `have`
// inserts its missing keys with 0 (the game's read), hence the non-const reference.
bool IsEnough(Resources& have, const Resources& need);
// True when no value is greater than 0 (an empty table is empty).
bool IsEmptyResources(const Resources& res);
// For each key in order: v = formula.Calculate(x) truncated toward zero to a 64-bit integer;
// keys with v > 0 get v, the others are left out. (ResourcesFormula derives from this table.)
Resources CalculateEntityFormulas(const HashTable<EntityId, Formula>& formulas, double x);

// ---- formatting ----

// Compact number: "899", "0.9K", "1.2K", "123.4M", "1aa", "-1234.6". Values past the
// last suffix "bz" (9e170 and up) are written in exponent form with the mantissa truncated to
// one decimal ("9.5E+170"); infinity is "Infinity" ("-Infinity"), NaN is "NaN".
//
// In the scientific and engineering notations, numbers below 1000 are written as in the
// letters one; from 1000 on as mantissa "e" exponent, the mantissa truncated to three
// significant digits (like the letters, never more than there is): 1999 gives "1.99e3"
// (scientific) and 12345 "12.3e3" (engineering). Negative numbers get a "-" in front.
std::string FormatNumber(double value);
// FormatNumber in the notation the player chose (SetNumberNotation), or in `notation`.
std::string FormatNumber(double value, NumberNotation notation);
// `value` (finite) with exactly one decimal digit, rounded half away from zero on its first 15
// significant digits (0.15 and 2.25 round up, as a person reading them expects); a value that
// rounds to zero has no "-". The tenths of FormatNumber and of the clocks' seconds.
std::string OneDecimalText(double value);
void SetNumberNotation(NumberNotation notation);
NumberNotation GetNumberNotation();
// Entries "<sprite name=N>" + FormatNumber(v) (or amount first when iconAfter), joined by " ".
// A null converter means a CustomEntityNameConverter.
std::string FormatEntities(const Resources& resources, bool iconAfter = false,
                           const EntityNameConverter* converter = nullptr);
// As FormatEntities, with each amount written as floor(value) in plain decimal digits.
std::string FormatEntitiesFull(const Resources& resources, bool iconAfter = false,
                               const EntityNameConverter* converter = nullptr);
// "<color=" + color + ">" + text + "</color>".
std::string HighlightText(std::string_view text, std::string_view color);

// ---- other utilities ----

// Current UTC time (engine::CurrentClock()) as whole Unix seconds, the fraction dropped.
std::int64_t GetCurrentTimestamp();
// Current UTC time in whole Unix milliseconds, divided by 1000.
double GetCurrentTimestampFull();
// Always GooglePlay.
constexpr Platform GetCurrentPlatform() { return Platform::GooglePlay; }

// ---- randomness ----

// A uniform integer in [minInclusive, maxExclusive) from engine::CurrentRandom();
// minInclusive for an empty range.
int RandomRange(int minInclusive, int maxExclusive);
// Uniform in [min, max], both ends included, in single precision (24 bits of the source).
float RandomFloatInclusive(float min, float max);

// A random permutation of `list` drawn from engine::CurrentRandom() (the argument is unchanged).
template <class T>
std::vector<T> Randomize(const std::vector<T>& list) {
    std::vector<T> pool(list);
    std::vector<T> result;
    result.reserve(pool.size());
    while (!pool.empty()) {
        const auto k = static_cast<std::size_t>(RandomRange(0, static_cast<int>(pool.size())));
        result.push_back(std::move(pool[k]));
        pool.erase(pool.begin() + static_cast<std::ptrdiff_t>(k));
    }
    return result;
}

// The same, with k = randomizer.Next() % pool count.
template <class T>
std::vector<T> Randomize(Randomizer& randomizer, const std::vector<T>& list) {
    std::vector<T> pool(list);
    std::vector<T> result;
    result.reserve(pool.size());
    while (!pool.empty()) {
        const auto k = static_cast<std::size_t>(randomizer.Next()) % pool.size();
        result.push_back(std::move(pool[k]));
        pool.erase(pool.begin() + static_cast<std::ptrdiff_t>(k));
    }
    return result;
}

// An element at a uniformly drawn index in [0, count). Throws std::out_of_range when empty.
template <class T>
const T& RandomValue(const std::vector<T>& list) {
    if (list.empty()) throw std::out_of_range("RandomValue: the list is empty");
    return list[static_cast<std::size_t>(RandomRange(0, static_cast<int>(list.size())))];
}

// A weighted picker: each registered object is drawn with probability frequency / total.
template <class T>
class Frequently {
public:
    std::int32_t totalFrequency = 0;
    std::vector<std::int32_t> accumulator;  // the start of each object's band
    std::vector<T> objects;

    void Register(T obj, std::int32_t frequency) {
        objects.push_back(std::move(obj));
        accumulator.push_back(totalFrequency);
        totalFrequency += frequency;
    }

    // None when nothing is registered; otherwise r = uniform in [0, totalFrequency) picks the
    // object whose band holds r (the last object takes every r beyond its band start).
    std::optional<T> GetRandom() const {
        if (objects.empty()) return std::nullopt;
        const int r = RandomRange(0, totalFrequency);
        return Pick(r);
    }

    // The object for a drawn r (steps 3 and 4 of GetRandom); none when nothing is registered.
    std::optional<T> Pick(int r) const {
        if (objects.empty()) return std::nullopt;
        for (std::size_t i = 0; i + 1 < objects.size(); ++i)
            if (accumulator[i] <= r && r < accumulator[i + 1]) return objects[i];
        return objects.back();
    }

    void Clear() {
        accumulator.clear();
        objects.clear();
        totalFrequency = 0;
    }
};

}  // namespace GameUtils
}  // namespace nf
