#include "platform/KeptBlocks.h"

#include "platform/Routine.h"

namespace engine {
namespace {

// Blocks are rounded up to a grain; those under kKeptClasses grains are kept when freed.
constexpr std::size_t kGrain = 64;
constexpr std::size_t kKeptClasses = 32;

struct FreeBlock {
    FreeBlock* next;
};

// Per thread, so no lock: a block freed on another thread joins that thread's blocks.
struct KeptBlocks {
    FreeBlock* heads[kKeptClasses] = {};
    ~KeptBlocks();
};

thread_local bool t_keptGone = false;  // the blocks were freed at thread exit: free at once

KeptBlocks::~KeptBlocks() {
    t_keptGone = true;
    for (FreeBlock*& head : heads)
        while (FreeBlock* block = head) {
            head = block->next;
            ::operator delete(block);
        }
}

KeptBlocks& Kept() {
    thread_local KeptBlocks kept;
    return kept;
}

std::size_t GrainsOf(std::size_t size) { return (size + kGrain - 1) / kGrain; }

}  // namespace

void* AllocateKeptBlock(std::size_t size) {
    const std::size_t grains = GrainsOf(size);
    if (grains >= kKeptClasses || t_keptGone) return ::operator new(size);
    FreeBlock*& head = Kept().heads[grains];
    if (FreeBlock* block = head) {
        head = block->next;
        return block;
    }
    return ::operator new(grains * kGrain);
}

void FreeKeptBlock(void* frame, std::size_t size) noexcept {
    const std::size_t grains = GrainsOf(size);
    if (grains >= kKeptClasses || t_keptGone) {
        ::operator delete(frame);
        return;
    }
    FreeBlock*& head = Kept().heads[grains];
    head = ::new (frame) FreeBlock{head};
}

void* AllocateRoutineFrame(std::size_t size) { return AllocateKeptBlock(size); }
void FreeRoutineFrame(void* frame, std::size_t size) noexcept { FreeKeptBlock(frame, size); }

}  // namespace engine
