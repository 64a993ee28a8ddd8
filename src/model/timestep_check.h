// SPDX-License-Identifier: GPL-3.0-or-later
// The time-step check of the last run: its rocks dropped again at half the
// time increment, with the same seeds and twice the steps, and every design
// value of the two runs side by side. Plain data; results/ builds the table
// and run/ drops the rocks.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "model/design_tables.h"

namespace cragwend {

// Where a value of the comparison comes from: the settings and end counts of
// the two runs, the design values at an analysis point, or a net's values.
enum class TimestepTable { Run, Point, Net };

struct TimestepValue {
  TimestepTable table = TimestepTable::Run;
  int item = 0;           // the analysis point or the net, from 1; 0 for the run
  float x = 0;            // the point's x or the net's base x, m; 0 for the run
  std::string quantity;   // design.csv's quantity (vx .. bounce); for a net rocks, height or energy
  std::string unit;       // m/s, rad/s, kJ, m, s, rocks, steps or % (a share of the rocks dropped)
  std::string statistic;  // design.csv's column (rocks .. max); for a net its nets.csv count or statistic
  // The value of each run as the tables write it (rounded to single
  // precision); empty where that run's table has none.
  std::optional<double> atDt, atHalfDt;
};

struct TimestepCheck {
  bool available = false;
  // Counts the checks made in the open project, so that a window can tell a
  // new one from the one it showed.
  std::uint32_t serial = 0;
  float dt = 0, halfDt = 0;                      // s
  std::int32_t maxarray = 0, checkMaxarray = 0;  // Max Array Size of the run and of the check
  // Twice Max Array Size did not fit the step index: the check had
  // checkMaxarray steps, less simulated time than the run.
  bool stepsCapped = false;
  int rocks = 0;  // rocks dropped by each run
  std::vector<TimestepValue> values;
};

}  // namespace cragwend
