// SPDX-License-Identifier: GPL-3.0-or-later
// Slope geometry: the extents, direction angle and length of every segment
// of the gathered slope.
#pragma once

namespace cragwend {

struct SlopeState;

// Re-creates segdx, segdy, segatn, segangle and seglength for segments
// 1..nsegments from xslope, yslope, and contact detection's copy of the
// slope.
void computeSlopeGeometry(SlopeState& slope);

}  // namespace cragwend
