// SPDX-License-Identifier: GPL-3.0-or-later
// Height above the slope; see bounce_height.h.
#include "results/bounce_height.h"

#include "model/run_state.h"

namespace cragwend {

std::optional<float> heightAboveSlope(const SlopeState& s, float x, float y) {
  SlopeBeneath b;
  for (int i = 1; i + 1 <= s.nslopepoints && s.xslope.has(i + 1); ++i)
    b.add(s.xslope(i), s.yslope(i), s.xslope(i + 1), s.yslope(i + 1), x, y);
  return b.height(y);
}

}  // namespace cragwend
