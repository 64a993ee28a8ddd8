// SPDX-License-Identifier: GPL-3.0-or-later
// The histogram of the bounce heights at an analysis point, drawn as the
// histograms of the other quantities are: bins 1 m wide from Int(min) - 1,
// the range, ticks and value labels of the velocity histograms, the bars in
// teal with black outlines, "Frequency (rocks)" up the side (one height per
// rock, its largest at the point) and the quantity with its unit along the
// bottom.
#pragma once

#include <string>

namespace cragwend {

class PlotSurface;
struct PointDesignValues;

// "Analysis Point 2 Bounce Height (m)".
std::string bounceHistogramTitle(int point);

// Draws the bounce heights of v onto s (its scale set, its drawing and
// labels replaced). False, leaving s untouched, when v has no bounce height.
bool drawBounceHistogramOn(const PointDesignValues& v, PlotSurface& s);

}  // namespace cragwend
