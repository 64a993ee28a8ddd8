// SPDX-License-Identifier: GPL-3.0-or-later
// New project: every window is destroyed and created again, so every field
// returns to its default text and every window's own state to its state at
// creation. Nothing that no window holds is reset: the completeness flags,
// the slope counts and extents, the rock type and body, the drawn vertices,
// nanalysis, nit and the last run's results all keep their values.
#pragma once

namespace cragwend {

struct Project;

void newProject(Project& p);

}  // namespace cragwend
