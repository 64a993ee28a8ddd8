// SPDX-License-Identifier: GPL-3.0-or-later
// The final outlines of a run with many rocks, drawn as their density: a
// grid over the plot whose cells are shaded by how many rocks' outlines
// reach into them. A picture of a million outlines, drawn one by one, is
// hundreds of megabytes that no viewer opens, and shows a black band
// where they lie over each other; the grid is a few thousand cells
// whatever the number of rocks.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace cragwend {

struct Project;
class PlotSurface;

// More stored rocks than this have their final outlines drawn as a density.
inline constexpr int kMostOutlinesDrawn = 20000;

// How many rocks' final outlines reach into each cell of a grid of cols x
// rows cells over the surface's view, row 0 at its top.
struct OutlineDensity {
  int cols = 0, rows = 0;
  std::vector<std::int32_t> rocks;  // [row * cols + col]
  std::int32_t most = 0;            // the largest count
  int outlines = 0;                 // rocks counted
};

// The density of the final outlines of the stored rocks of the last run.
OutlineDensity outlineDensity(const Project& p, const PlotSurface& s);

// The density drawn on s, in shades of grey (the darker, the more rocks),
// with a label that says so (label "outlines", outlinesDensityText).
void drawOutlineDensity(const OutlineDensity& d, PlotSurface& s);
std::string outlinesDensityText(int rocks);

}  // namespace cragwend
