// SPDX-License-Identifier: GPL-3.0-or-later
// The envelopes drawn along the slope: the slope profile of the run with the
// nets, the analysis points and the bounce height envelope over the ground,
// and under it, on the same horizontal scale, one line plot per quantity
// (total kinetic energy, absolute velocity, bounce height) of the maximum
// and the 95th percentile per 1 m bin, with value axes, grid lines, the
// distance along the bottom and a legend.
#pragma once

#include "base/colours.h"

namespace cragwend {

class PlotSurface;
struct DesignRecord;

// Line colours of the two envelopes.
inline constexpr Rgb kEnvelopeMaxColour{255, 0, 0};
inline constexpr Rgb kEnvelopeP95Colour{0, 0, 192};

struct EnvelopePanels {
  PlotSurface& profile;
  PlotSurface& energy;
  PlotSurface& velocity;
  PlotSurface& height;  // the bottom panel, with the distance labels
};

// A step of 1, 2 or 5 times a power of ten, the smallest not below v (> 0).
double niceStep(double v);

// Draws the envelopes of the last run onto the panels. False, leaving them
// untouched, when the run left no slope profile or envelopes.
bool drawEnvelopesOn(const DesignRecord& d, EnvelopePanels panels);

}  // namespace cragwend
