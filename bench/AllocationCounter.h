#pragma once
// The bench binary replaces the global operator new with one that counts calls, so a
// benchmark can report heap allocations per iteration.
//
// To find where counted allocations come from, record their call stacks while they are
// counted and print them, most frequent first:
//   bench::RecordAllocationSites(true); ... bench::RecordAllocationSites(false);
//   bench::PrintAllocationSites(stderr);
// SettleAllocationSites(false) drops what was recorded since the last settling (a frame that
// may allocate, say); SettleAllocationSites(true) keeps it for printing.
// The frames print as "binary(+offset)"; `addr2line -f -C -i -e BINARY OFFSET...` names them
// (build with -g for file and line).
#include <cstdint>
#include <cstdio>

namespace bench {

std::uint64_t HeapAllocations();

void RecordAllocationSites(bool on);
void SettleAllocationSites(bool keep);
void PrintAllocationSites(std::FILE* out);

// The allocations `f` makes; where they come from goes to stderr.
template <class F>
std::uint64_t AllocationsOf(F&& f) {
    RecordAllocationSites(true);
    const std::uint64_t before = HeapAllocations();
    f();
    const std::uint64_t made = HeapAllocations() - before;
    RecordAllocationSites(false);
    SettleAllocationSites(true);
    if (made > 0) PrintAllocationSites(stderr);
    return made;
}

}  // namespace bench
