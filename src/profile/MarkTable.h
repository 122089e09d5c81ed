#pragma once
// The game's attention marks by path, with a stamp that changes with every change made through
// it. Stamps come from one process-wide counter and a copy keeps the stamp of what it copied,
// so two tables with one stamp hold the same marks: a view that remembers the stamp of the
// marks it last showed knows at a glance whether they are still the marks.
//
// Everything that can write (operator[], Set, Add, Remove, Clear, the non-const Find and
// iteration, assignment) takes a new stamp, before the write it allows.
#include <atomic>
#include <cstdint>
#include <string>
#include <utility>

#include "values/HashTable.h"

namespace nf {

class MarkTable : public HashTable<std::string, bool> {
    using Base = HashTable<std::string, bool>;

public:
    MarkTable() = default;
    MarkTable(const MarkTable&) = default;
    MarkTable(MarkTable&& other) noexcept : Base(std::move(other)), stamp_(other.stamp_) { other.Touch(); }
    MarkTable& operator=(const MarkTable& other) {
        Base::operator=(other);
        stamp_ = other.stamp_;
        return *this;
    }
    MarkTable& operator=(MarkTable&& other) noexcept {
        if (this == &other) return *this;
        Base::operator=(std::move(other));
        stamp_ = other.stamp_;
        other.Touch();
        return *this;
    }
    ~MarkTable() = default;

    std::uint64_t Stamp() const { return stamp_; }

    bool& operator[](const std::string& key) { return Touched().Base::operator[](key); }
    bool& Set(const std::string& key, bool value) { return Touched().Base::Set(key, value); }
    bool& Add(const std::string& key, bool value) { return Touched().Base::Add(key, value); }
    bool Remove(const std::string& key) { return Touched().Base::Remove(key); }
    void Clear() { Touched().Base::Clear(); }
    bool* Find(const std::string& key) { return Touched().Base::Find(key); }
    const bool* Find(const std::string& key) const { return Base::Find(key); }
    iterator begin() { return Touched().Base::begin(); }
    iterator end() { return Touched().Base::end(); }
    const_iterator begin() const { return Base::begin(); }
    const_iterator end() const { return Base::end(); }
    void swap(MarkTable& other) noexcept {
        Base::swap(other);
        Touch();
        other.Touch();
    }

private:
    static std::uint64_t NextStamp() {
        static std::atomic<std::uint64_t> last{0};
        return last.fetch_add(1, std::memory_order_relaxed) + 1;
    }
    void Touch() { stamp_ = NextStamp(); }
    MarkTable& Touched() {
        Touch();
        return *this;
    }

    std::uint64_t stamp_ = NextStamp();
};

// Chosen over the base table's swap, which would leave the stamps as they were.
inline void swap(MarkTable& a, MarkTable& b) noexcept { a.swap(b); }

}  // namespace nf
