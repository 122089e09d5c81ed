#pragma once
// Small blocks kept by size once freed, per thread, so objects made and dropped again and again
// (routine frames, promise states and their continuations) allocate nothing once warm.
#include <cstddef>
#include <new>
#include <utility>

namespace engine {

void* AllocateKeptBlock(std::size_t size);
void FreeKeptBlock(void* block, std::size_t size) noexcept;

// An allocator on the kept blocks, for std::allocate_shared and containers.
template <class T>
struct KeptAllocator {
    using value_type = T;
    KeptAllocator() = default;
    template <class U>
    KeptAllocator(const KeptAllocator<U>&) noexcept {}
    T* allocate(std::size_t n) {
        static_assert(alignof(T) <= __STDCPP_DEFAULT_NEW_ALIGNMENT__);
        return static_cast<T*>(AllocateKeptBlock(n * sizeof(T)));
    }
    void deallocate(T* p, std::size_t n) noexcept { FreeKeptBlock(p, n * sizeof(T)); }
    template <class U>
    bool operator==(const KeptAllocator<U>&) const noexcept { return true; }
};

}  // namespace engine
