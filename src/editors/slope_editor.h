// SPDX-License-Identifier: GPL-3.0-or-later
// The slope co-ordinates editor frmcoordinates as core operations: point
// counting, the preview redraw, OK, the clear buttons, paging and the
// toolbar command "Slope Details".
#pragma once

#include "base/verdict.h"

namespace cragwend {

struct Project;

// nslopepoints := the number of rows 1..50 whose x and y values are both
// non-zero.
int countSlopePoints(Project& p);

// Runs on every change of a slope field: counts the points and, with two or
// more, redraws the preview and its three labels and sets the extents.
void slopePreviewRedraw(Project& p);

Verdict okSlope(Project& p);
void clearSlopeX(Project& p);
void clearSlopeY(Project& p);
void pageSlopeRows(Project& p, int value);

// The groups that hang on the slope (1, 2, 3, 5 and 6) flagged to recheck,
// as a change of the slope's rows leaves them.
void markSlopeForRecheck(Project& p);
// Toolbar "Slope Details": flags 1, 2, 3, 5 and 6 to recheck, then the
// preview. done means the window is shown.
Verdict toolbarSlopeDetails(Project& p);

}  // namespace cragwend
