// SPDX-License-Identifier: GPL-3.0-or-later
// Segment geometry of the slope profile.
//
// segangle is the direction of travel from point i to point i+1, in
// [0, 2 pi), 0 for a segment running in +x and growing counter-clockwise;
// it is formed from the arctangent of segdy/segdx with the quadrant
// constants, axis cases first, exactly as the engine expects them.
#include "engine/slope_geometry.h"

#include <cmath>

#include "engine/contact_detection.h"
#include "model/run_state.h"

namespace cragwend {

void computeSlopeGeometry(SlopeState& s) {
  const int n = s.nsegments;
  s.segdx.redim(1, n);
  s.segdy.redim(1, n);
  s.segatn.redim(1, n);
  s.segangle.redim(1, n);
  s.seglength.redim(1, n);
  s.detection.nsegments = -1;
  if (n < 1 || !s.xslope.has(n + 1) || !s.yslope.has(n + 1)) return;

  for (int i = 1; i <= n; ++i) {
    const float dx = s.xslope(i + 1) - s.xslope(i);
    const float dy = s.yslope(i + 1) - s.yslope(i);
    s.segdx(i) = dx;
    s.segdy(i) = dy;
    float atn = 0.0f;
    if (dx == 0 && dy > 0) atn = kHalfPi;
    else if (dx == 0 && dy < 0) atn = kThreeHalfPi;
    else if (dy == 0 && dx > 0) atn = 0.0f;
    else if (dy == 0 && dx < 0) atn = kPi;
    else if (dy != 0 && dx != 0) atn = static_cast<float>(std::atan(static_cast<double>(dy / dx)));
    s.segatn(i) = atn;
  }
  for (int i = 1; i <= n; ++i) {
    const float dx = s.segdx(i), dy = s.segdy(i), atn = s.segatn(i);
    float angle = 0.0f;
    if (dy > 0 && dx > 0) angle = atn;
    else if (dy < 0 && dx < 0) angle = atn + kPi;
    else if (dy < 0 && dx > 0) angle = atn + kTwoPi;
    else if (dy > 0 && dx < 0) angle = atn + kPi;
    else if (dy == 0 && dx > 0) angle = 0.0f;
    else if (dy == 0 && dx < 0) angle = kPi;
    else if (dy > 0 && dx == 0) angle = kHalfPi;
    else if (dy < 0 && dx == 0) angle = kThreeHalfPi;
    s.segangle(i) = angle;
  }
  for (int i = 1; i <= n; ++i) {
    const double ddx = static_cast<double>(s.xslope(i)) - s.xslope(i + 1);
    const double ddy = static_cast<double>(s.yslope(i)) - s.yslope(i + 1);
    s.seglength(i) = static_cast<float>(std::sqrt(ddx * ddx + ddy * ddy));
  }
  prepareDetectionSlope(s);
}

}  // namespace cragwend
