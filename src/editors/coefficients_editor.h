// SPDX-License-Identifier: GPL-3.0-or-later
// The two region-table editors as core operations: restitution
// (frmcoefficients) and rolling and friction (frmcoefficients2).
#pragma once

#include "base/verdict.h"

namespace cragwend {

struct Project;
struct RegionTableView;

Verdict okRestitution(Project& p);
Verdict okRollingFriction(Project& p);

// Toolbar commands: refused without a slope; otherwise the group goes to
// recheck and the last region's label is marked. done: show the window.
Verdict toolbarRestitution(Project& p);
Verdict toolbarRollingFriction(Project& p);

// Paging of a region table to scroll value v (1..26); marks the label of the
// last region when it is on the page.
void pageRegionTable(const Project& p, RegionTableView& view, int value);

// The slot (1..25) whose label is red on the current page, 0 for none.
int redRegionSlot(const Project& p, const RegionTableView& view);

}  // namespace cragwend
