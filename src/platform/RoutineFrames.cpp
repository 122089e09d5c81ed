#include <new>

#include "platform/Routine.h"

namespace engine {
namespace {

// Frames are rounded up to a grain; those up to kKeptClasses grains are kept when they end.
constexpr std::size_t kGrain = 64;
constexpr std::size_t kKeptClasses = 32;

struct FreeBlock {
    FreeBlock* next;
};

// Per thread, so no lock: a frame ended on another thread joins that thread's blocks.
struct KeptFrames {
    FreeBlock* heads[kKeptClasses] = {};
    ~KeptFrames();
};

thread_local bool t_keptGone = false;  // the blocks were freed at thread exit: free frames at once

KeptFrames::~KeptFrames() {
    t_keptGone = true;
    for (FreeBlock*& head : heads)
        while (FreeBlock* block = head) {
            head = block->next;
            ::operator delete(block);
        }
}

KeptFrames& Kept() {
    thread_local KeptFrames kept;
    return kept;
}

std::size_t GrainsOf(std::size_t size) { return (size + kGrain - 1) / kGrain; }

}  // namespace

void* AllocateRoutineFrame(std::size_t size) {
    const std::size_t grains = GrainsOf(size);
    if (grains >= kKeptClasses || t_keptGone) return ::operator new(size);
    FreeBlock*& head = Kept().heads[grains];
    if (FreeBlock* block = head) {
        head = block->next;
        return block;
    }
    return ::operator new(grains * kGrain);
}

void FreeRoutineFrame(void* frame, std::size_t size) noexcept {
    const std::size_t grains = GrainsOf(size);
    if (grains >= kKeptClasses || t_keptGone) {
        ::operator delete(frame);
        return;
    }
    FreeBlock*& head = Kept().heads[grains];
    head = ::new (frame) FreeBlock{head};
}

}  // namespace engine
