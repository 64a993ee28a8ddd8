// The rock shape editor frmrockshape as core operations: drawing a
// user-defined rock polygon with clicks, closing it, and the grid, axes and
// views of its drawing surface picrock.
#pragma once

#include <vector>

#include "model/verdict.h"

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

// Right-button zoom on picrock: release at (x, y) after a press recorded in
// the plot interaction state.
Verdict zoomRockView(Project& p, float x, float y);

// OK of the editor: done means it hands back to the rock shape window.
Verdict okRockShapeEditor(const Project& p);

// The pointer readout "###0.00".
void trackPointer(Project& p, float x, float y);

}  // namespace cragwend
