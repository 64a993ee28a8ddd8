// SPDX-License-Identifier: GPL-3.0-or-later
// Confirming every input group at once, as pressing OK in each editor in
// turn does: slope, restitution, rolling and friction, rock shape (its
// current option chosen first, so that its click handling has run), start
// position, analysis points, nets, and the sources and rocks. The runner's --confirm, the tests and the
// benchmarks all confirm a project this way.
#pragma once

#include "base/verdict.h"

namespace cragwend {

struct Project;

// Stops at the first refusal: its verdict, the message saying which group
// ("the rock shape could not be confirmed: No rock type has been selected").
Verdict confirmEveryGroup(Project& p);

}  // namespace cragwend
