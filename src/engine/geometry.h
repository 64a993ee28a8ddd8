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

// How far below a segment's line a vertex may start and still cross it (m):
// the rounding of single-precision positions and of putting a rock onto a
// contact leaves vertices that rest on a line a hair below it, and a
// vertex that starts below a line could otherwise pass through it.
inline constexpr float kSurfaceBand = 1e-3f;

// Whether a vertex with half-orientation a1 against a segment of length
// seglength (m) starts on or above its line, within the band.
inline bool startsAbove(float a1, float seglength) { return a1 >= -0.5f * kSurfaceBand * seglength; }

// Whether the boxes of the path prev -> now and of the segment a -> b lie
// within 2 mm (twice the surface band) of each other. A path running
// along the segment's line, a hair below it, has orientations against the
// segment's ends that rounding alone decides; its crossing is real only
// where it reaches the segment.
inline constexpr float kNearSegment = 2 * kSurfaceBand;
inline bool pathNearSegment(Point a, Point b, Point prev, Point now) {
  const float pxmin = prev.x < now.x ? prev.x : now.x, pxmax = prev.x < now.x ? now.x : prev.x;
  const float pymin = prev.y < now.y ? prev.y : now.y, pymax = prev.y < now.y ? now.y : prev.y;
  const float sxmin = a.x < b.x ? a.x : b.x, sxmax = a.x < b.x ? b.x : a.x;
  const float symin = a.y < b.y ? a.y : b.y, symax = a.y < b.y ? b.y : a.y;
  return !(pxmax < sxmin - kNearSegment || sxmax < pxmin - kNearSegment || pymax < symin - kNearSegment ||
           symax < pymin - kNearSegment);
}

// The crossing test of vertex path prev -> now against segment a -> b once
// prev is known to lie on or above its line (startsAbove(a1), a1 =
// orient(a, b, prev) / 2, the caller's test, which most pairs fail). Gives a2, half the
// orientation of now, from which the depth follows (crossingDepth). The
// vertex must come closer to the line (a2 < a1): one that stays where it
// is, resting on the line or moving along it, meets nothing new.
inline bool crossesSegment(Point a, Point b, Point prev, Point now, float a1, float& a2) {
  a2 = 0.5f * orient(a, b, now);
  if (!(a2 <= 0) || !(a2 < a1)) return false;
  const float o1 = orient(prev, now, a);
  if (!(o1 <= 0)) return false;
  const float o2 = orient(prev, now, b);
  return o2 >= 0 && pathNearSegment(a, b, prev, now);
}

// How far a slope corner must lie inside a rock edge to be a contact (m):
// a corner the rock rests on, or has just left, lies on the edge's line
// within rounding, and would meet it again at every step.
inline constexpr double kCornerDepth = 1e-5;

// Whether a corner with orientation o = orient(R1, R2, S) against the
// rock edge R1 -> R2 lies more than kCornerDepth inside the edge.
inline bool deepInside(float o, Point r1, Point r2) {
  if (!(o > 0)) return false;
  const double ex = static_cast<double>(r2.x) - r1.x, ey = static_cast<double>(r2.y) - r1.y;
  const double oo = static_cast<double>(o);
  return oo * oo > kCornerDepth * kCornerDepth * (ex * ex + ey * ey);
}

// How far the new position lies below the line of a segment of length
// seglength (m) that it crossed with half-orientation a2.
inline float crossingDepth(float a2, float seglength) { return singleOrFault(-2.0 * a2 / seglength); }

}  // namespace cragwend
