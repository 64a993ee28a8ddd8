// Memory needs of a run; see memory_check.h.
#include "run/memory_check.h"

#include <fstream>
#include <limits>
#include <string>

namespace cragwend {

std::uint64_t runMemoryNeeded(std::int64_t nit, std::int64_t maxarray, int npoints) {
  const std::uint64_t steps = static_cast<std::uint64_t>(maxarray < 0 ? 0 : maxarray) + 1;
  const std::uint64_t rocks = static_cast<std::uint64_t>(nit < 0 ? 0 : nit);
  // Five single-precision step arrays and the 16-bit contact flags per rock.
  const std::uint64_t perRock = steps * (5 * sizeof(float) + sizeof(std::int16_t));
  // Seven single-precision result arrays per stored step, plus the outlines.
  const std::uint64_t results = rocks * (steps * 7 * sizeof(float) + 2 * sizeof(float) * static_cast<std::uint64_t>(npoints));
  return perRock + results;
}

std::uint64_t memoryAvailable() {
  std::ifstream meminfo("/proc/meminfo");
  std::string key;
  std::uint64_t kb = 0;
  std::string unit;
  while (meminfo >> key >> kb >> unit) {
    if (key == "MemAvailable:") return kb * 1024;
  }
  return std::numeric_limits<std::uint64_t>::max();
}

}  // namespace cragwend
