// SPDX-License-Identifier: GPL-3.0-or-later
// Plane geometry of the engine: orient, the one primitive that every
// crossing and inside test of contact detection and net capture is written
// with.
#pragma once

#include <algorithm>

#include "engine/engine_fault.h"

namespace cragwend {

struct Point {
  float x = 0, y = 0;
};

// Doubled signed area of the triangle A, B, P (m^2):
//   (xA yB - xB yA) + (xB yP - xP yB) + (xP yA - xA yP)
// positive when P lies left of the directed line from A to B, negative to
// its right, 0 on it. Evaluated in double (each product of two singles is
// exact there) and returned in single precision; rounding keeps the sign,
// so the tests with equality that the callers make stay meaningful. An area
// beyond the single range is an arithmetic fault of the calling mode.
inline float orient(Point a, Point b, Point p) {
  const double xa = a.x, ya = a.y, xb = b.x, yb = b.y, xp = p.x, yp = p.y;
  return singleOrFault((xa * yb - xb * ya) + (xb * yp - xp * yb) + (xp * ya - xa * yp));
}

// The first term of orient, xA yB - xB yA (m^2), for a line a -> b that
// many points are tested against.
inline double orientCross(Point a, Point b) {
  return static_cast<double>(a.x) * b.y - static_cast<double>(b.x) * a.y;
}

// orient(A, B, P) from orientCross(A, B), to the same bits, without the
// range check: for callers that have made sure every co-ordinate involved
// lies within 1e6 m, where the area stays far inside the single range.
inline float orientInRange(double cross, Point a, Point b, Point p) {
  const double xa = a.x, ya = a.y, xb = b.x, yb = b.y, xp = p.x, yp = p.y;
  return static_cast<float>((cross + (xb * yp - xp * yb)) + (xp * ya - xa * yp));
}

// Whether the path prev -> now touches the segment a -> b when all four lie
// on one line: their boxes overlap.
inline bool pathTouches(Point a, Point b, Point prev, Point now) {
  return std::max(std::min(prev.x, now.x), std::min(a.x, b.x)) <= std::min(std::max(prev.x, now.x), std::max(a.x, b.x)) &&
         std::max(std::min(prev.y, now.y), std::min(a.y, b.y)) <= std::min(std::max(prev.y, now.y), std::max(a.y, b.y));
}

// The crossing test of vertex path prev -> now against segment a -> b once
// prev is known to lie on or above its line (a1 = orient(a, b, prev) / 2
// >= 0, the caller's test, which most pairs fail). Gives a2, half the
// orientation of now, from which the depth follows (crossingDepth).
inline bool crossesSegment(Point a, Point b, Point prev, Point now, float a1, float& a2) {
  a2 = 0.5f * orient(a, b, now);
  if (!(a2 <= 0)) return false;
  const float o1 = orient(prev, now, a);
  if (!(o1 <= 0)) return false;
  const float o2 = orient(prev, now, b);
  if (!(o2 >= 0)) return false;
  if (a1 == 0 && a2 == 0 && o1 == 0 && o2 == 0) return pathTouches(a, b, prev, now);  // one line
  return true;
}

// How far the new position lies below the line of a segment of length
// seglength (m) that it crossed with half-orientation a2.
inline float crossingDepth(float a2, float seglength) { return singleOrFault(-2.0 * a2 / seglength); }

}  // namespace cragwend
