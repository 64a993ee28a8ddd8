// SPDX-License-Identifier: GPL-3.0-or-later
// Zones of influence: around the reference point at every stored step of
// every trajectory a circle whose radius is the largest (maximum zone) or
// the smallest (minimum zone) distance of the rock's vertices from its
// centroid; the slope is drawn over the circles.
#pragma once

#include <optional>

#include "base/colours.h"

namespace cragwend {

struct Project;
class PlotSurface;

enum class ZoneVariant { Maximum, Minimum };

// The circle radius of a variant from the current rock body's vertex
// distances; empty when the body has no vertex with a positive distance.
std::optional<float> zoneRadius(const Project& p, ZoneVariant v);
// Grey for the maximum zone, blue for the minimum zone.
Rgb zoneColour(ZoneVariant v);

// pixelWidth and pixelHeight, when given, are the size the plot is written
// at as a picture: circles the picture would not write are left out of the
// drawing (keptCircles), so it holds what its pixels show.
struct ZoneTarget {
  PlotSurface& plot, &xruler, &yruler;
  double pixelWidth = 0, pixelHeight = 0;
};

// Toolbar "Maximum/Minimum Zone of Influence". "No output data available"
// through the host without a slope. True when the window is to be shown.
bool drawZoneOfInfluence(Project& p, ZoneVariant v);
bool drawZoneOfInfluenceOn(Project& p, ZoneVariant v, ZoneTarget target);

}  // namespace cragwend
