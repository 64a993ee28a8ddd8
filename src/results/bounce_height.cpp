// SPDX-License-Identifier: GPL-3.0-or-later
// Height above the slope; see bounce_height.h.
#include "results/bounce_height.h"

#include <algorithm>

#include "model/run_state.h"

namespace cragwend {

std::optional<float> heightAboveSlope(const SlopeState& s, float x, float y) {
  std::optional<double> below, lowestAbove;
  for (int i = 1; i + 1 <= s.nslopepoints && s.xslope.has(i + 1); ++i) {
    const double x1 = s.xslope(i), y1 = s.yslope(i), x2 = s.xslope(i + 1), y2 = s.yslope(i + 1);
    if (x1 == x2 || x < std::min(x1, x2) || x > std::max(x1, x2)) continue;
    const double ys = y1 + (x - x1) * (y2 - y1) / (x2 - x1);
    if (ys <= y) below = below ? std::max(*below, ys) : ys;
    else lowestAbove = lowestAbove ? std::min(*lowestAbove, ys) : ys;
  }
  if (below) return static_cast<float>(y - *below);
  if (lowestAbove) return static_cast<float>(y - *lowestAbove);
  return std::nullopt;
}

}  // namespace cragwend
