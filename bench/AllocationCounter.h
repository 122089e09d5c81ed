#pragma once
// The bench binary replaces the global operator new with one that counts calls, so a
// benchmark can report heap allocations per iteration.
#include <cstdint>

namespace bench {

std::uint64_t HeapAllocations();

}  // namespace bench
