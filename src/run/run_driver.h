// SPDX-License-Identifier: GPL-3.0-or-later
// The run driver: "Drop rock". Tests the completeness flags, gathers the
// inputs, sizes the results and drops nit rocks one after the other through
// the motion modes, storing each rock's steps, then redraws the run plot
// and summarises the analysis points.
#pragma once

#include <cstdint>
#include <string>

#include "model/run_outcome.h"

namespace cragwend {

struct Project;


RunOutcome dropRock(Project& p);

// The pieces of a run, shared with the parallel run.
struct RunState;
class RockResults;
// Sets frmmissingdata's boxes; true when all seven groups are confirmed.
bool testCompleteness(Project& p);
// Gathering, settings, memory check, result arrays, slope and nets drawn,
// progress maximum. False (with a reason) when the run cannot go on; a
// refusal the user must see (a value gathering cannot use, too little
// memory) is also shown as a message. threads is the number of rocks
// dropped at once (no more than the run's rocks count); budget, when given, receives the bytes the stored rocks
// may take.
class MemoryBudget;
bool prepareRun(Project& p, std::string& reason, int threads = 1, MemoryBudget* budget = nullptr);
// The message of a run that ran out of memory.
inline constexpr const char* kNotEnoughMemory = "There is not enough memory for this run";
// Sets up the next rock from the gathered start, runs its mode loop (false
// when the step index overflows), and stores it as rock k.
struct EngineContext;
void startRock(RunState& r);
bool runModes(EngineContext& ctx);
void storeRock(RunState& r, RockResults& res, int k);
// storeRock without handing the rock's envelope cells to the gather, for a
// caller that hands them over itself (gatherEnvelopes).
void storeRockResults(RunState& r, RockResults& res, int k);
// The last rock of a study (numbered from 1, as --first-rock numbers a
// shard's) whose full track is kept for trajectories.csv and the pictures of
// paths: keeptracks, or, when it is -1, every rock of a study whose last
// rock is 32767 or below, else the first 1000. A shard applies it to the
// rocks it holds, so the shards of a study keep the tracks a merge needs.
inline constexpr int kDefaultKeptTracks = 1000;
std::int64_t lastKeptTrack(std::int64_t keeptracks, std::int64_t lastRock);
// What storing the rock just run as rock k draws from a run's budget.
std::uint64_t storedRockCharge(const RunState& r, int k);

// The end of a run whose next rock found no memory: the rocks stored so far
// stay, the run counts as stopped after them, and the user is told.
void endRunWithoutMemory(Project& p, RunOutcome& out);
// Redraw, analysis-point summary and design results after the rocks, on at
// most threads threads (the same results on any number); a run that runs
// out of memory here keeps its rocks and says so.
void finishRun(Project& p, RunOutcome& out, int threads = 1);

// Reads the run settings from the advanced options and the run window
// (nit, maxarray, dt, the rock coefficients, the cut-offs, animate).
// False when nit or maxarray does not fit its variable.
bool readRunSettings(Project& p);

}  // namespace cragwend
