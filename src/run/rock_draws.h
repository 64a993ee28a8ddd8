// SPDX-License-Identifier: GPL-3.0-or-later
// Each rock's own source, start, rock type and size, for a project with
// sources or rock populations.
//
// Rock k draws them from a stream of its own (the run's seed, stream k with
// the top bit set), and its engine deviations from the stream (seed, k)
// with a fresh contact record, as every rock of a parallel run does; so the
// results are the same for every thread count and every split of the rocks
// into shards. A project with neither sources nor populations draws nothing
// and runs exactly as before.
#pragma once

#include <cstdint>
#include <string>

#include "model/rock_sources.h"
#include "model/run_state.h"

namespace cragwend {

class UniformRandom;

// Fills r.draws from the project's sources and populations (inactive when
// both are empty); false with a message naming the rock type when one
// cannot be built.
bool prepareDraws(RunState& r, const SourcesAndRocks& sr, std::uint64_t seed, std::string& error);

// The stream rock k draws its source, start, type and size from.
std::uint64_t drawStream(std::int64_t rock);

// Rock k's draws: the source by share (else the gathered start position),
// the start along it, its velocities and spin; the type by share (else
// none), its scale (from a drawn mass through the body's mass).
RockDraw drawRock(const DrawState& d, UniformRandom& rng);

// Before rock k of an active draw state: reseeds the engine's generator for
// the rock, starts it from a fresh contact record, draws and puts the start
// and the scaled body of its type into the run state. Returns the draw.
RockDraw setUpDrawnRock(RunState& r, UniformRandom& engineRng, std::int64_t k);

}  // namespace cragwend
