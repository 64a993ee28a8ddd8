// SPDX-License-Identifier: GPL-3.0-or-later
// The start position editor frmstartposition as core operations: its
// picture of the slope and the rock, placing with the mouse, zoom, the
// rotation buttons, OK and the toolbar command.
#pragma once

#include "base/verdict.h"

namespace cragwend {

struct Project;

// Clear, slope from the slope editor's rows, rock at Text5, Text6.
void redrawStartPosition(Project& p);

// Left button pressed at (x, y): the rock drawn there and the position
// written into Text5, Text6 as "25.00" texts. While a placement is in
// progress (rockplaced 0) a move with the left button held does the same;
// the release finishes it (rockplaced 1).
void placeRock(Project& p, float x, float y);
void dragRock(Project& p, float x, float y);
void releasePlacement(Project& p);

// Right-button zoom: press at (x, y); move (the rectangle shows while the
// pointer is right of and below the press point); release at (x, y).
void startZoomStart(Project& p, float x, float y);
void moveZoomStart(Project& p, float x, float y);
void endZoomStart(Project& p, float x, float y);

// "zoom 100%".
void zoomStart100(Project& p);

// Rotation buttons: stepDegrees is +5, +1, -1 or -5.
void rotateRock(Project& p, int stepDegrees);

Verdict okStartPosition(Project& p);
Verdict toolbarStartPosition(Project& p);

}  // namespace cragwend
