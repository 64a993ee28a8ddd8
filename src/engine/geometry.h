// SPDX-License-Identifier: GPL-3.0-or-later
// Plane geometry of the engine: orient, the one primitive that every
// crossing and inside test of contact detection and net capture is written
// with.
#pragma once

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

}  // namespace cragwend
