// SPDX-License-Identifier: GPL-3.0-or-later
// Dropping the rocks of a run on several threads.
//
// In the ordinary run every rock depends on the ones before it: they share
// one random sequence and the engine's contact record carries over from rock
// to rock. A parallel run instead gives rock k its own random stream, derived
// from the seed and k, and starts every rock from a fresh contact record, so
// that its results are the same whatever the number of threads (and differ
// from the ordinary run's). Nothing is animated; messages of the engine are
// passed on after the run, in rock order. The host's Stop ends the run with
// the rocks before the first one it did not finish.
#pragma once

#include <cstdint>

#include "run/run_driver.h"

namespace cragwend {

struct Project;

RunOutcome dropRockParallel(Project& p, int threads, std::uint64_t seed);

}  // namespace cragwend
