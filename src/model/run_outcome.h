// SPDX-License-Identifier: GPL-3.0-or-later
// How a run of rocks ended, as the driver reports it to the windows, the
// runner and the run window's status line.
#pragma once

#include <string>

namespace cragwend {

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

}  // namespace cragwend
