/*
 * Replaces the global operator new and delete with versions built on malloc and free that add one
 * to a shared counter for each allocation. While recording is on, an allocation also leaves its
 * call stack in a pending table. Settling empties that table, either merging the stacks into a
 * table of distinct sites with counts or dropping them, and printing settles first, then lists the
 * sites by count. The tables have a fixed size, so stacks that don't fit are lost while the total
 * stays exact.
 */
#include "AllocationCounter.h"

#include <execinfo.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <new>

namespace {

std::atomic<std::uint64_t> g_allocations{0};

// Call stacks of the recorded allocations, in fixed tables: recording must not allocate.
// Stacks wait in `g_pending` until SettleAllocationSites keeps or drops them.
constexpr int kDepth = 14;
constexpr std::size_t kSites = 4096;
constexpr std::size_t kPending = 4096;
struct Stack {
    void* frames[kDepth];
    int depth = 0;
};
struct Site {
    Stack stack;
    std::uint64_t count = 0;
};
Site g_sites[kSites];
Stack g_pending[kPending];
std::atomic<std::size_t> g_pendingCount{0};
std::atomic<bool> g_recording{false};
thread_local bool t_inRecord = false;

// The atomic increment gives each thread its own slot, so no lock is needed. The thread-local flag
// stops the recursion that would follow if backtrace itself allocated.
void Record() {
    if (t_inRecord) return;
    const std::size_t slot = g_pendingCount.fetch_add(1);
    if (slot >= kPending) return;  // counted, not traced
    t_inRecord = true;
    void* frames[kDepth + 2];
    Stack& stack = g_pending[slot];
    // Up to 16 frames are captured and the first two dropped, which leaves at most 14, the size of
    // a stack's table.
    stack.depth = backtrace(frames, kDepth + 2) - 2;  // without Record and Allocate
    std::memcpy(stack.frames, frames + 2, sizeof(void*) * static_cast<std::size_t>(std::max(0, stack.depth)));
    t_inRecord = false;
}

bool SameStack(const Stack& a, const Stack& b) {
    return a.depth == b.depth && std::memcmp(a.frames, b.frames, sizeof(void*) * static_cast<std::size_t>(a.depth)) == 0;
}

// Open addressing with linear probing: a count of 0 marks a free entry, a different stack moves
// the search one entry on. When all 4096 entries hold other stacks, this one is dropped.
void Keep(const Stack& stack) {
    std::uint64_t hash = 1469598103934665603ull;
    for (int i = 0; i < stack.depth; ++i) hash = (hash ^ reinterpret_cast<std::uintptr_t>(stack.frames[i])) * 1099511628211ull;
    for (std::size_t probe = 0; probe < kSites; ++probe) {
        Site& site = g_sites[(hash + probe) % kSites];
        if (site.count == 0) site.stack = stack;
        else if (!SameStack(site.stack, stack)) continue;
        ++site.count;
        return;
    }
}

void* Allocate(std::size_t size) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (g_recording.load(std::memory_order_relaxed)) Record();
    // malloc(0) may return null, which would read as out of memory, so an empty request asks for
    // one byte.
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}

void* AllocateAligned(std::size_t size, std::align_val_t align) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (g_recording.load(std::memory_order_relaxed)) Record();
    const std::size_t a = static_cast<std::size_t>(align);
    // aligned_alloc wants a size that is a multiple of the alignment: 100 bytes at 64 become (100
    // + 63) / 64 * 64 = 128. Size 0 stays 0 and is replaced by one full alignment below.
    const std::size_t rounded = (size + a - 1) / a * a;
    if (void* p = std::aligned_alloc(a, rounded == 0 ? a : rounded)) return p;
    throw std::bad_alloc();
}

}  // namespace

namespace bench {

std::uint64_t HeapAllocations() { return g_allocations.load(std::memory_order_relaxed); }

void RecordAllocationSites(bool on) {
    if (on) {
        void* warm[1];
        backtrace(warm, 1);  // its first call loads the unwinder, which allocates
    }
    g_recording.store(on);
}

void SettleAllocationSites(bool keep) {
    // The counter runs on past the table's end: after 5000 recorded allocations it reads 5000, but
    // only 4096 stacks exist to settle.
    const std::size_t n = std::min(g_pendingCount.exchange(0), kPending);
    if (keep)
        for (std::size_t i = 0; i < n; ++i) Keep(g_pending[i]);
}

void PrintAllocationSites(std::FILE* out) {
    Site* order[kSites];
    std::size_t n = 0;
    SettleAllocationSites(true);
    for (Site& site : g_sites)
        if (site.count > 0) order[n++] = &site;
    std::sort(order, order + n, [](const Site* a, const Site* b) { return a->count > b->count; });
    for (std::size_t i = 0; i < n; ++i) {
        std::fprintf(out, "%llu allocations at:\n", static_cast<unsigned long long>(order[i]->count));
        // backtrace_symbols_fd writes straight to the descriptor, past the stream's buffer;
        // without the flush the headings could land after their stacks.
        std::fflush(out);
        backtrace_symbols_fd(order[i]->stack.frames, order[i]->stack.depth, fileno(out));
    }
}

}  // namespace bench

void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
void* operator new(std::size_t size, std::align_val_t align) { return AllocateAligned(size, align); }
void* operator new[](std::size_t size, std::align_val_t align) { return AllocateAligned(size, align); }
// The exception must not leave a noexcept function, which would end the program, so failure
// becomes null here.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    try { return Allocate(size); } catch (...) { return nullptr; }
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    try { return Allocate(size); } catch (...) { return nullptr; }
}
// Memory from malloc and from aligned_alloc is both released with free, so the sized and aligned
// forms can ignore their extra arguments.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
