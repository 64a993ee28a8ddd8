// SPDX-License-Identifier: GPL-3.0-or-later
// Summarise the design outputs of a run that has ended: fills the project's
// design record from the per-rock results, the run's slope, analysis points
// and nets, and the net events the run logged.
//
// The parts of the record (the values at each analysis point, the
// envelopes, the end modes, the statistics of each net) read the results
// and write only their own part, so they are made at the same time on a few
// threads when asked, with the same outcome as on one.
#pragma once

#include <vector>

#include "base/parallel_tasks.h"

namespace cragwend {

struct Project;

// Rocks 1..nit of the results count when they were dropped (end mode 4 or
// 5), so a run stopped after some rocks summarises those. The parts are
// made on at most threads threads, together with the alongside tasks, which
// must leave the design record and the results alone. The record counts as
// available only when every part was made; a failure of one (an exception,
// such as running out of memory) is thrown again once all have ended.
void summariseDesign(Project& p, int threads = 1, const std::vector<Task>& alongside = {});

}  // namespace cragwend
