// SPDX-License-Identifier: GPL-3.0-or-later
// Height of a point above the slope directly beneath it.
#pragma once

#include <algorithm>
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

// That rule, taken one segment (x1, y1) -> (x2, y2) at a time, for callers
// that find the segments at x their own way; the same bits as
// heightAboveSlope over the same segments.
struct SlopeBeneath {
  bool hasBelow = false, hasAbove = false;
  double below = 0, lowestAbove = 0;
  void add(double x1, double y1, double x2, double y2, float x, float y) {
    if (x1 == x2 || x < std::min(x1, x2) || x > std::max(x1, x2)) return;
    const double ys = y1 + (x - x1) * (y2 - y1) / (x2 - x1);
    if (ys <= y) below = hasBelow ? std::max(below, ys) : ys, hasBelow = true;
    else lowestAbove = hasAbove ? std::min(lowestAbove, ys) : ys, hasAbove = true;
  }
  std::optional<float> height(float y) const {
    if (hasBelow) return static_cast<float>(y - below);
    if (hasAbove) return static_cast<float>(y - lowestAbove);
    return std::nullopt;
  }
};

}  // namespace cragwend
