// Slope geometry: the extents, direction angle and length of every segment
// of the gathered slope, and the drawing of the slope on the run plot.
#pragma once

namespace cragwend {

struct Project;
struct SlopeState;
class PlotSurface;

// Re-creates segdx, segdy, segatn, segangle and seglength for segments
// 1..nsegments from xslope, yslope.
void computeSlopeGeometry(SlopeState& slope);

// Clears the run plot and draws the gathered slope polyline in black.
void drawSlope(Project& p);

// The slope polyline from the gathered points, without clearing.
void drawSlopeLines(const SlopeState& slope, PlotSurface& s);

}  // namespace cragwend
