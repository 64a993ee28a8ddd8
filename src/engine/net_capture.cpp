// SPDX-License-Identifier: GPL-3.0-or-later
// Net capture.
//
// The centre's path P -> Q during the step crosses net B -> T when P and Q
// lie on opposite sides of the net's line (or on it) and B and T on
// opposite sides of the path, in the matching sense:
//   orient(B, T, P) >= 0, orient(B, T, Q) <= 0, orient(P, Q, B) <= 0, orient(P, Q, T) >= 0
// or all four reversed. Only the first net crossed in a step is examined.
//
// A net absorbs up to its capacity C (J). A rock with less kinetic energy E
// stays in it. Otherwise the rock breaks through with E - C left, so its
// velocities and spin are multiplied by sqrt(f), f = (E - C) / E, which
// leaves exactly f E; a rock with E = C is left at rest. A negative
// capacity (the nets window does not check its numbers) absorbs nothing:
// a net cannot give a rock energy.
#include "engine/net_capture.h"

#include <algorithm>
#include <cmath>

#include "base/random.h"
#include "engine/engine_context.h"
#include "engine/engine_fault.h"
#include "engine/geometry.h"
#include "engine/impact_response.h"
#include "engine/net_log.h"
#include "model/run_state.h"

namespace cragwend {

namespace {

bool pathCrossesNet(Point b, Point t, Point from, Point to) {
  const float c1 = orient(b, t, from), c2 = orient(b, t, to);
  if (!((c1 >= 0 && c2 <= 0) || (c1 <= 0 && c2 >= 0))) return false;
  const float v = orient(from, to, b), w = orient(from, to, t);
  return (c1 >= 0 && c2 <= 0 && v <= 0 && w >= 0) || (c1 <= 0 && c2 >= 0 && v >= 0 && w <= 0);
}

// The first net whose line segment the path from -> to crosses, or 0.
int firstNetCrossed(const EngineContext& ctx, Point from, Point to) {
  const AnalysisAndNets& t = ctx.run.targets;
  for (int i = 1; i <= t.nnets; ++i) {
    const Point base{at(t.xnetbase, i), at(t.ynetbase, i)}, top{at(t.xnettop, i), at(t.ynettop, i)};
    if (pathCrossesNet(base, top, from, to)) return i;
  }
  return 0;
}

}  // namespace

NetPass passnet(EngineContext& ctx, double xfrom, double yfrom) {
  AnalysisAndNets& t = ctx.run.targets;
  RockMotion& m = ctx.run.contact.now;
  NetPass out;
  if (t.nnets < 1) return out;
  const Point from{static_cast<float>(xfrom), static_cast<float>(yfrom)};
  const Point to{static_cast<float>(m.x), static_cast<float>(m.y)};
  const int i = firstNetCrossed(ctx, from, to);
  if (i == 0) return out;
  if (at(t.nethit, i) == 1) {
    logNetCrossing(ctx, i, NetEvent::Outcome::PassedFreely, xfrom, yfrom);
    return out;
  }
  const double e = kineticEnergyOf(ctx.run.rock, m);
  const double capacity = std::max(at(t.netcapacity, i), 0);
  if (e < capacity) {
    logNetCrossing(ctx, i, NetEvent::Outcome::Caught, xfrom, yfrom);
    out.outcome = NetPass::Outcome::Stopped;
    return out;
  }
  const double f = e > 0 ? (e - capacity) / e : 0.0;
  out.factor = singleOrFault(std::sqrt(f));
  out.outcome = NetPass::Outcome::BrokeThrough;
  logNetCrossing(ctx, i, NetEvent::Outcome::BrokeThrough, xfrom, yfrom);
  m.vx *= out.factor, m.vy *= out.factor, m.w *= out.factor;
  t.nethit(i) = 1;
  return out;
}

}  // namespace cragwend
