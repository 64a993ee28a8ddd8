// Run window drawing procedures (placeholder until the results work lands).
#include "model/run_plot.h"

#include "model/project.h"
#include "model/rulers.h"

namespace cragwend {

// Fits a plot surface to the slope and draws the rulers from the run window's scale. The scale
// starts at the upper left, so its height is negative: x from 0 to 100 starts at -10 and spans
// 120.
bool fitToSlope(const Project& p, PlotSurface& s) {
  const SlopeState& sl = p.run.slope;
  const double dx = static_cast<double>(sl.xslopemax) - sl.xslopemin;
  const double dy = static_cast<double>(sl.yslopemax) - sl.yslopemin;
  return s.setScale(static_cast<float>(sl.xslopemin - 0.1 * dx), static_cast<float>(sl.yslopemax + 0.1 * dy),
                    static_cast<float>(1.2 * dx), static_cast<float>(-1.2 * dy));
}

void drawScaleBars(Project& p) {
  Surfaces& s = p.surfaces;
  drawRulers(s.Form1_Picture1, s.Form1_picxscale, s.Form1_picyscale, 10);
}

void redrawRunPlot(Project&) {}

}  // namespace cragwend
