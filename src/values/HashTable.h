#pragma once
// HashTable<K,T>, the insertion-ordered dictionary whose read of a missing key
// inserts and returns a default value.
//
// Reading with operator[] is the game's read: a missing key is inserted with T{} and that
// value returned, so the read shows in Keys(), Count(), ==, ToString() and saved files.
// Find/Contains/Get are side-effect-free reads for callers that must not insert.
//
// Entries live in a deque, so references returned by operator[] stay valid while other keys
// are inserted (until Clear, Remove or assignment).
#include <concepts>
#include <cstdint>
#include <cstddef>
#include <deque>
#include <functional>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

namespace nf {

// The text of a double: shortest round-trip digits, "." as decimal point,
// exponent form ("1E+15", "1E-05") for exponents >= 15 or < -4, "NaN", "Infinity".
std::string DoubleToText(double value);

namespace detail {
template <class T>
concept HasAdlToString = requires(const T& v) {
    { ToString(v) } -> std::convertible_to<std::string>;
};
template <class T>
concept HasMemberToString = requires(const T& v) {
    { v.ToString() } -> std::convertible_to<std::string>;
};
}  // namespace detail

// The text of a key or value as HashTable::ToString writes it.
template <class T>
std::string ValueText(const T& v) {
    if constexpr (std::is_same_v<T, bool>) {
        return v ? "True" : "False";
    } else if constexpr (std::is_convertible_v<const T&, std::string_view>) {
        return std::string(std::string_view(v));
    } else if constexpr (std::is_integral_v<T>) {
        return std::to_string(v);
    } else if constexpr (std::is_floating_point_v<T>) {
        return DoubleToText(static_cast<double>(v));
    } else if constexpr (detail::HasMemberToString<T>) {
        return std::string(v.ToString());
    } else if constexpr (detail::HasAdlToString<T>) {
        return std::string(ToString(v));
    } else if constexpr (std::is_enum_v<T>) {
        return std::to_string(static_cast<std::underlying_type_t<T>>(v));
    } else {
        return "object";
    }
}

template <class K, class T, class Hash = std::hash<K>>
class HashTable {
public:
    using key_type = K;
    using mapped_type = T;
    using value_type = std::pair<const K, T>;
    using Storage = std::deque<value_type>;
    using iterator = typename Storage::iterator;
    using const_iterator = typename Storage::const_iterator;

    HashTable() = default;
    HashTable(const HashTable& other) : entries_(other.entries_), index_(other.index_), direct_(other.direct_) {}
    HashTable(HashTable&& other) noexcept = default;
    // Like a collection initializer: a repeated key is an error.
    HashTable(std::initializer_list<std::pair<K, T>> pairs) {
        for (const auto& [k, v] : pairs) Add(k, v);
    }
    HashTable& operator=(const HashTable& other) {
        if (this != &other) {
            HashTable copy(other);
            swap(copy);
        }
        return *this;
    }
    HashTable& operator=(HashTable&& other) noexcept {
        if (this != &other) {
            HashTable moved(std::move(other));
            swap(moved);
        }
        return *this;
    }
    ~HashTable() = default;

    void swap(HashTable& other) noexcept {
        entries_.swap(other.entries_);
        index_.swap(other.index_);
        direct_.swap(other.direct_);
    }

    // The game's read: inserts T{} under a missing key and returns it.
    T& operator[](const K& key) {
        if (T* found = Find(key)) return *found;
        return Insert(key, T{});
    }

    // Write: inserts or replaces. Returns the stored value.
    T& Set(const K& key, T value) {
        if (T* slot = Find(key)) {
            *slot = std::move(value);
            return *slot;
        }
        return Insert(key, std::move(value));
    }

    // Inserts a new key; a key already present is an error (std::invalid_argument).
    T& Add(const K& key, T value) {
        if (index_.contains(key)) throw std::invalid_argument("HashTable: the key is already present");
        return Insert(key, std::move(value));
    }

    // Side-effect-free reads.
    bool Contains(const K& key) const { return Locate(key) != nullptr; }
    bool ContainsKey(const K& key) const { return Contains(key); }
    T* Find(const K& key) {
        const value_type* entry = Locate(key);
        return entry ? &const_cast<value_type*>(entry)->second : nullptr;
    }
    const T* Find(const K& key) const {
        const value_type* entry = Locate(key);
        return entry ? &entry->second : nullptr;
    }
    // The value, or `fallback` when the key is missing (nothing is inserted).
    T Get(const K& key, T fallback = T{}) const {
        const T* v = Find(key);
        return v ? *v : fallback;
    }

    // Removes a key, keeping the order of the others (the game itself never removes keys).
    bool Remove(const K& key) {
        auto it = index_.find(key);
        if (it == index_.end()) return false;
        // Keys are const, so the entries are rebuilt rather than shifted.
        const std::size_t pos = it->second;
        Storage kept;
        for (std::size_t i = 0; i < entries_.size(); ++i)
            if (i != pos) kept.emplace_back(entries_[i].first, std::move(entries_[i].second));
        entries_.swap(kept);
        index_.clear();
        direct_.clear();
        for (std::size_t i = 0; i < entries_.size(); ++i) IndexAt(entries_[i].first, i);
        return true;
    }

    void Clear() {
        entries_.clear();
        index_.clear();
        direct_.clear();
    }

    int Count() const { return static_cast<int>(entries_.size()); }
    std::size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }

    // A copy of the keys in enumeration (insertion) order; the table may change while it is walked.
    std::vector<K> Keys() const {
        std::vector<K> keys;
        keys.reserve(entries_.size());
        for (const auto& e : entries_) keys.push_back(e.first);
        return keys;
    }
    // A copy of the values in enumeration order.
    std::vector<T> Values() const {
        std::vector<T> values;
        values.reserve(entries_.size());
        for (const auto& e : entries_) values.push_back(e.second);
        return values;
    }

    // The number of keys whose value is not equal to `value`.
    int CountWithout(const T& value) const
        requires std::equality_comparable<T>
    {
        int n = 0;
        for (const auto& e : entries_)
            if (!(e.second == value)) ++n;
        return n;
    }
    // Those keys, in order.
    std::vector<K> KeysWithout(const T& value) const
        requires std::equality_comparable<T>
    {
        std::vector<K> keys;
        for (const auto& e : entries_)
            if (!(e.second == value)) keys.push_back(e.first);
        return keys;
    }

    // Same number of keys, no key missing from the other, equal values per key. Order is ignored.
    friend bool operator==(const HashTable& a, const HashTable& b)
        requires std::equality_comparable<T>
    {
        if (a.entries_.size() != b.entries_.size()) return false;
        for (const auto& [k, v] : a.entries_) {
            const T* other = b.Find(k);
            if (!other || !(v == *other)) return false;
        }
        return true;
    }
    bool Equals(const HashTable& other) const
        requires std::equality_comparable<T>
    {
        return *this == other;
    }
    // The hash code of a table: 0 for every table.
    int GetHashCode() const { return 0; }

    // For each pair in order: key text + "=>" + value text + ", ".
    std::string ToString() const {
        std::string text;
        for (const auto& [k, v] : entries_) {
            text += ValueText(k);
            text += "=>";
            text += ValueText(v);
            text += ", ";
        }
        return text;
    }

    iterator begin() { return entries_.begin(); }
    iterator end() { return entries_.end(); }
    const_iterator begin() const { return entries_.begin(); }
    const_iterator end() const { return entries_.end(); }
    const_iterator cbegin() const { return entries_.cbegin(); }
    const_iterator cend() const { return entries_.cend(); }

private:
    // Most of the game's tables are small (a skill's bonus, the abilities, a price) and read
    // every frame: up to this size they are searched in order, which is cheaper than hashing
    // the key. The index is kept either way.
    static constexpr std::size_t kSearchedInOrder = 8;

    // Larger tables keyed by an enumeration (the entities: wallets, levels, statistics) find
    // a key of a small number through a table indexed by that number, without hashing it;
    // other keys through the hash index.
    static constexpr std::size_t kDirectKeys = 256;
    static constexpr std::size_t DirectSlot(const K& key) {
        if constexpr (std::is_enum_v<K>) {
            const auto number = static_cast<std::underlying_type_t<K>>(key);
            if (number >= 0 && static_cast<std::size_t>(number) < kDirectKeys) return static_cast<std::size_t>(number);
        }
        return kDirectKeys;
    }

    const value_type* Locate(const K& key) const {
        if (entries_.size() <= kSearchedInOrder) {
            for (const value_type& entry : entries_)
                if (entry.first == key) return &entry;
            return nullptr;
        }
        if (const std::size_t slot = DirectSlot(key); slot < kDirectKeys) {
            // Positions are kept plus one: 0 says the key is absent.
            const std::uint32_t at = slot < direct_.size() ? direct_[slot] : 0;
            return at == 0 ? nullptr : &entries_[at - 1];
        }
        const auto it = index_.find(key);
        return it == index_.end() ? nullptr : &entries_[it->second];
    }

    void IndexAt(const K& key, std::size_t position) {
        index_.emplace(key, position);
        if (const std::size_t slot = DirectSlot(key); slot < kDirectKeys) {
            if (direct_.size() <= slot) direct_.resize(slot + 1, 0);
            direct_[slot] = static_cast<std::uint32_t>(position + 1);
        }
    }

    T& Insert(const K& key, T value) {
        entries_.emplace_back(key, std::move(value));
        IndexAt(key, entries_.size() - 1);
        return entries_.back().second;
    }

    Storage entries_;
    std::unordered_map<K, std::size_t, Hash> index_;
    std::vector<std::uint32_t> direct_;  // by key number, see DirectSlot
};

template <class K, class T, class H>
void swap(HashTable<K, T, H>& a, HashTable<K, T, H>& b) noexcept {
    a.swap(b);
}

}  // namespace nf
