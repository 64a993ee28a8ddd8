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

// Reads the run settings from the advanced options and the run window
// (nit, maxarray, dt, the rock coefficients, the cut-offs, animate).
// False when nit or maxarray does not fit its variable.
bool readRunSettings(Project& p);

}  // namespace cragwend
