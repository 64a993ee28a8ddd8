// SPDX-License-Identifier: GPL-3.0-or-later
// The time-step check of a run: its rocks dropped once more at half the time
// increment, with Max Array Size doubled so that they have the same
// simulated time, and the design values of the two runs compared
// (results/timestep_check.h). An engineer reads from it whether the
// numerical step changes the values a barrier is sized with.
//
// The rocks are dropped again on a project of their own, a copy of the
// run's inputs, so the run's results, pictures and windows stay as they are.
// They draw as the run's rocks did: the check's generator and contact
// record start where the run's started (a seeded run reseeds anyway), and
// where the run gives every rock a random stream of its own (on threads, or
// with sources or rock types) rock k of the check draws what rock k of the
// run drew. In the one-thread run without sources the rocks share one
// sequence; the check starts it at the same place, but once a rock takes a
// different number of draws at the smaller step the rocks after it draw
// other numbers.
//
// The step index is a 16-bit count: a Max Array Size above
// kLargestCheckMaxArray would end the whole check at a rock that runs out of
// steps, so twice Max Array Size is held at it, and the check says so.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "base/random.h"
#include "model/run_outcome.h"
#include "model/run_state.h"

namespace cragwend {

struct DesignRecord;
struct Project;
struct TimestepCheck;

// What a run starts from that decides its random draws: the generator and
// the engine's contact record (both carry on from run to run). Taken just
// before the run.
struct RunStart {
  UniformRandom rng;
  ContactState contact;
};
RunStart runStartOf(const Project& p);

// How the rocks are dropped: the ordinary run, or on threads with a random
// stream per rock from the seed.
struct RunManner {
  std::optional<int> threads;
  std::uint64_t seed = UniformRandom::kDefaultSeed;
};
RunOutcome dropRocksAs(Project& p, const RunManner& m);

// How the program's run command drops the rocks: one after the other when
// the run is animated (the rocks are drawn as they fall), else on every
// core with a stream per rock from the advanced options' seed, the rocks
// cragwend-run --threads drops; a project without a seed takes the
// runner's default for the first run of its generator and a seed drawn
// from the generator for each later one, so that each run drops new
// rocks, as before.
RunManner programRunManner(Project& p);

// The largest Max Array Size whose rocks can run out of steps one by one:
// a rock stores steps 0..maxarray and is given up at maxarray + 1, which
// the run's 16-bit step index must still pass.
inline constexpr std::int32_t kLargestCheckMaxArray = 32765;

// The time increment and step limit of the check of a run with dt (s) and
// maxarray: dt / 2 (as text, so that the run reads it as it reads a typed
// field) and twice maxarray, held at kLargestCheckMaxArray (capped).
struct CheckSteps {
  std::string dtText;
  std::int32_t maxarray = 0;
  bool capped = false;
};
CheckSteps checkSteps(double dt, std::int32_t maxarray);

// Whether the advanced options ask for the check after each run.
bool timestepCheckWanted(const Project& p);

struct TimestepCheckOutcome {
  enum class Status {
    Done,     // the comparison is in p.design.timestepCheck
    Stopped,  // the user stopped the check: no comparison
    NotMade,  // the check could not be run (reason)
  };
  Status status = Status::NotMade;
  std::string reason;  // why it was not made, in words for the user
};

// Drops the rocks of p's last run again with the time increment text and
// Max Array Size of steps, everything else as p ran them, from start (taken
// before that run) and in the manner of that run; the check's design record
// goes into design. Progress, Stop and the busy cursor are p's host's; the
// engine's messages on the way (such as a time out per rock) are held back,
// as the end counts of the comparison carry them.
RunOutcome dropAgain(Project& p, const RunStart& start, const RunManner& m, const CheckSteps& steps,
                     DesignRecord& design);

// The check of p's last run, which must have completed: fills
// p.design.timestepCheck (available, with its serial count raised) when done.
TimestepCheckOutcome checkTimestep(Project& p, const RunStart& start, const RunManner& m);

// A run and, when it completed and the advanced options ask for it, its
// check. beforeCheck is called between the two (the run window says what
// comes next); after the check the progress shows the run's rocks again.
struct CheckedRun {
  RunOutcome run;
  std::optional<TimestepCheckOutcome> check;
};
CheckedRun dropRockChecked(Project& p, const RunManner& m, const std::function<void()>& beforeCheck = {});

// What the run window and the runner say of a check: its summary, or why
// there is none.
std::string timestepCheckStatus(const Project& p, const TimestepCheckOutcome& c);

}  // namespace cragwend
