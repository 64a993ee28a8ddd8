// SPDX-License-Identifier: GPL-3.0-or-later
// Height of a point above the slope directly beneath it.
#pragma once

#include <optional>

namespace cragwend {

struct SlopeState;

// The slope's y at x is found by linear interpolation along every segment
// whose x-range holds x (vertical segments are skipped); where the profile
// overhangs and several parts lie at x, the nearest part at or below the
// point is taken (the highest of those below it). When every part at x lies
// above the point, the lowest part is taken and the height is negative.
// Empty when no segment spans x.
std::optional<float> heightAboveSlope(const SlopeState& slope, float x, float y);

}  // namespace cragwend
