// The unlabelled tick rulers beside a plot: long ticks every 10 m along x and
// every longStepY along y, short ticks every 5 m, none below 0.
#pragma once

namespace cragwend {

class PlotSurface;

// xruler takes the plot's left and width, yruler its top and height; each
// keeps its own scale across (0 at the edge next to the plot, extent 1).
void drawRulers(const PlotSurface& plot, PlotSurface& xruler, PlotSurface& yruler, int longStepY);

}  // namespace cragwend
