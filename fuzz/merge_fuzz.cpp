// SPDX-License-Identifier: GPL-3.0-or-later
// Fuzz target of the merge: the bytes are a shard's run-data.bin
// (merge_input.h). The merge must refuse or accept them without a fault,
// and what it accepts must write run data that reads back the same.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "merge_input.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  const std::string fault = cragwend::fuzzing::mergeFault(bytes);
  if (!fault.empty()) {
    std::fprintf(stderr, "%s\n", fault.c_str());
    std::abort();
  }
  return 0;
}
