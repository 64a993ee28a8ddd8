// The run driver: "Drop rock". Tests the completeness flags, gathers the
// inputs, sizes the results and drops nit rocks one after the other through
// the motion modes, storing each rock's steps, then redraws the run plot
// and summarises the analysis points.
#pragma once

#include <cstdint>
#include <string>

namespace cragwend {

struct Project;

struct RunOutcome {
  enum class Status {
    MissingData,  // a group is not confirmed: show frmmissingdata (its boxes are set)
    Abandoned,    // a failure in the driver's own steps ended the run quietly
    Completed,    // every rock was dropped
    Stopped,      // the user stopped the run after a rock
  };
  Status status = Status::Abandoned;
  int rocksDone = 0;
  std::string reason;  // why a run was abandoned, for logs; never shown as a message
};

RunOutcome dropRock(Project& p);

// The pieces of a run, shared with the parallel run.
struct RunState;
class RockResults;
// Sets frmmissingdata's boxes; true when all seven groups are confirmed.
bool testCompleteness(Project& p);
// Gathering, settings, memory check, result arrays, slope and nets drawn,
// progress maximum. False (with a reason) when the run cannot go on.
bool prepareRun(Project& p, std::string& reason);
// Sets up the next rock from the start fields, runs its mode loop (false
// when the step index overflows), and stores it as rock k.
void startRock(Project& p);
bool runModes(Project& p);
void storeRock(RunState& r, RockResults& res, int k);

// Reads the run settings from the advanced options and the run window
// (nit, maxarray, dt, the rock coefficients, the cut-offs, animate).
// False when nit or maxarray does not fit its variable.
bool readRunSettings(Project& p);

}  // namespace cragwend
