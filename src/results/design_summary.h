// SPDX-License-Identifier: GPL-3.0-or-later
// Summarise the design outputs of a run that has ended: fills the project's
// design record from the per-rock results, the run's slope, analysis points
// and nets, and the net events the run logged.
#pragma once

namespace cragwend {

struct Project;

// Rocks 1..nit of the results count when they were dropped (end mode 4 or
// 5), so a run stopped after some rocks summarises those.
void summariseDesign(Project& p);

}  // namespace cragwend
