// SPDX-License-Identifier: GPL-3.0-or-later
// The tick rulers beside a plot: long ticks every 10 m along x and every
// longStepY along y, short ticks every 5 m, none below 0; numbers in metres
// at long ticks (every few of them when the view is wide, so that they never
// run into each other) and the unit "m" at the far end.
#pragma once

#include <string>

namespace cragwend {

class PlotSurface;

// xruler takes the plot's left and width, yruler its top and height; each
// keeps its own scale across (0 at the edge next to the plot, extent 1).
void drawRulers(const PlotSurface& plot, PlotSurface& xruler, PlotSurface& yruler, int longStepY);

// A ruler of any quantity along x (alongX) or y of plot: ticks and numbers
// at 1, 2 or 5 times a power of ten, as many as fit (at most eight), over
// the whole view, negative values too, and the unit at the far end ("t",
// "kg", "rocks"; "" for none).
void drawValueRuler(const PlotSurface& plot, PlotSurface& ruler, bool alongX, const std::string& unit);

// The step drawValueRuler numbers an extent with.
double valueRulerStep(double extent);

}  // namespace cragwend
