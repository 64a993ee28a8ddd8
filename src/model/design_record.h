// SPDX-License-Identifier: GPL-3.0-or-later
// What the last run leaves for the design outputs beyond the summary: the
// events at the nets, and, once the run has ended, the design values at the
// analysis points, the envelopes along the slope, the end modes and the net
// statistics, with the slope profile and the nets they were found on (the
// editors may change the run state's copies before the next run).
#pragma once

#include <vector>

#include "model/design_tables.h"
#include "model/net_events.h"
#include "model/timestep_check.h"

namespace cragwend {

struct DesignRecord {
  // Reset when a run is prepared, appended while it runs.
  NetEventLog netLog;

  // Filled when a run ends (summariseDesign); kept until the next run ends.
  bool available = false;
  std::vector<PointDesignValues> points;  // one per analysis point of the run
  EnvelopeTable envelopes;
  EndModeCounts endModes;
  std::vector<NetStatistics> nets;         // one per active net of the run
  std::vector<NetEvent> netEvents;         // the run's crossings of the nets
  std::vector<float> xslope, yslope;       // the slope profile of the run, points 1..n at [0..n-1]

  // The time-step check of the run, when one was made after it; a run's
  // summary clears it (keeping the serial count).
  TimestepCheck timestepCheck;
};

}  // namespace cragwend
