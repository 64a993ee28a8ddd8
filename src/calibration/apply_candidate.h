// SPDX-License-Identifier: GPL-3.0-or-later
// Apply: a candidate of a calibration put into the open project, as the
// engineer would type it: its values into the fields of the regions the
// calibration varied on the project's profile (the first), and its rock
// shape, when it has one, in place of the project's rock.
#pragma once

#include <string>

#include "base/verdict.h"
#include "calibration/calibration.h"

namespace cragwend {

struct Project;

// The shape replaces the project's one rock type (kept with its density,
// thickness and size, and confirmed again), or the rock shape window's
// rock (chosen and confirmed there; a polygon becomes the project's rock
// type). The start position is confirmed again for the new rock. A
// refusal of either editor is the verdict; the values are put in before.
Verdict applyCandidate(Project& p, const Calibration& c, const Candidate& k);

}  // namespace cragwend
