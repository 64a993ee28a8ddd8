// SPDX-License-Identifier: GPL-3.0-or-later
// Net crossings log; see net_log.h. Everything here is evaluated in double
// and without checks that could fault: logging must not end a rock.
#include "engine/net_log.h"

#include <algorithm>
#include <cmath>

#include "base/random.h"
#include "engine/engine_context.h"
#include "model/run_state.h"

namespace cragwend {

namespace {

double area(double xa, double ya, double xb, double yb, double xp, double yp) {
  return (xb - xa) * (yp - ya) - (xp - xa) * (yb - ya);
}

}  // namespace

double crossingHeight(double xb, double yb, double xt, double yt, double xp, double yp, double xq, double yq) {
  const double length = std::hypot(xt - xb, yt - yb);
  if (!(length > 0)) return 0;
  const double dB = area(xp, yp, xq, yq, xb, yb), dT = area(xp, yp, xq, yq, xt, yt);
  double u = 0;
  if (dB != dT) u = dB / (dB - dT);
  else u = ((xp - xb) * (xt - xb) + (yp - yb) * (yt - yb)) / (length * length);
  if (!std::isfinite(u)) u = 0;
  return std::clamp(u, 0.0, 1.0) * length;
}

void logNetCrossing(EngineContext& ctx, int i, NetEvent::Outcome outcome, double xfrom, double yfrom) {
  const AnalysisAndNets& t = ctx.run.targets;
  const CurrentRock& c = ctx.run.cur;
  const RockMotion& m = ctx.run.contact.now;
  NetEvent e;
  e.net = i;
  e.outcome = outcome;
  const double xb = t.xnetbase.at_or_zero(i), yb = t.ynetbase.at_or_zero(i);
  const double xt = t.xnettop.at_or_zero(i), yt = t.ynettop.at_or_zero(i);
  e.height = static_cast<float>(crossingHeight(xb, yb, xt, yt, xfrom, yfrom, m.x, m.y));
  const double mass = ctx.run.rock.rockmass, inertia = ctx.run.rock.rockinertia;
  e.energy = static_cast<float>((0.5 * mass * (m.vx * m.vx + m.vy * m.vy) + 0.5 * inertia * m.w * m.w) / 1000.0);
  // The side of the net's line the path came from against the side the rock started on.
  const double from = area(xb, yb, xt, yt, xfrom, yfrom);
  const double start = area(xb, yb, xt, yt, c.xstep.at_or_zero(0), c.ystep.at_or_zero(0));
  e.fromStartSide = from == 0 || start == 0 || (from > 0) == (start > 0);
  ctx.sink.netEvent(e);
}

}  // namespace cragwend
