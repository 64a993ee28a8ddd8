// SPDX-License-Identifier: GPL-3.0-or-later
// Fuzz target of whole runs: the bytes build a small random project
// (random_project.h); a project every editor confirms is run for its one
// to three rocks, and every rock must end at rest or abandoned, with finite
// results, within the time limit.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "random_project.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace cragwend;
  OpenProject p;
  const fuzzing::RandomRun run = fuzzing::randomRun(p, data, size);
  if (!run.ran) return 0;
  const std::string fault = fuzzing::runFault(p);
  if (!fault.empty()) {
    std::fprintf(stderr, "%s\n", fault.c_str());
    std::abort();
  }
  if (run.seconds > 10) {
    std::fprintf(stderr, "the run took %.1f s\n", run.seconds);
    std::abort();
  }
  return 0;
}
