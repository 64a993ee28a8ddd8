// SPDX-License-Identifier: GPL-3.0-or-later
// Mode 3, a side of the rock lying on a segment: sliding or at rest.
//
// The rock translates along segment k without turning, under gravity and
// Coulomb friction mu (drawn when the contact began). With b the
// segment's inclination below the horizontal and D the speed downhill,
//   dD/dt = 9.81 (sin b - mu cos b) while it slides down,
//   dD/dt = 9.81 (sin b + mu cos b) while it slides up,
// each phase followed exactly. A rock at rest stays when tan b <= mu (the
// segment's rise over run in single precision like mu, so that a slope at
// exactly atan(mu) holds whichever way it runs) and slides down otherwise.
//
// The slope pushes on the side with a force whose line passes through the
// centre: with a the rock's acceleration along the segment (m/s^2), the
// force is M (a t - g), and it meets the side at
//   s = sG - hG (a - gt) / (9.81 ny)
// (sG the centre's distance along the segment, hG its height above it, gt
// gravity along t, ny the normal's vertical part). Where s leaves the part
// of the side that the segment carries, the rock tips over that end: it
// pivots on the end vertex, or on the slope corner where the segment ends
// under the side (a block sliding over a convex edge). A block held by
// friction on a steep enough slope tips over its lower edge; one sliding
// fast over an edge flies off it.
#include <algorithm>
#include <cmath>

#include "base/random.h"
#include "engine/contact_detection.h"
#include "engine/contact_timing.h"
#include "engine/engine_context.h"
#include "engine/engine_fault.h"
#include "engine/held_contact.h"
#include "engine/impact_response.h"
#include "engine/motion_modes.h"
#include "engine/net_capture.h"
#include "engine/rest_rule.h"
#include "engine/rock_steps.h"
#include "engine/rock_vertices.h"
#include "model/run_state.h"

namespace cragwend {

namespace {

constexpr double kG = 9.81;
constexpr double kTipMargin = 1e-6;  // m

struct Face {
  int k = 0;
  double tx = 0, ty = 0, nx = 0, ny = 0;  // the segment's direction and upward normal
  double ax = 0, ay = 0, length = 0;      // its first point and length (m)
  double gt = 0;                          // gravity along t (m/s^2)
  double down = 0;                        // the downhill sense of t (+1, -1; 0 level)
  bool holds = false;                     // friction holds the rock at rest
};

Face faceOf(const RunState& r) {
  const HeldContact& h = r.contact.held;
  const SlopeState& s = r.slope;
  Face f;
  f.k = h.seg;
  const double theta = at(s.segangle, f.k);
  f.tx = std::cos(theta), f.ty = std::sin(theta), f.nx = -f.ty, f.ny = f.tx;
  const Point a = checkedSlopePoint(s, f.k);
  f.ax = a.x, f.ay = a.y, f.length = s.seglength(f.k);
  f.gt = -kG * f.ty;
  f.down = f.gt > 0 ? 1.0 : (f.gt < 0 ? -1.0 : 0.0);
  const float dx = at(s.segdx, f.k), dy = at(s.segdy, f.k);
  const float tangent = dx != 0 ? std::fabs(dy / dx) : INFINITY;
  f.holds = f.gt == 0 || tangent <= h.mu;
  return f;
}

double along(const Face& f, double x, double y) { return (x - f.ax) * f.tx + (y - f.ay) * f.ty; }

// The slide over h from speed V along t: the time used, the distance along
// t, the speed at the end; stopped when the rock comes to rest and friction
// holds it.
struct Slide {
  double used = 0, distance = 0, speed = 0;
  bool stopped = false;
};

Slide slideFor(const Face& f, double mu, double V, double h) {
  Slide s;
  const double friction = mu * kG * f.ny;
  double t = 0;
  while (t < h) {
    if (V == 0) {
      if (f.holds) {
        s.stopped = true;
        break;
      }
      const double a = f.gt - friction * f.down;  // from rest, downhill
      const double left = h - t;
      s.distance += 0.5 * a * left * left;
      V = a * left;
      t = h;
      break;
    }
    const double a = f.gt - friction * (V > 0 ? 1.0 : -1.0);
    const double left = h - t;
    if (a * V < 0) {
      const double tau = -V / a;
      if (tau <= left) {
        s.distance += V * tau + 0.5 * a * tau * tau;
        V = 0;
        t += tau;
        continue;
      }
    }
    s.distance += V * left + 0.5 * a * left * left;
    V += a * left;
    t = h;
  }
  s.used = t, s.speed = V;
  return s;
}

// Where the slope's push meets the side, and the part of the side the
// segment carries (m along the segment).
struct Support {
  double at = 0, lo = 0, hi = 0;
};

Support supportOf(const RunState& r, const Face& f, double a, double moved = 0) {
  const HeldContact& h = r.contact.held;
  const RockMotion& m = r.contact.now;
  const Point b = vertexNow(r, h.back), e = vertexNow(r, h.front);
  const double sb = along(f, b.x, b.y) + moved, se = along(f, e.x, e.y) + moved;
  Support s;
  s.lo = std::max(std::min(sb, se), 0.0);
  s.hi = std::min(std::max(sb, se), f.length);
  const double sG = along(f, m.x, m.y) + moved, hG = (m.x - f.ax) * f.nx + (m.y - f.ay) * f.ny;
  s.at = sG - hG * (a - f.gt) / (kG * f.ny);
  return s;
}

bool outside(const Support& s) { return s.at < s.lo - kTipMargin || s.at > s.hi + kTipMargin; }

// The acceleration along t of a rock sliding at V (at rest: the one it starts with).
double accelerationAt(const Face& f, double mu, double V) {
  const double friction = mu * kG * f.ny;
  if (V == 0) return f.holds ? 0.0 : f.gt - friction * f.down;
  return f.gt - friction * (V > 0 ? 1.0 : -1.0);
}

// The slide cut where the slope's push leaves the part of the side the
// segment carries (the side passing over the segment's end), so that the
// rock tips when it does, not at the end of the step.
Slide untilItTips(const RunState& r, const Face& f, double mu, double V, const Slide& whole) {
  auto tips = [&](const Slide& s) { return outside(supportOf(r, f, accelerationAt(f, mu, s.speed), s.distance)); };
  if (whole.used <= 0 || !tips(whole)) return whole;
  double lo = 0, hi = whole.used;
  Slide atHi = whole;
  for (int i = 0; i < 16; ++i) {
    const double mid = 0.5 * (lo + hi);
    const Slide s = slideFor(f, mu, V, mid);
    if (tips(s)) hi = mid, atHi = s;
    else lo = mid;
  }
  atHi.stopped = false;
  return atHi;
}

// The rock tips over the end of its side at s: the end vertex when it lies
// on the segment, else the slope corner under the side. Returns the mode.
int tipOver(EngineContext& ctx, const Face& f, double s, bool high) {
  RunState& r = ctx.run;
  const HeldContact h = r.contact.held;
  const int j = high ? f.k + 1 : f.k;
  const double end = high ? f.length : 0.0;
  const Point b = vertexNow(r, h.back), e = vertexNow(r, h.front);
  const bool backEnd = (along(f, b.x, b.y) < along(f, e.x, e.y)) != high;
  const int vertex = backEnd ? h.back : h.front;
  const Point v = vertexNow(r, vertex);
  if (std::fabs(along(f, v.x, v.y) - s) <= std::fabs(end - s) + 1e-9 || j < 1 || j > r.slope.nsegments + 1)
    return holdVertexPivot(ctx, f.k, vertex);
  // The rock edge lying on the corner: the one of the side's vertices that spans it.
  const Point sc = checkedSlopePoint(r.slope, j);
  const int n = r.rock.nrockpoints;
  int best = 0;
  double nearest = INFINITY;
  for (int q = 1; q < n; ++q) {
    const Point p1 = vertexNow(r, q), p2 = vertexNow(r, q + 1);
    const double ex = static_cast<double>(p2.x) - p1.x, ey = static_cast<double>(p2.y) - p1.y;
    const double len2 = ex * ex + ey * ey;
    if (!(len2 > 0)) continue;
    const double u = std::clamp(((sc.x - p1.x) * ex + (sc.y - p1.y) * ey) / len2, 0.0, 1.0);
    const double dist = std::hypot(sc.x - (p1.x + u * ex), sc.y - (p1.y + u * ey));
    if (dist < nearest) nearest = dist, best = q;
  }
  if (best == 0) indexFault();
  return holdCornerPivot(ctx, j, best);
}

int slideImpact(EngineContext& ctx, ContactKind kind) {
  RunState& r = ctx.run;
  const Contact contact = recordedContact(r, kind);
  if (r.settings.animate == 1) drawOutline(ctx, colour::blue);
  const ImpactOutcome out = impactresponse(ctx, 3, contact);
  if (restsInContact(ctx)) return 4;
  const RunSettings& st = r.settings;
  if (cutoffenergy(ctx, st.vncutslide, st.vtcutslide, st.wcutslide) >= kineticEnergyOf(r.rock, r.contact.now)) return 4;
  return modeAfterImpact(ctx, contact, out, false);
}

void slideSteps(EngineContext& ctx) {
  RunState& r = ctx.run;
  CurrentRock& c = r.cur;
  ContactState& cs = r.contact;
  checkEngineArrays(r);
  if (c.step == 0) beginRock(ctx);
  for (;;) {
    if (cs.stepleft <= kStepDone && !completeStep(ctx, true)) return;
    if (cs.held.kind != HeldContact::Kind::Face) {
      c.mode = cs.held.kind == HeldContact::Kind::None ? 1 : 2;
      return;
    }
    cs.stepcontact = true;
    const Face f = faceOf(r);
    if (!(f.ny > 0)) {  // a side under a vertical or overhanging segment: nothing carries it
      releaseContact(cs);
      c.mode = 1;
      return;
    }
    const RockMotion from = cs.now;
    const double V = from.vx * f.tx + from.vy * f.ty;
    const double h = cs.stepleft;
    // The push at the start of the step, with the acceleration the step begins with.
    const Support sup = supportOf(r, f, accelerationAt(f, cs.held.mu, V));
    if (sup.lo > sup.hi) {
      releaseContact(cs);
      c.mode = 1;
      return;
    }
    if (outside(sup)) {
      if (jammed(ctx)) {
        endRockHere(ctx, 4, true);
        return;
      }
      c.mode = static_cast<int16>(tipOver(ctx, f, sup.at < sup.lo ? sup.lo : sup.hi, sup.at > sup.hi));
      if (c.mode == 3) continue;
      return;
    }
    const Slide sl = untilItTips(r, f, cs.held.mu, V, slideFor(f, cs.held.mu, V, h));
    RockMotion end = from;
    end.x += sl.distance * f.tx, end.y += sl.distance * f.ty;
    end.vx = sl.speed * f.tx, end.vy = sl.speed * f.ty, end.w = 0;
    StepPath path;
    path.kind = StepPath::Kind::Linear;
    path.turning = false;
    path.h = sl.used;
    path.from = from;
    path.to = end;
    const Sweep sweep = sl.used > 0 ? sweepPath(ctx, path) : Sweep{};
    cs.now = path.at(sweep.fraction);
    cs.stepleft = h - sl.used * sweep.fraction;
    const NetPass net = passnet(ctx, from.x, from.y);
    if (net.outcome == NetPass::Outcome::Stopped) {
      endRockHere(ctx, 4, true);
      return;
    }
    if (sweep.kind != ContactKind::None) {
      if (jammed(ctx)) {
        endRockHere(ctx, 4, true);
        return;
      }
      const int mode = slideImpact(ctx, sweep.kind);
      if (mode == 4) {
        endRockHere(ctx, 4, true);
        return;
      }
      if (mode != 3) {
        c.mode = static_cast<int16>(mode);
        return;
      }
      continue;
    }
    if (sl.stopped) {
      cs.now.vx = cs.now.vy = cs.now.w = 0;
      endRockHere(ctx, 4, true);
      return;
    }
    if (r.settings.animate == 1)
      ctx.sink.circle(static_cast<float>(cs.now.x), static_cast<float>(cs.now.y), 0.2f, colour::green);
  }
}

}  // namespace

void slidemode(EngineContext& ctx) {
  try {
    slideSteps(ctx);
  } catch (const EngineFault& fault) {
    ctx.run.cur.mode = 5;  // silently
    ctx.run.cur.endreason = abandonReason(fault, ctx.run.cur.step, ctx.run.settings.maxarray);
  }
}

}  // namespace cragwend
