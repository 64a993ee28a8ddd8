// SPDX-License-Identifier: GPL-3.0-or-later
// Drawing procedures of the run window: fit to slope, the rulers, the
// toolbar command "Run", the redraw after a run and the zoom views; and the
// pieces of the finished picture (final outlines, paths, nets) that the
// results plots draw the same way.
#pragma once

#include <cstddef>
#include <string>

#include "base/colours.h"
#include "base/verdict.h"

namespace cragwend {

struct Project;
class PlotSurface;
class RockResults;
struct SlopeState;

// Mouse buttons as the plot reports them; a move reports the held buttons
// as a mask of these.
inline constexpr int kLeftButton = 1;
inline constexpr int kRightButton = 2;

// Sets a surface's scale from the slope extents with a margin of a tenth of
// the extent on every side. False when an extent is 0 (scale refused).
bool fitToSlope(const Project& p, PlotSurface& s);

// Redraws the run window's rulers from Picture1's scale.
void drawScaleBars(Project& p);

// Toolbar command "Run": refuses without a slope; keeps the plot as it is
// while it shows the last run on the slope the editor still holds;
// otherwise fits Picture1, draws the slope and the rock from the editors'
// fields, the analysis lines and every net row. done means the window is shown (a drawing failure
// after the fit stops the drawing but still shows the window).
Verdict toolbarRun(Project& p);

// The run window's plot now shows the last run's finished picture.
void noteRunDrawn(Project& p);

// Redraw of the run plot after the last rock of a run, at the current scale:
// Picture1 cleared, drawRunPicture, the rulers.
void redrawRunPlot(Project& p);
// The finished picture of a run on any surface, at its scale: the result
// slope, final outlines, paths, active nets in black, analysis lines in blue.
void drawRunPicture(const Project& p, PlotSurface& s);

// Right-button zoom on Picture1: press, move (buttons held as a mask),
// release. The teal rectangle follows a drag down and to the right; the
// release rescales to the two corners and redraws.
void runPlotMouseDown(Project& p, int button, float x, float y);
void runPlotMouseMove(Project& p, int buttons, float x, float y);
void runPlotMouseUp(Project& p, int button, float x, float y);

// "zoom100%": the view fitted to the slope, redrawn.
void zoom100(Project& p);

// Rocks of the last run: 1..nit, as far as results are stored.
int lastRunRocks(const Project& p);
// True when rock k of the last run was dropped and stored (a run stopped or
// abandoned early leaves the rocks it did not reach with end mode 0).
bool rockStored(const Project& p, int k);

// The slope the results belong to, in black: the gathered slope of the last
// run, or, before any run has gathered one, the slope editor's rows.
void drawResultSlope(const Project& p, PlotSurface& s);
// Final outline of every stored rock, in black; more than
// kMostOutlinesDrawn of them as their density (outline_density.h).
void drawFinalOutlines(const Project& p, PlotSurface& s);
// How many of the steps 1 to nsteps(k) rock k's track holds: the points of
// its path and of its zone of influence.
size_t pathSteps(const RockResults& r, int k);
// Path of every stored rock, steps 1 to nsteps(k), in mid blue. A path is
// drawn through all its stored steps whatever their coordinates. When the
// run kept the tracks of only some rocks, the picture says so (label
// "paths", pathsShownText).
void drawPaths(const Project& p, PlotSurface& s);
// The final outlines, then the paths (a density of outlines after them),
// with the surface's room for both taken at once: what a picture of a
// run's results draws.
void drawRunResults(const Project& p, PlotSurface& s);
// The caption of a picture that shows the paths of only the rocks whose
// tracks the run kept: "Paths of the first N of M rocks".
std::string pathsShownText(int kept, int rocks);
// The active nets of the run state.
void drawActiveNetLines(const Project& p, PlotSurface& s, Rgb c);

// Clears the run plot and draws the gathered slope polyline in black.
void drawSlope(Project& p);

// The slope polyline from the gathered points, without clearing.
void drawSlopeLines(const SlopeState& slope, PlotSurface& s);

}  // namespace cragwend
