// The start position editor frmstartposition as core operations: its
// picture of the slope and the rock, placing with the mouse, zoom, the
// rotation buttons, OK and the toolbar command.
#pragma once

#include "model/verdict.h"

namespace cragwend {

struct Project;

// Clear, slope from the slope editor's rows, rock at Text5, Text6.
void redrawStartPosition(Project& p);

// Left button pressed (or moved while held) at (x, y) / released.
void placeRock(Project& p, float x, float y);
void releasePlacement(Project& p);

// Right-button zoom: press, and release at (x, y).
void startZoomStart(Project& p, float x, float y);
void endZoomStart(Project& p, float x, float y);

// "zoom 100%".
void zoomStart100(Project& p);

// Rotation buttons: stepDegrees is +5, +1, -1 or -5.
void rotateRock(Project& p, int stepDegrees);

Verdict okStartPosition(Project& p);
Verdict toolbarStartPosition(Project& p);

}  // namespace cragwend
