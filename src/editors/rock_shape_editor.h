// SPDX-License-Identifier: GPL-3.0-or-later
// The rock shape editor frmrockshape as core operations: drawing a
// user-defined rock polygon with clicks, closing it, and the grid, axes and
// views of its drawing surface picrock.
#pragma once

#include <array>
#include <vector>

#include "base/verdict.h"

namespace cragwend {

struct Project;

// Drawing routines on picrock.
void drawGrid(Project& p);
void drawAxes(Project& p);
void drawPolygon(Project& p);
void freshSheet(Project& p);
// The grid fineness test; a refusal carries its message ("Message", icon).
Verdict finenessTest(const Project& p);

// New drawing (menu "&New", tool "New", "&Clear data", and the first choice
// of "User Defined"): spacing 1, nrockpoints 1, loop open, fresh sheet.
void startNewDrawing(Project& p);

// Any button press on picrock at (x, y) in metres; left adds a vertex.
// Messages come back in order (at most two).
std::vector<Message> pressOnRock(Project& p, float x, float y, bool leftButton);

// Close loop (menu and tool).
Verdict closeLoop(Project& p);

// Toggle grid, normal view, and Apply of the grid dialog.
Verdict toggleGrid(Project& p);
Verdict normalView(Project& p);
Verdict applyGrid(Project& p);

// Right-button zoom on picrock: the press records the start corner; a move
// with the right button held shows the bright blue rectangle while the
// pointer is right of and below it; the release at (x, y) scales picrock to
// the two corners and redraws grid, polygon and axes.
void pressZoomRock(Project& p, float x, float y);
void moveZoomRock(Project& p, float x, float y);
Verdict zoomRockView(Project& p, float x, float y);
// A left button up on picrock ends any zoom drag.
void leftUpRock(Project& p);
// A button press on the window background shows the zoom rectangle where
// it last was.
void showLastZoomRect(Project& p);

// The editor's tool strip, left to right: control name, tooltip text and the
// tooltip index of the program's tooltip procedure.
struct RockShapeTool {
  const char* name;
  const char* tooltip;
  int tooltipIndex;
};
const std::array<RockShapeTool, 5>& rockShapeTools();

// OK of the editor: done means it hands back to the rock shape window.
Verdict okRockShapeEditor(const Project& p);

// The pointer readout "###0.00".
void trackPointer(Project& p, float x, float y);

}  // namespace cragwend
