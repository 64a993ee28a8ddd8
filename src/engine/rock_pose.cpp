// SPDX-License-Identifier: GPL-3.0-or-later
// The rock at a pose; see rock_pose.h.
//
// The engine carries the polygon's turn in double and sets every vertex
// angle from the start angle and that turn, so that no rounding of the
// single-precision angles builds up however long a rock tumbles; the
// offsets come from the angles as they always did. The offsets are made
// again only when the turn changes: a round rock's, or a sliding block's,
// stay as they are.
#include "engine/rock_pose.h"

#include <cmath>

#include "engine/engine_fault.h"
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

void turnPolygon(RunState& r, double turn) {
  RockBody& rb = r.rock;
  ContactState& cs = r.contact;
  const int n = rb.nrockpoints;
  if (n < 1 || n > kPolygonCapacity) indexFault();
  if (cs.offsetsSet && cs.offsetsturn == turn) return;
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
  cs.offsetsSet = true;
  cs.offsetsturn = turn;
}

void placeVertices(RunState& r, const Pose& p) {
  turnPolygon(r, p.turn);
  CurrentRock& c = r.cur;
  const RockBody& rb = r.rock;
  for (int j = 1; j <= rb.nrockpoints; ++j) {
    c.xvertexprev(j) = c.xvertex(j);
    c.yvertexprev(j) = c.yvertex(j);
    c.xvertex(j) = singleOrFault(p.x + rb.xrockrot(j));
    c.yvertex(j) = singleOrFault(p.y + rb.yrockrot(j));
  }
}

void standVertices(RunState& r, const Pose& p) {
  placeVertices(r, p);
  CurrentRock& c = r.cur;
  for (int j = 1; j <= r.rock.nrockpoints; ++j) {
    c.xvertexprev(j) = c.xvertex(j);
    c.yvertexprev(j) = c.yvertex(j);
  }
}

double rockReach(const RockBody& rb) {
  double reach = 0;
  for (int j = 1; j <= rb.nrockpoints && j <= kPolygonCapacity; ++j)
    reach = std::max(reach, std::fabs(static_cast<double>(rb.vertexradius(j))));
  return reach;
}

}  // namespace cragwend
