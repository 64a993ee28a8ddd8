// Whether the memory a run needs is there, checked before the arrays are
// sized, so that a huge "Max Array Size" or "NIT" gets a message instead of
// the program being killed by the system.
#pragma once

#include <cstdint>

namespace cragwend {

// Bytes the per-rock step arrays (0..maxarray) and the worst case of the
// result storage (nit rocks of maxarray steps) need.
std::uint64_t runMemoryNeeded(std::int64_t nit, std::int64_t maxarray, int npoints);

// Bytes of memory the machine can still give this process (an estimate:
// available physical memory, or unlimited when it cannot be read).
std::uint64_t memoryAvailable();

}  // namespace cragwend
