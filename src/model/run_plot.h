// Drawing procedures of the run window: fit to slope, the rulers, the
// toolbar command "Run", the redraw after a run and the zoom views.
#pragma once

#include "model/verdict.h"

namespace cragwend {

struct Project;
class PlotSurface;

// Sets a surface's scale from the slope extents with a margin of a tenth of
// the extent on every side. False when an extent is 0 (scale refused).
bool fitToSlope(const Project& p, PlotSurface& s);

// Redraws the run window's rulers from Picture1's scale.
void drawScaleBars(Project& p);

// Redraw of the run plot after the last rock of a run.
void redrawRunPlot(Project& p);

}  // namespace cragwend
