// SPDX-License-Identifier: GPL-3.0-or-later
// The rock at a pose; see rock_pose.h.
//
// The engine carries the polygon's turn in double and sets every vertex
// angle from the start angle and that turn, so that no rounding of the
// single-precision angles builds up however long a rock tumbles; the
// offsets come from the angles as they always did. The offsets are made
// again only when the turn changes: a round rock's, or a sliding block's,
// stay as they are. Angles, offsets and positions are made for all vertices
// at once, in loops the compiler can run on several at a time, and written
// only when none of them faults; where one would, the vertices are made one
// at a time again, so that the fault leaves what it always left.
#include "engine/rock_pose.h"

#include <array>
#include <cfloat>
#include <cmath>
#include <cstring>

#include "engine/engine_fault.h"
#include "engine/lanes.h"
#include "engine/polar_offset.h"
#include "engine/rock_vertices.h"

namespace cragwend {

namespace {

constexpr double kTwoPiDouble = 6.283185307179586;

}  // namespace

double wrappedTurn(double turn) {
  if (!std::isfinite(turn)) arithmeticFault();
  double t = std::fmod(turn, kTwoPiDouble);
  if (t < 0) t += kTwoPiDouble;
  return t >= kTwoPiDouble ? 0.0 : t;
}

namespace {

// Every vertex angle and offset at the turn one vertex at a time, faulting
// where the first vertex faults.
void turnOneByOne(RockBody& rb, int n, double turn) {
  for (int j = 1; j <= n; ++j) {
    rb.vertexangle(j) = singleOrFault(static_cast<double>(rb.vertexangle0(j)) + turn);
    if (j > 1 && j == n && rb.vertexangle(j) == rb.vertexangle(1) && rb.vertexradius(j) == rb.vertexradius(1)) {
      // The closing entry repeats the first: the same radius and angle give the same offset.
      rb.xrockrot(j) = rb.xrockrot(1);
      rb.yrockrot(j) = rb.yrockrot(1);
      continue;
    }
    setOffsetFromAngle(rb, j);
  }
}

// The same for all vertices at once, the same bits; false (nothing
// changed) where some vertex would fault.
bool turnAtOnce(RockBody& rb, int n, double turn) {
  return turnedOffsets(&rb.vertexangle0(1), &rb.vertexradius(1), turn, n, &rb.vertexangle(1), &rb.xrockrot(1),
                       &rb.yrockrot(1));
}

}  // namespace

void turnPolygon(RunState& r, double turn) {
  RockBody& rb = r.rock;
  ContactState& cs = r.contact;
  const int n = rb.nrockpoints;
  if (n < 1 || n > kPolygonCapacity) indexFault();
  if (cs.offsetsSet && cs.offsetsturn == turn) return;
  if (!turnAtOnce(rb, n, turn)) turnOneByOne(rb, n, turn);
  cs.offsetsSet = true;
  cs.offsetsturn = turn;
}

void placeVertices(RunState& r, const Pose& p) {
  turnPolygon(r, p.turn);
  CurrentRock& c = r.cur;
  const RockBody& rb = r.rock;
  const int n = rb.nrockpoints;
  checkVertexArrays(r);
  // The positions before the step are the ones now; the new ones go in
  // place, two at a time, while the sum of their magnitudes tells whether
  // every one fits a single (a NaN makes the sum one; a sum too large only
  // sends the move the way of one vertex at a time).
  float *xv = &c.xvertex(1), *yv = &c.yvertex(1);
  copyFloats(&c.xvertexprev(1), xv, n);
  copyFloats(&c.yvertexprev(1), yv, n);
  const float *xr = &rb.xrockrot(1), *yr = &rb.yrockrot(1);
  const Lanes2d px = lanes2d(p.x), py = lanes2d(p.y);
  Lanes2d magnitudes = lanes2d(0.0);
  int j = 0;
  for (; j + 2 <= n; j += 2) {
    const Lanes2d xd = px + loadLanes2d(xr + j), yd = py + loadLanes2d(yr + j);
    magnitudes += absLanes(xd) + absLanes(yd);
    storeLanes2f(xv + j, xd);
    storeLanes2f(yv + j, yd);
  }
  if (j < n) {
    const double xd = p.x + static_cast<double>(xr[j]), yd = p.y + static_cast<double>(yr[j]);
    magnitudes[0] += std::fabs(xd) + std::fabs(yd);
    xv[j] = static_cast<float>(xd);
    yv[j] = static_cast<float>(yd);
  }
  if (magnitudes[0] + magnitudes[1] <= static_cast<double>(FLT_MAX)) return;
  // Some position does not fit: back to where the vertices stood, and one
  // vertex at a time, which faults where it always did (a fault ends the
  // rock; the positions before the step are not read again).
  copyFloats(xv, &c.xvertexprev(1), n);
  copyFloats(yv, &c.yvertexprev(1), n);
  for (int i = 1; i <= n; ++i) {
    c.xvertexprev(i) = c.xvertex(i);
    c.yvertexprev(i) = c.yvertex(i);
    c.xvertex(i) = singleOrFault(p.x + rb.xrockrot(i));
    c.yvertex(i) = singleOrFault(p.y + rb.yrockrot(i));
  }
}

void standVertices(RunState& r, const Pose& p) {
  placeVertices(r, p);
  CurrentRock& c = r.cur;
  copyFloats(&c.xvertexprev(1), &c.xvertex(1), r.rock.nrockpoints);
  copyFloats(&c.yvertexprev(1), &c.yvertex(1), r.rock.nrockpoints);
}

double rockReach(const RockBody& rb) {
  double reach = 0;
  for (int j = 1; j <= rb.nrockpoints && j <= kPolygonCapacity; ++j)
    reach = std::max(reach, std::fabs(static_cast<double>(rb.vertexradius(j))));
  return reach;
}

}  // namespace cragwend
