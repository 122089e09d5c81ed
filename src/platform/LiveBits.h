#pragma once
// One bit per entry of a list, kept beside it: a pass over the list finds the next set entry a
// word at a time instead of looking at every entry.
#include <bit>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

class LiveBits {
public:
    void PushBack(bool on) {
        if (size_ % 64 == 0) words_.push_back(0);
        ++size_;
        Set(size_ - 1, on);
    }
    void Set(std::size_t i, bool on) {
        const std::uint64_t bit = std::uint64_t{1} << (i % 64);
        if (on) words_[i / 64] |= bit;
        else words_[i / 64] &= ~bit;
    }
    bool Test(std::size_t i) const { return (words_[i / 64] >> (i % 64)) & 1; }
    // Drops the entries from `size` on.
    void Truncate(std::size_t size) {
        size_ = size;
        words_.resize((size + 63) / 64);
        if (size % 64 != 0) words_.back() &= (std::uint64_t{1} << (size % 64)) - 1;
    }
    std::size_t size() const { return size_; }
    // The first set entry at or after `from` and before `end`; `end` when there is none. Read
    // afresh at each call, so a pass sees the bits its own steps changed.
    std::size_t Next(std::size_t from, std::size_t end) const {
        for (std::size_t w = from / 64; w * 64 < end; ++w) {
            std::uint64_t word = words_[w];
            if (w == from / 64) word &= ~std::uint64_t{0} << (from % 64);
            if (word) {
                const std::size_t i = w * 64 + static_cast<std::size_t>(std::countr_zero(word));
                return i < end ? i : end;
            }
        }
        return end;
    }

private:
    std::vector<std::uint64_t> words_;
    std::size_t size_ = 0;
};

}  // namespace engine
