// SPDX-License-Identifier: GPL-3.0-or-later
// Impact response.
//
// The impact is a rigid-body collision at one contact point C, computed in
// the frame of the impact surface of inclination theta: the normal
// n = (-sin theta, cos theta) and tau = (-cos theta, -sin theta), the
// direction opposite to the surface's own. With the centre G,
//   ln = (G - C).n and lt = (G - C).tau            (m)
//   vn = v.n, vtau = v.tau, w the spin             (m/s, rad/s)
// the contact point moves with vn + lt w along n and vtau - ln w along tau.
// The impact reverses the first and scales it by en, keeps the direction of
// the second and scales it by -etn (etn in [-1, 0]), and conserves the
// angular momentum about C, I w - M lt vn + M ln vtau. Solving the three
// relations for the spin after the impact:
//   w' = N / D,
//   N = -M Jt (vn (1 + en) + en lt w) + M Jn (vtau (1 + etn) - etn ln w) + w,
//   D = M Jt lt + M Jn ln + 1 = (I + M (lt^2 + ln^2)) / I,
// with Jt = lt / I and Jn = ln / I (1/kg m), and then
//   vn' = -en (vn + lt w) - lt w',  vtau' = -etn (vtau - ln w) + ln w'.
//
// These relations bound the contact point's velocities, not the rock's
// energy: with en and et at most 1 the tangential part can still do more
// work on the rock than the normal part takes from it, and an angular rock
// would leave an impact faster than it came. Where the kinetic energy
// after the impact, 1/2 M (vx'^2 + vy'^2) + 1/2 I w'^2, exceeds the energy
// before, the three velocities are scaled by sqrt(E / E'): their directions
// are kept and the energy is at most conserved.
//
// A vertex contact acts at the contact vertex, or at the middle of a face
// when several vertices met the segment together (face_contact.h).
//
// Draws per impact from the engine's one generator: 5 at a vertex contact
// (ledge sign and size, one sign for both coefficients, en size, et size),
// 1 at a corner contact in modes 1 and 2, 3 at a corner contact in mode 3.
#include "engine/impact_response.h"

#include <algorithm>
#include <cmath>

#include "base/random.h"
#include "engine/engine_context.h"
#include "engine/engine_fault.h"
#include "engine/rock_vertices.h"
#include "model/run_state.h"

namespace cragwend {

bool perturbationSign(float r) { return static_cast<float>(10.0 * r) > 5.0f; }

double perturbation(UniformRandom& rng, double dev) {
  const bool plus = perturbationSign(rng.next());
  const double size = static_cast<double>(rng.next()) * dev;
  return plus ? size : -size;
}

namespace {

struct Coefficients {
  float en = 0, etn = 0;
};

Coefficients drawCoefficients(EngineContext& ctx, int mode, bool vertexContact, int k) {
  const RunState& r = ctx.run;
  Coefficients c;
  const bool plus = perturbationSign(ctx.rng.next());
  if (vertexContact) {
    const double sign = plus ? 1.0 : -1.0;
    const double r4 = ctx.rng.next(), r5 = ctx.rng.next();
    c.en = singleOrFault(r.slope.enslope(k) + sign * r4 * r.slope.endev(k));
    c.etn = singleOrFault(r.slope.etslope(k) + sign * r5 * r.slope.etdev(k));
  } else if (mode == 3) {
    const double r4 = ctx.rng.next(), r5 = ctx.rng.next();
    c.en = singleOrFault(r.settings.enrock + 0.1 * r4);
    c.etn = singleOrFault(-static_cast<double>(r.settings.etrock) + 0.1 * r5);
  } else {
    c.en = r.settings.enrock;
    c.etn = -r.settings.etrock;
  }
  c.en = std::clamp(c.en, 0.0f, 1.0f);
  c.etn = std::clamp(c.etn, -1.0f, 0.0f);
  return c;
}

}  // namespace

float impactresponse(EngineContext& ctx, int mode, const std::optional<Point>& face) {
  RunState& r = ctx.run;
  CurrentRock& c = r.cur;
  ContactState& cs = r.contact;
  const RockBody& rb = r.rock;
  checkEngineArrays(r);
  const int s = c.step;
  const int k = cs.contactseg;
  const bool vertexContact = cs.vertexcontact == 1;

  // 1. Impact surface and contact point.
  Point contact;
  if (vertexContact) {
    const double tilt = perturbation(ctx.rng, 1.0);
    checkSegment(r.slope, k);
    cs.impactangle = singleOrFault(r.slope.segangle(k) + tilt * r.slope.ledgedev(k) * kPi / 180.0);
    contact = checkedVertex(c, rb, cs.contactvertex);
    if (face) contact = *face;
  } else {
    cs.impactangle = 0;
    contact = checkedSlopePoint(r.slope, cs.contactcorner);
  }
  const double theta = cs.impactangle, sn = std::sin(theta), cn = std::cos(theta);

  // 2. Lever from the contact point to the centre.
  const double dx = singleOrFault(static_cast<double>(at(c.xstep, s)) - contact.x);
  const double dy = singleOrFault(static_cast<double>(at(c.ystep, s)) - contact.y);
  float ln, lt;
  if (vertexContact && isRound(rb.rocktype)) {
    ln = singleOrFault(rb.roundradius);
    lt = 0;
  } else {
    ln = singleOrFault(-dx * sn + dy * cn);
    lt = singleOrFault(-(dx * cn + dy * sn));
  }

  // 3. Coefficients.
  const Coefficients co = drawCoefficients(ctx, mode, vertexContact, k);
  const double en = co.en, etn = co.etn;

  // 4. Velocities in the surface frame.
  const double vx = at(c.vxstep, s), vy = at(c.vystep, s);
  const double vn = singleOrFault(-vx * sn + vy * cn);
  const double vt = singleOrFault(-(vx * cn + vy * sn));
  const double w = at(c.wstep, s);

  // 5. Post-impact spin and velocities.
  const double M = rb.rockmass, I = rb.rockinertia;
  const double jt = singleOrFault(lt / I), jn = singleOrFault(ln / I);
  const double n = singleOrFault(-M * jt * (vn * (1 + en) + en * lt * w) + M * jn * (vt * (1 + etn) - etn * ln * w) + w);
  const double d = singleOrFault(M * jt * lt + M * jn * ln + 1);
  float w2 = singleOrFault(n / d);
  const double vn2 = singleOrFault(-en * (vn + lt * w) - lt * static_cast<double>(w2));
  const double vt2 = singleOrFault(-etn * (vt - ln * w) + ln * static_cast<double>(w2));

  // 6. A surface without restitution at all keeps no spin.
  if (vertexContact && r.slope.enslope(k) == 0 && r.slope.etslope(k) == 0) w2 = 0;

  // 7. Back to x and y, with no more kinetic energy than before.
  const double before = 0.5 * M * (vx * vx + vy * vy) + 0.5 * I * w * w;
  double vy2 = singleOrFault(-vt2 * sn + vn2 * cn), vx2 = singleOrFault(-vn2 * sn - vt2 * cn), ws2 = w2;
  const double after = 0.5 * M * (vx2 * vx2 + vy2 * vy2) + 0.5 * I * ws2 * ws2;
  if (after > before) {
    const double f = std::sqrt(before / after);
    vy2 *= f, vx2 *= f, ws2 *= f;
  }
  c.vystep(s) = singleOrFault(vy2);
  c.vxstep(s) = singleOrFault(vx2);
  c.wstep(s) = singleOrFault(ws2);
  ctx.sink.energyExchange({EnergyExchange::Kind::Impact, s, singleOrFault(before), kineticEnergy(ctx, s)});
  return ln;
}

float cutoffenergy(const EngineContext& ctx, float vn, float vt, float w) {
  const double M = ctx.run.rock.rockmass, I = ctx.run.rock.rockinertia;
  const double n = vn, t = vt, s = w;
  return singleOrFault(0.5 * M * n * n + 0.5 * M * t * t + 0.5 * I * s * s);
}

float kineticEnergy(const EngineContext& ctx, int s) {
  const CurrentRock& c = ctx.run.cur;
  const double M = ctx.run.rock.rockmass, I = ctx.run.rock.rockinertia;
  const double vy = at(c.vystep, s), vx = at(c.vxstep, s), w = at(c.wstep, s);
  return singleOrFault(0.5 * M * vy * vy + 0.5 * M * vx * vx + 0.5 * I * w * w);
}

void classifycontacts(EngineContext& ctx, int mode) {
  CurrentRock& c = ctx.run.cur;
  const int s = c.step;
  if (s < 3) {
    if (mode == 1) ctx.sink.message("rock is too close to the slope", {}, true);
    else ctx.sink.message("tr-3<0");
    indexFault();  // contactstep(step - 3) does not exist
  }
  const int c0 = at(c.contactstep, s), c1 = at(c.contactstep, s - 1), c2 = at(c.contactstep, s - 2),
            c3 = at(c.contactstep, s - 3);
  if (c3 + c2 + c1 + c0 == 4) {
    if (mode == 1) ctx.sink.message("dead rock");
    c.mode = 4;
  } else if (c2 + c1 + c0 == 3) {
    if (mode == 1) {
      ctx.sink.message("slide");
      c.mode = 3;
    } else {
      c.mode = mode == 2 && isRound(ctx.run.rock.rocktype) ? 4 : 3;
    }
  } else if (c1 + c0 == 2) {
    c.mode = 2;
  } else {
    c.mode = 1;
  }
}

void recordbounce(EngineContext& ctx) {
  ContactState& cs = ctx.run.contact;
  const CurrentRock& c = ctx.run.cur;
  cs.nbounces = plusOne(cs.nbounces);
  cs.xbounceprev = cs.xbounce;
  cs.ybounceprev = cs.ybounce;
  cs.xbounce = at(c.xstep, c.step);
  cs.ybounce = at(c.ystep, c.step);
}

}  // namespace cragwend
