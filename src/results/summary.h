// SPDX-License-Identifier: GPL-3.0-or-later
// Summarise analysis points: the extremes of the five quantities where the
// trajectories of the last run pass each analysis point, and the samples
// the histograms read.
#pragma once

#include <vector>

#include "base/parallel_tasks.h"

namespace cragwend {

struct Project;

// The stored step pair (x0 = x(s), x1 = x(s+1)) passes the vertical line
// x = xa when x0 <= xa < x1 or x0 >= xa > x1. A pair that runs along the
// line (x0 = x1 = xa) does not pass it; a rock that lands exactly on xa and
// moves on passes it once, with the pair that leaves the line.
bool passes(float x0, float x1, float xa);

// Fills p.summary from p.results and the analysis points of the run
// (p.run.targets.xanalysis, 1..nanalysis). Does nothing when nanalysis is 0.
void summariseAnalysisPoints(Project& p);
// The same as tasks, one a point, which may run at the same time as each
// other and as work that leaves p.summary and the results alone; the
// summary is available once every task has run.
std::vector<Task> analysisSummaryTasks(Project& p);

}  // namespace cragwend
