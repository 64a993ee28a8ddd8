// SPDX-License-Identifier: GPL-3.0-or-later
// Mode 2, rolling and pivoting.
//
// Rolling (a disc or sphere on a segment): the rock translates along
// segment k without turning its polygon, its spin w = -V / R following its
// speed V along the segment (R its radius). Its speed downhill D changes
// at the rate
//   g (sin b - L cos b) while it rolls down, g (sin b + L cos b) while it
//   rolls up (towards rolling down),
// b the segment's inclination below the horizontal, L its rolling
// resistance (drawn when the rolling began) and g the rolling factor of a solid disc,
// 2/3 9.81 m/s^2, or sphere, 5/7 9.81 m/s^2. Each phase of constant
// acceleration is followed exactly, so the step does not matter; a rock
// whose speed reaches 0 where resistance beats gravity has stopped. A rock
// whose contact point passes an end of its segment goes on over a convex
// corner as a pivot about it (or flies, past the profile's end).
//
// Pivoting (an angular rock on a vertex, any rock on a slope corner): the
// rock turns about the contact point while friction can hold it, and its
// contact point slides where friction cannot (pivot_dynamics.h). The
// contact force is checked at the start of every step: where it would
// have to pull, the rock flies; where its tangential part would exceed mu
// times its normal part, the point slides. A sliding point that comes to
// rest holds again; a vertex sliding past the end of its segment, or a
// corner past the end of the rock's edge, leaves the contact.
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
#include "engine/pivot_dynamics.h"
#include "engine/rest_rule.h"
#include "engine/rock_steps.h"
#include "engine/rock_vertices.h"
#include "model/run_state.h"

namespace cragwend {

namespace {

enum class Next { Moved, Stopped, Flies, AtCorner };

struct Frame {
  double tx, ty, nx, ny;
};

Frame frameOf(const SlopeState& s, int k) {
  const double theta = at(s.segangle, k);
  const double tx = std::cos(theta), ty = std::sin(theta);
  return {tx, ty, -ty, tx};
}

// The slope bends downward at point j (a convex corner between segments j - 1 and j).
bool convexAt(const SlopeState& s, int j) {
  if (j <= 1 || j >= s.nsegments + 1) return false;
  return orient(slopePoint(s, j - 1), slopePoint(s, j), slopePoint(s, j + 1)) < 0;
}

// One rolling step of h on the held segment, from cs.now to `end`.
Next rollMotion(EngineContext& ctx, double h, RockMotion& end, double& used) {
  RunState& r = ctx.run;
  const SlopeState& sl = r.slope;
  const int k = r.contact.held.seg;
  const RockMotion& m = r.contact.now;
  const double L = r.contact.held.rollres;
  const float theta = sl.segangle(k);
  if (theta >= kHalfPi && theta <= kThreeHalfPi) return Next::Flies;  // a vertical or leftward segment carries nothing
  const double g = r.rock.rocktype == 3 ? 7.007142857142858 : 6.54;
  const double R = r.rock.vertexradius(1);
  const Frame f = frameOf(sl, k);
  // Downhill is along -t on a segment rising to the right, along +t on one falling.
  const bool falling = theta > kThreeHalfPi;
  const double beta = falling ? kTwoPi - static_cast<double>(theta) : static_cast<double>(theta);
  const double down = falling ? 1.0 : -1.0;  // the downhill sense of t
  const double speedAlong = m.vx * f.tx + m.vy * f.ty;
  double D = down * speedAlong;  // speed downhill
  const double gains = g * (std::sin(beta) - L * std::cos(beta)), back = g * (std::sin(beta) + L * std::cos(beta));
  double s = 0, t = 0;  // distance rolled downhill (m), time used (s)
  Next next = Next::Moved;
  if (D < 0) {  // rolling up: braked by gravity and resistance together
    const double tau = -D / back;
    const double dt = std::min(h, tau);
    s += D * dt + 0.5 * back * dt * dt;
    D = dt < tau ? D + back * dt : 0.0;
    t = dt;
  }
  if (t < h && D >= 0) {
    const double left = h - t;
    if (D == 0 && !(gains > 0)) {
      next = Next::Stopped;  // resistance holds it
    } else if (gains < 0 && D > 0) {
      const double tau = -D / gains;
      const double dt = std::min(left, tau);
      s += D * dt + 0.5 * gains * dt * dt;
      D = dt < tau ? D + gains * dt : 0.0;
      t += dt;
      if (dt >= tau) next = Next::Stopped;  // resistance has stopped it
    } else {
      s += D * left + 0.5 * gains * left * left;
      D += gains * left;
      t = h;
    }
  }
  used = next == Next::Stopped ? t : h;
  end = m;
  end.x += down * s * f.tx, end.y += down * s * f.ty;
  const double V = down * D;
  end.vx = V * f.tx, end.vy = V * f.ty, end.w = -V / R;
  return next;
}

// Where along segment k (m from its first point) the rolling rock touches it.
double contactAlong(const RunState& r, const RockMotion& m) {
  const int k = r.contact.held.seg;
  const Frame f = frameOf(r.slope, k);
  const double R = r.rock.vertexradius(1);
  const Point a = slopePoint(r.slope, k);
  return (m.x - R * f.nx - a.x) * f.tx + (m.y - R * f.ny - a.y) * f.ty;
}

// The centre's turn about (px, py) from a to b (rad).
double swingAbout(double px, double py, const RockMotion& a, const RockMotion& b) {
  const double ax = a.x - px, ay = a.y - py, bx = b.x - px, by = b.y - py;
  return std::atan2(ax * by - ay * bx, ax * bx + ay * by);
}

constexpr int kEventHalvings = 16;

// The first part of h (s) after which `broken` holds for the motion that
// `advance` gives, to 2^-16 of h; h when it does not hold at the end.
template <class Advance, class Broken>
double untilBroken(double h, const Advance& advance, const Broken& broken, RockMotion& end) {
  if (!broken(end)) return h;
  double lo = 0, hi = h;
  RockMotion atHi = end;
  for (int i = 0; i < kEventHalvings; ++i) {
    const double mid = 0.5 * (lo + hi);
    RockMotion m;
    if (!advance(mid, m) || broken(m)) hi = mid, atHi = m;
    else lo = mid;
  }
  end = atHi;
  return hi;
}

// A held pivot's step of h: the rock turns about the point until the
// ground would have to pull or friction can no longer hold the point.
Next holdingStep(const RunState& r, double h, RockMotion& end, double& used) {
  const HeldContact& held = r.contact.held;
  const RockBody& rb = r.rock;
  const RockMotion m = r.contact.now;
  const bool round = isRound(rb.rocktype);
  const PivotForces f = holdingForces(rb, pivotPoint(r, held, m), m);
  const double rho = std::hypot(m.x - held.px, m.y - held.py);
  const double resistance = held.rollres * std::max(f.n, 0.0) * rho;
  auto advance = [&](double t, RockMotion& out) {
    out = pivotStep(rb, held, m, t, !round, resistance);
    return true;
  };
  auto broken = [&](const RockMotion& s) {
    const PivotForces g = holdingForces(rb, pivotPoint(r, held, s), s);
    return !(g.n >= 0) || (!round && std::fabs(g.t) > held.mu * g.n);
  };
  advance(h, end);
  used = untilBroken(h, advance, broken, end);
  return Next::Moved;
}

// Whether a sliding point has left what holds it: a vertex past the end of
// its segment, a slope corner past the end of the rock's edge.
bool slidOff(const RunState& r, const RockMotion& end) {
  const HeldContact& held = r.contact.held;
  const PivotPoint p = pivotPoint(r, held, end);
  if (held.vertex != 0) {
    const Point a = checkedSlopePoint(r.slope, held.seg);
    const Frame f = frameOf(r.slope, held.seg);
    const double along = (p.cx - a.x) * f.tx + (p.cy - a.y) * f.ty;
    return along < 0 || along > r.slope.seglength(held.seg);
  }
  if (!held.slipping) return false;
  const Point va = vertexNowOf(r, held.edge, end), vb = vertexNowOf(r, held.edge + 1, end);
  const double ex = static_cast<double>(vb.x) - va.x, ey = static_cast<double>(vb.y) - va.y;
  const double along = ((p.cx - va.x) * ex + (p.cy - va.y) * ey) / (ex * ex + ey * ey);
  return along < 0 || along > 1;
}

// A sliding pivot's step of h, in the sense sigma: until the point's slide
// runs out (its velocity turns against the slide; one starting from rest
// first moves the sliding way), where it holds if friction can, or the
// ground would have to pull. Flies when the ground would have to pull at
// once.
Next slidingStep(EngineContext& ctx, double h, double sigma, RockMotion& end, double& used, bool& leaves) {
  RunState& r = ctx.run;
  HeldContact& held = r.contact.held;
  const RockBody& rb = r.rock;
  const RockMotion m = r.contact.now;
  auto advance = [&](double t, RockMotion& out) {
    out = m;
    return slideOnPoint(r, held, out, t, sigma) == SlideOutcome::Slid;
  };
  if (!advance(h, end)) return Next::Flies;
  auto broken = [&](const RockMotion& s) {
    return !(slidingNormalForce(r, held, s, sigma) >= 0) || sigma * pivotPoint(r, held, s).ut() < 0;
  };
  used = untilBroken(h, advance, broken, end);
  const PivotPoint p = pivotPoint(r, held, end);
  if (sigma * p.ut() < 0) {
    RockMotion holding = end;
    settleOnPoint(rb, p, holding, true);
    const PivotPoint q = pivotPoint(r, held, holding);
    const PivotForces f = holdingForces(rb, q, holding);
    if (f.n >= 0 && std::fabs(f.t) <= held.mu * f.n) {
      end = holding;
      held.slipping = false;
      held.px = q.cx, held.py = q.cy;
    }
  }
  leaves = slidOff(r, end);
  return Next::Moved;
}

// A pivot's step of h, holding or sliding on its point (`used` the time
// until its contact changes). The contact force is checked first: where it
// would pull the rock flies; where friction cannot hold the point it
// slides; a point that keeps starting to slide and holding again, the
// forces at the friction limit, is jammed where it is.
Next pivotMotion(EngineContext& ctx, double h, RockMotion& end, double& used, bool& leaves) {
  RunState& r = ctx.run;
  HeldContact& held = r.contact.held;
  const RockBody& rb = r.rock;
  const PivotPoint p = pivotPoint(r, held, r.contact.now);
  used = h;
  end = r.contact.now;
  double sigma = 0;
  if (!held.slipping) {
    const PivotForces f = holdingForces(rb, p, r.contact.now);
    if (!(f.n >= 0)) return Next::Flies;
    if (std::fabs(f.t) <= held.mu * f.n || isRound(rb.rocktype)) return holdingStep(r, h, end, used);
    held.slipping = true;
    sigma = f.t > 0 ? -1.0 : 1.0;
    if (jammed(ctx)) return used = 0, Next::Stopped;
  } else {
    const double ut = p.ut();
    sigma = ut > 0 ? 1.0 : -1.0;
    if (std::fabs(ut) < 1e-9) sigma = holdingForces(rb, p, r.contact.now).t > 0 ? -1.0 : 1.0;  // from rest
  }
  RockMotion trial = r.contact.now;
  const SlideOutcome o = slideOnPoint(r, held, trial, h, sigma);
  if (o == SlideOutcome::Leaves) return Next::Flies;
  if (o == SlideOutcome::Slid) return slidingStep(ctx, h, sigma, end, used, leaves);
  // Friction whose lever would drive the point into the slope: it holds.
  settleOnPoint(rb, p, r.contact.now, true);
  held.slipping = false;
  held.px = p.cx, held.py = p.cy;
  end = r.contact.now;
  if (jammed(ctx)) return used = 0, Next::Stopped;
  return holdingStep(r, h, end, used);
}

StepPath pathOf(const RunState& r, const RockMotion& from, const RockMotion& to, double h) {
  StepPath p;
  p.h = h;
  p.from = from;
  p.to = to;
  p.turning = !isRound(r.rock.rocktype);
  const HeldContact& held = r.contact.held;
  if (held.kind == HeldContact::Kind::Pivot && !held.slipping) {
    p.kind = StepPath::Kind::AboutPoint;
    p.px = held.px, p.py = held.py;
    p.swing = swingAbout(held.px, held.py, from, to);
  } else {
    p.kind = StepPath::Kind::Linear;
  }
  return p;
}

// An impact met while rolling or pivoting; the mode the rock goes on in.
int rollImpact(EngineContext& ctx, ContactKind kind) {
  RunState& r = ctx.run;
  const Contact contact = recordedContact(r, kind);
  if (r.settings.animate == 1) drawOutline(ctx, colour::blue);
  if (kind == ContactKind::Vertex) {
    const Point v = checkedVertex(r.cur, r.rock, contact.vertex);
    ctx.sink.circle(v.x, v.y, 0.1f, colour::blue);
  }
  const ImpactOutcome out = impactresponse(ctx, 2, contact);
  if (restsInContact(ctx)) return 4;
  const RunSettings& st = r.settings;
  const bool settle = cutoffenergy(ctx, st.vncutroll, st.vtcutroll, st.wcutroll) >= kineticEnergyOf(r.rock, r.contact.now);
  if (isRound(r.rock.rocktype) && kind == ContactKind::Vertex) recordbounce(ctx);
  return modeAfterImpact(ctx, contact, out, settle);
}

// A round rock rolling over a slope corner that has come to rest on one
// of the corner's two segments (its centre on that segment's normal
// through the corner) rolls on along it.
bool rollsOnFrom(EngineContext& ctx) {
  RunState& r = ctx.run;
  const HeldContact& held = r.contact.held;
  const SlopeState& sl = r.slope;
  const int j = held.corner;
  const double ux = r.contact.now.x - held.px, uy = r.contact.now.y - held.py;
  if (j <= sl.nsegments && at(sl.seglength, j) > 0) {
    const Frame f = frameOf(sl, j);  // the segment leaving the corner
    if (ux * f.tx + uy * f.ty >= 0) {
      holdRolling(ctx, j);
      return true;
    }
  }
  const int before = cornerSegment(sl, j);
  if (before >= 1 && before != j && at(sl.seglength, before) > 0) {
    const Frame f = frameOf(sl, before);  // the segment arriving at it
    if (ux * f.tx + uy * f.ty <= 0) {
      holdRolling(ctx, before);
      return true;
    }
  }
  return false;
}

// The stopping test of a round rock rolling on level ground.
bool restsOnLevel(EngineContext& ctx) {
  const RunState& r = ctx.run;
  const HeldContact& held = r.contact.held;
  if (held.kind != HeldContact::Kind::Rolling || r.slope.segangle(held.seg) != 0) return false;
  const RunSettings& st = r.settings;
  return cutoffenergy(ctx, st.vncutroll, st.vtcutroll, st.wcutroll) >= kineticEnergyOf(r.rock, r.contact.now);
}

enum class After { Goes, Returns };

// Ends the rock here at rest (mode 4).
After restsHere(EngineContext& ctx) {
  endRockHere(ctx, 4, true);
  return After::Returns;
}

// An impact met in the step: the rock goes on rolling or pivoting, or the
// call returns with its next mode.
After afterImpact(EngineContext& ctx, ContactKind kind) {
  if (jammed(ctx)) return restsHere(ctx);
  const int mode = rollImpact(ctx, kind);
  if (mode == 4) return restsHere(ctx);
  if (mode == 2) return After::Goes;
  ctx.run.cur.mode = static_cast<int16>(mode);
  return After::Returns;
}

// A rolling rock whose contact point has passed an end of its segment:
// back to where it reached the end, then over a convex corner as a pivot
// about it, or off into the air.
After pastTheEnd(EngineContext& ctx, const RockMotion& from, const StepPath& path, double h, double used) {
  RunState& r = ctx.run;
  ContactState& cs = r.contact;
  const double along = contactAlong(r, cs.now), length = r.slope.seglength(cs.held.seg);
  const double start = contactAlong(r, from), edge = along > length ? length : 0.0;
  const double f = std::clamp((edge - start) / (along - start), 0.0, 1.0);
  cs.now = path.at(f);
  cs.stepleft = h - used * f;
  standVertices(r, poseOf(cs.now));
  const int j = along > length ? cs.held.seg + 1 : cs.held.seg;
  if (convexAt(r.slope, j)) {
    holdCornerPivot(ctx, j, 0);
    return After::Goes;
  }
  releaseContact(cs);
  r.cur.mode = 1;
  return After::Returns;
}

// The tests after a rolling or pivoting step that met nothing.
After afterStep(EngineContext& ctx, HeldContact::Kind kind, const RockMotion& from, const StepPath& path, double h,
                double used, bool leaves) {
  RunState& r = ctx.run;
  ContactState& cs = r.contact;
  if (kind == HeldContact::Kind::Rolling) {
    const double along = contactAlong(r, cs.now);
    if (along > r.slope.seglength(cs.held.seg) || along < 0) return pastTheEnd(ctx, from, path, h, used);
    if (restsOnLevel(ctx)) return restsHere(ctx);
  }
  if (kind == HeldContact::Kind::Pivot && isRound(r.rock.rocktype) && rollsOnFrom(ctx)) return After::Goes;
  if (!leaves) return After::Goes;
  if (!completeStep(ctx, true)) return After::Returns;
  releaseContact(cs);
  r.cur.mode = 1;
  return After::Returns;
}

void rollSteps(EngineContext& ctx) {
  RunState& r = ctx.run;
  CurrentRock& c = r.cur;
  ContactState& cs = r.contact;
  checkEngineArrays(r);
  if (c.step == 0) beginRock(ctx);
  for (;;) {
    if (cs.stepleft <= kStepDone && !completeStep(ctx, true)) return;
    const HeldContact::Kind kind = cs.held.kind;
    if (kind != HeldContact::Kind::Rolling && kind != HeldContact::Kind::Pivot) {
      c.mode = kind == HeldContact::Kind::Face ? 3 : 1;
      return;
    }
    cs.stepcontact = true;
    const RockMotion from = cs.now;
    const double h = cs.stepleft;
    RockMotion end;
    double used = h;
    bool leaves = false;
    const Next next =
        kind == HeldContact::Kind::Rolling ? rollMotion(ctx, h, end, used) : pivotMotion(ctx, h, end, used, leaves);
    if (next == Next::Flies) {
      releaseContact(cs);
      if (jammed(ctx)) {
        restsHere(ctx);
        return;
      }
      c.mode = 1;
      return;
    }
    const StepPath path = pathOf(r, from, end, used);
    const Sweep sweep = sweepPath(ctx, path);
    cs.now = path.at(sweep.fraction);
    cs.stepleft = h - used * sweep.fraction;
    if (passnet(ctx, from.x, from.y).outcome == NetPass::Outcome::Stopped) {
      restsHere(ctx);
      return;
    }
    if (sweep.kind != ContactKind::None) {
      if (afterImpact(ctx, sweep.kind) == After::Returns) return;
      continue;
    }
    if (next == Next::Stopped) {
      cs.now = end;
      cs.now.vx = cs.now.vy = cs.now.w = 0;
      restsHere(ctx);
      return;
    }
    if (r.settings.animate == 1)
      ctx.sink.circle(static_cast<float>(cs.now.x), static_cast<float>(cs.now.y), 0.1f, colour::brightGreen);
    if (afterStep(ctx, kind, from, path, h, used, leaves) == After::Returns) return;
  }
}

}  // namespace

void rollmode(EngineContext& ctx) {
  try {
    rollSteps(ctx);
  } catch (const EngineFault& fault) {
    ctx.run.cur.mode = 5;  // silently
    ctx.run.cur.endreason = abandonReason(fault, ctx.run.cur.step, ctx.run.settings.maxarray);
  }
}

}  // namespace cragwend
