#pragma once
// The one gate for records that come from outside (files, the cloud, remote answers): each
// record's Check(RecordCheck&) names its fields and their limits, and every value that does
// not fit is replaced by the field's default, one log line per field. A check that meets
// something it cannot mend calls Refuse; the caller then drops the record.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "values/EntityId.h"
#include "values/Formula.h"
#include "values/HashTable.h"
#include "values/JsonFwd.h"

namespace nf {

class RecordCheck {
public:
    // `record` names the record in each line ("profile.json", "the remote configuration").
    explicit RecordCheck(std::string record) : record_(std::move(record)) {}

    // A number that is not finite or lies outside [low, high] becomes `fallback`.
    template <class T>
    void Range(std::string_view field, T& value, T low, T high, T fallback) {
        if (IsFinite(value) && value >= low && value <= high) return;
        Fix(field, Text(value) + " is outside " + Text(low) + " .. " + Text(high) + "; " + Text(fallback) + " used");
        value = fallback;
    }
    template <class T>
    void Finite(std::string_view field, T& value, T fallback) {
        if (IsFinite(value)) return;
        Fix(field, Text(value) + " is not a finite number; " + Text(fallback) + " used");
        value = fallback;
    }
    // Lists and maps keep their first `most` entries.
    template <class List>
    void AtMost(std::string_view field, List& list, std::size_t most) {
        if (list.size() <= most) return;
        Fix(field, std::to_string(list.size()) + " entries, more than " + std::to_string(most) + "; the first " +
                       std::to_string(most) + " kept");
        Truncate(list, most);
    }
    // Every value of a table within [low, high]; the others become `fallback`.
    template <class K, class T>
    void Each(std::string_view field, HashTable<K, T>& table, T low, T high, T fallback) {
        for (auto& [key, amount] : table) {
            if (IsFinite(amount) && amount >= low && amount <= high) continue;
            Fix(std::string(field) + "." + KeyText(key), Text(amount) + " is outside " + Text(low) + " .. " + Text(high) +
                                                               "; " + Text(fallback) + " used");
            amount = fallback;
        }
    }
    // A curve whose coefficients are not all finite, or that is not finite at `x`, becomes
    // `fallback`.
    void Curve(std::string_view field, Formula& formula, const Formula& fallback, double x = 1);

    // The record cannot be used at all.
    void Refuse(std::string_view field, const std::string& why);

    bool Refused() const { return !refusals_.empty(); }
    // Why the record cannot be used, one text per fault.
    const std::vector<std::string>& Refusals() const { return refusals_; }
    bool Mended() const { return !fixes_.empty(); }
    // Each fix as it was logged.
    const std::vector<std::string>& Fixes() const { return fixes_; }

    void Fix(std::string_view field, const std::string& what);

private:
    template <class T>
    static bool IsFinite(T value) {
        if constexpr (std::is_floating_point_v<T>) return std::isfinite(value);
        else return true;
    }
    template <class T>
    static std::string Text(T value) {
        if constexpr (std::is_floating_point_v<T>) return NumberText(static_cast<double>(value));
        else return std::to_string(value);
    }
    static std::string NumberText(double value);
public:
    template <class K>
    static std::string KeyText(const K& key) {
        if constexpr (std::is_convertible_v<K, std::string>) return std::string(key);
        else if constexpr (std::is_integral_v<K>) return std::to_string(key);
        else if constexpr (std::is_same_v<K, EntityId>) return ToString(key);
        else if constexpr (requires { JsonEnumNames<K>::Name(key); }) return JsonEnumNames<K>::Name(key);
        else return std::to_string(static_cast<long long>(key));
    }
private:
    template <class List>
    static void Truncate(List& list, std::size_t most) {
        if constexpr (requires { list.resize(most); }) {
            list.resize(most);
        } else {
            List kept;
            std::size_t n = 0;
            for (const auto& [key, value] : list) {
                if (n++ == most) break;
                kept.Set(key, value);
            }
            list = std::move(kept);
        }
    }

    std::string record_;
    std::vector<std::string> fixes_;
    std::vector<std::string> refusals_;
};

}  // namespace nf
