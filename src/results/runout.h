// SPDX-License-Identifier: GPL-3.0-or-later
// Run-out distribution: the slope with every rock's final outline, path and
// the active nets, and below it a histogram of the rocks' final x in bins
// 5 m wide on the same horizontal scale, with the abandoned rocks of each
// bin as a second bar in front.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace cragwend {

struct Project;
class PlotSurface;

// Bins from H = Int(xslopemin) to beyond F = Int(xslopemax) + 1: nb =
// Int(W / 5) + 1 bins of 5 m, bin b spanning [H + 5 (b - 1), H + 5 b); the
// last reaches up to 5 m past F. A rock counts where its last stored x lies;
// a rock that ends outside the bins is not counted.
struct RunoutBins {
  std::int32_t H = 0, F = 0, W = 0;
  std::vector<int> count, count5;  // [b - 1]: rocks, and those abandoned (end mode 5)
  int maxc = 0;
  int nb() const { return static_cast<int>(count.size()); }
  double from(int b) const { return H + 5.0 * (b - 1); }
  double to(int b) const { return H + 5.0 * b; }
};

// Bin of a final position, 1..nb, or 0 when it falls in none.
int runoutBin(const RunoutBins& bins, float xf);

// The bins of the last run over the slope's x extent. Empty when there is
// no slope, or when the extent would need more than 32767 bins.
std::optional<RunoutBins> runoutBins(const Project& p);

// The surfaces of the run-out window, for drawing elsewhere than into the
// project's own (an export).
struct RunoutTarget {
  PlotSurface& plot;       // Picture1: slope, outlines, paths, nets
  PlotSurface& yruler;     // picyscale, beside Picture1
  PlotSurface& histogram;  // pichisto1, under Picture1 at the same x scale
  PlotSurface& xruler;     // picxscale, under pichisto1
  std::string& title;      // Label1
};

// Toolbar "Run out". "No output data available" through the host without a
// slope. True when the window is to be shown (the plot is drawn; without any
// rock in a bin the histogram keeps its earlier drawing).
bool drawRunoutDistribution(Project& p);
bool drawRunoutDistributionOn(Project& p, RunoutTarget target);

}  // namespace cragwend
