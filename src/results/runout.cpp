// SPDX-License-Identifier: GPL-3.0-or-later
// Run-out distribution; see runout.h.
//
// The histogram surface shares the plot's left and width, so each bar stands
// under the stretch of slope it counts; its height is 1.25 maxc with the top
// at 1.1 maxc, leaving room below the axis for the x title.
#include "results/runout.h"

#include <algorithm>
#include <cmath>
#include "base/number_text.h"

#include "base/plot_surface.h"
#include "base/rulers.h"
#include "model/project.h"
#include "results/rock_digest.h"
#include "results/run_plot.h"

namespace cragwend {

namespace {

// Upper limit on the bin count, held as a double so that it is compared before the count is
// narrowed to a vector size.
constexpr double kMaxBins = 32767;

float f(double v) { return static_cast<float>(v); }


void drawPlot(Project& p, PlotSurface& s) {
  drawResultSlope(p, s);
  drawRunResults(p, s);
  drawActiveNetLines(p, s, colour::black);
}

// The two bars of a bin both start at the axis, so the order matters: with 12 rocks of which 3
// were abandoned, red covers 0 to 3 and blue stays visible from 3 to 12.
void drawBars(PlotSurface& s, const RunoutBins& bins) {
  for (int b = 1; b <= bins.nb(); ++b) {
    const float x1 = f(bins.from(b)), x2 = f(bins.to(b));
    const auto all = static_cast<float>(bins.count[static_cast<size_t>(b - 1)]);
    const auto abandoned = static_cast<float>(bins.count5[static_cast<size_t>(b - 1)]);
    s.filledBox(x1, 0, x2, all, colour::blue);
    s.box(x1, 0, x2, all, colour::black);
    s.filledBox(x1, 0, x2, abandoned, colour::red);
    s.box(x1, 0, x2, abandoned, colour::black);
  }
}

void drawAxesAndLabels(PlotSurface& s, const RunoutBins& bins) {
  const double H = bins.H, F = bins.F, W = bins.W, maxc = bins.maxc;
  s.line(f(H), 0, f(F), 0);
  s.line(0, 0, 0, f(maxc + 0.05));
  s.line(f(H), 0, f(H), f(maxc + 0.05));
  // Tick spacing in whole rocks, at least 1 so that the loop below advances. For maxc = 23 it is
  // floor(4.6) = 4, giving ticks and labels at 0, 4, 8, 12, 16 and 20.
  const double B = std::max(1.0, std::floor(maxc / 5));
  for (double y = 0; y <= maxc; y += B) s.line(f(H - 0.024 * W), f(y), f(H), f(y));
  for (int j = 0; j <= 10 && j * B <= maxc; ++j)
    s.setLabel("Labelz(" + std::to_string(j) + ")", wholeText(j * B), f(H - 0.06 * W), f(j * B));
  s.setLabel("ytitle", "Frequency", f(H - 0.06 * W), f(1.05 * maxc));
  s.setLabel("xtitle", "Distance ", f(F), f(-maxc / 20), true);
}

}  // namespace

int runoutBin(const RunoutBins& bins, float xf) {
  const double x = xf;
  // Written as a negated range test so that a NaN position also gives 0.
  if (!(x >= bins.H && x < bins.to(bins.nb()))) return 0;
  // For H = -3 and x = 9.5 this gives floor(12.5 / 5) + 1 = 3, the bin [7, 12). The loops after it
  // settle the result against from() and to(), so the edges used for drawing decide, and b stays
  // within 1..nb.
  int b = static_cast<int>(std::floor((x - bins.H) / 5)) + 1;
  while (b > 1 && x < bins.from(b)) --b;
  while (b < bins.nb() && x >= bins.to(b)) ++b;
  return b;
}

std::optional<RunoutBins> runoutBins(const Project& p) {
  const SlopeState& sl = p.run.slope;
  if (sl.nslopepoints == 0) return std::nullopt;
  // An extent of -2.3 to 41.7 gives H = -3 and F = 42, hence nb = floor(45 / 5) + 1 = 10 bins,
  // ending at 47.
  const double H = std::floor(static_cast<double>(sl.xslopemin)), F = std::floor(static_cast<double>(sl.xslopemax)) + 1;
  const double nb = std::floor((F - H) / 5) + 1;
  if (!std::isfinite(nb) || nb < 1 || nb > kMaxBins) return std::nullopt;
  RunoutBins bins;
  bins.H = static_cast<std::int32_t>(H);
  bins.F = static_cast<std::int32_t>(F);
  bins.W = bins.F - bins.H;
  bins.count.assign(static_cast<size_t>(nb), 0);
  bins.count5.assign(static_cast<size_t>(nb), 0);
  const RockResults& r = p.results;
  for (int k = 1; k <= lastRunRocks(p); ++k) {
    // A rock with nsteps 0 still counts, at its stored start position.
    if (!rockStored(p, k) || r.nsteps(k) < 0) continue;
    const int b = runoutBin(bins, finalX(r, k));
    if (b == 0) continue;
    ++bins.count[static_cast<size_t>(b - 1)];
    if (r.endmode(k) == 5) ++bins.count5[static_cast<size_t>(b - 1)];
  }
  // nb is at least 1 here, so the vector is never empty and the iterator can be dereferenced.
  bins.maxc = *std::max_element(bins.count.begin(), bins.count.end());
  return bins;
}

bool drawRunoutDistributionOn(Project& p, RunoutTarget t) {
  if (p.run.slope.nslopepoints == 0) {
    p.host().message("No output data available");
    return false;
  }
  // Must precede the histogram's setScale, which copies left and width from this plot's scale.
  if (!fitToSlope(p, t.plot)) return false;
  t.plot.clear();
  drawPlot(p, t.plot);
  drawRulers(t.plot, t.xruler, t.yruler, 25);
  t.title = "Cragwend Distribution";
  const auto bins = runoutBins(p);
  // maxc = 0 would give the histogram a scale of zero height.
  if (!bins || bins->maxc == 0) return true;
  const UserScale& ps = t.plot.scale();
  // The negative height makes y grow upwards: for maxc = 20 the top is 22 and the bottom -3.
  if (!t.histogram.setScale(ps.left, f(1.1 * bins->maxc), ps.width, f(-1.25 * bins->maxc))) return true;
  t.histogram.clear();
  // This drawing may set fewer Labelz entries than the one before it.
  t.histogram.hideAllLabels();
  drawBars(t.histogram, *bins);
  drawAxesAndLabels(t.histogram, *bins);
  return true;
}

bool drawRunoutDistribution(Project& p) {
  Surfaces& s = p.surfaces;
  return drawRunoutDistributionOn(p, RunoutTarget{s.frmrockposition_Picture1, s.frmrockposition_picyscale,
                                                  s.frmrockposition_pichisto1, s.frmrockposition_picxscale,
                                                  p.summary.titles.frmrockposition_Label1});
}

}  // namespace cragwend
