// SPDX-License-Identifier: GPL-3.0-or-later
// Final outlines as a density; see outline_density.h.
//
// The grid has kColumns columns across the view and as many rows of cells
// of the same size in user units as the view is high. A rock counts once
// in every cell that one of its outline's vertices or the middle of one
// of its edges lies in (an outline smaller than a cell touches one or
// two). The cells are drawn in eight shades, each shade in one go, the
// shade of a cell growing with the logarithm of its count, so that a cell
// of one rock still shows beside one of thousands.
#include "results/outline_density.h"

#include <algorithm>
#include <cmath>

#include "base/plot_surface.h"
#include "model/project.h"
#include "results/run_plot.h"

namespace cragwend {

namespace {

constexpr int kColumns = 450;  // two pixels a cell in a picture's plot
constexpr int kMostRows = 1000;
constexpr int kShades = 8;

}  // namespace

OutlineDensity outlineDensity(const Project& p, const PlotSurface& s) {
  OutlineDensity d;
  const UserScale& u = s.scale();
  const double w = std::fabs(static_cast<double>(u.width)), h = std::fabs(static_cast<double>(u.height));
  if (!(w > 0) || !(h > 0) || !std::isfinite(w) || !std::isfinite(h)) return d;
  const double cell = w / kColumns;
  d.cols = kColumns;
  d.rows = std::clamp(static_cast<int>(std::ceil(h / cell)), 1, kMostRows);
  d.rocks.assign(static_cast<size_t>(d.cols) * static_cast<size_t>(d.rows), 0);
  const double cellY = h / d.rows;
  const double xsign = u.width < 0 ? -1 : 1, ysign = u.height < 0 ? -1 : 1;
  const RockResults& r = p.results;
  const int n = r.points();
  if (n < 1) return d;
  std::vector<size_t> touched;
  // The cell of (x, y), or none outside the view.
  auto cellOf = [&](double x, double y, size_t& at) {
    const double cx = (x - u.left) * xsign / cell, cy = (y - u.top) * ysign / cellY;
    if (!(cx >= 0 && cx < d.cols && cy >= 0 && cy < d.rows)) return false;
    at = static_cast<size_t>(cy) * static_cast<size_t>(d.cols) + static_cast<size_t>(cx);
    return true;
  };
  for (int k = 1; k <= lastRunRocks(p); ++k) {
    if (!rockStored(p, k)) continue;
    touched.clear();
    for (int j = 1; j <= n; ++j) {
      const double x = r.xrockfinal(j, k), y = r.yrockfinal(j, k);
      size_t at = 0;
      if (cellOf(x, y, at)) touched.push_back(at);
      if (j < n && cellOf(0.5 * (x + r.xrockfinal(j + 1, k)), 0.5 * (y + r.yrockfinal(j + 1, k)), at))
        touched.push_back(at);
    }
    std::sort(touched.begin(), touched.end());
    touched.erase(std::unique(touched.begin(), touched.end()), touched.end());
    for (size_t at : touched) d.most = std::max(d.most, ++d.rocks[at]);
    ++d.outlines;
  }
  return d;
}

std::string outlinesDensityText(int rocks) {
  return "Final outlines of " + std::to_string(rocks) + " rocks as their density: the darker, the more rocks";
}

void drawOutlineDensity(const OutlineDensity& d, PlotSurface& s) {
  if (d.most < 1) return;
  const UserScale& u = s.scale();
  const float cw = u.width / static_cast<float>(d.cols), ch = u.height / static_cast<float>(d.rows);
  const double top = std::log1p(static_cast<double>(d.most));
  auto shadeOf = [&](std::int32_t count) {
    return std::min(kShades - 1, static_cast<int>(kShades * std::log1p(static_cast<double>(count)) / (top + 1e-9)));
  };
  for (int shade = 0; shade < kShades; ++shade) {
    // From light grey (200) for one rock to black for the most.
    const auto level = static_cast<std::uint8_t>(200 - 200 * shade / (kShades - 1));
    const Rgb c{level, level, level};
    for (int row = 0; row < d.rows; ++row)
      for (int col = 0; col < d.cols; ++col) {
        const std::int32_t count = d.rocks[static_cast<size_t>(row) * static_cast<size_t>(d.cols) +
                                           static_cast<size_t>(col)];
        if (count < 1 || shadeOf(count) != shade) continue;
        const float x = u.left + cw * static_cast<float>(col), y = u.top + ch * static_cast<float>(row);
        s.filledBox(x, y, x + cw, y + ch, c);
      }
  }
  s.setLabel("outlines", outlinesDensityText(d.outlines), u.left + 0.02f * u.width, u.top + 0.05f * u.height);
}

}  // namespace cragwend
