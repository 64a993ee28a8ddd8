// SPDX-License-Identifier: GPL-3.0-or-later
// The nets editor frmnets as core operations.
#pragma once

#include <optional>

#include "base/verdict.h"

namespace cragwend {

struct Project;

// Click of a preset option of row i: 1 "RX-025", 2 "RX-075", 3 "RX-150",
// 4 "User Defined". Selects it in that row and fills the capacities.
void choosePreset(Project& p, int row, int preset);
// The capacity fill of a preset, for every row whose option of it is selected.
void applyPreset(Project& p, int preset);
void pageNets(Project& p, int value);
void previewNets(Project& p);
Verdict okNets(Project& p);

// The ground under x on the slope editor's profile: of the segments that
// run left to right over x (a closing edge back to the start does not
// count), the highest one below `below`, else the lowest; none when no
// segment spans x.
std::optional<double> groundAt(const Project& p, double x, double below);
// Puts the base of net row `row` (1..10) on the ground at its x, and its top
// up or down by as much, so that the net keeps its height. Refused with why
// when the row has no base x or the slope does not reach it.
Verdict snapNetBase(Project& p, int row);
Verdict toolbarNets(Project& p);

}  // namespace cragwend
