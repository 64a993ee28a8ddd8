// SPDX-License-Identifier: GPL-3.0-or-later
// Mode 2, rolling and pivoting.
//
// Rolling (a disc or sphere on a vertex contact): the rock translates along
// segment k without turning its polygon. Its rolling speed M = w R (m/s,
// positive when turning counter-clockwise, which on a segment descending
// to the right means rolling uphill) changes by a dt per step, where
//   a = g (sin b - L cos b) downhill, a = -g (sin b + L cos b) uphill,
// b is the segment's inclination below the horizontal, L its rolling
// resistance and g the rolling factor of a solid disc, 2/3 9.81 m/s^2, or
// sphere, 5/7 9.81 m/s^2. A rock rolling against resistance that beats
// gravity stops where its speed reaches 0; one rolling uphill is never
// stopped on the way up. On entry a disc sunk below its radius is lifted
// along the normal by twice the shortfall, and rolling starts one step
// later.
//
// Pivoting (any other rock on a vertex contact, any rock on a slope
// corner): the rock turns as a rigid body about the pivot, its centre at
// distance rho and polar angle phi from it, with the spin that energy
// conservation about the pivot leaves,
//   w^2 = (1/2 Ip w0^2 - M 9.81 dy) / (1/2 Ip),  Ip = I + M rho^2,
// and swinging back when the square would be negative.
//
// Entering the pivot is a plastic impact at the pivot: the rock keeps its
// angular momentum about it,
//   w0 = (I w + M (r x v)) / Ip,  r = G - P, r x v = rx vy - ry vx,
// which never leaves more kinetic energy than the rock had (1/2 Ip w0^2 is
// at most 1/2 M v^2 + 1/2 I w^2). A rock whose side lies on the contact
// segment (its vertices within 1 mm of the contact vertex's height) can
// only turn about an end of that side, and only the way that lifts the
// rest of the side: counter-clockwise about the end first along the
// segment, clockwise about the last. It pivots about the end whose
// momentum turns it so; with no such momentum, about the end whose weight
// moment, -M 9.81 (xG - xP), turns it so; when neither or both ends would
// turn, it rests on its side and the sliding rules decide (mode 3). A
// single pivot entered without spin is turned by its weight, or rests the
// same way when its centre is exactly above the pivot.
//
// A pivot step without spin would stay where it is for good; it turns
// instead by 1/2 a dt^2 with a = -M 9.81 (xG - xP) / Ip, the turn that its
// weight gives it from rest, and takes its spin from the energy it gained.
#include <cmath>

#include "base/random.h"
#include "engine/contact_detection.h"
#include "engine/engine_context.h"
#include "engine/engine_fault.h"
#include "engine/face_contact.h"
#include "engine/impact_response.h"
#include "engine/motion_modes.h"
#include "engine/net_capture.h"
#include "engine/rest_rule.h"
#include "engine/rock_vertices.h"
#include "model/rock_body.h"
#include "model/run_state.h"

namespace cragwend {

namespace {

enum class Kind { Rolling, VertexPivot, CornerPivot };

struct Roll {
  Kind kind = Kind::Rolling;
  int k = 0;            // contact segment (rolling)
  float radius = 0;     // R: rolling radius, or pivot-to-centre distance (m)
  float phi = 0;        // polar angle of the centre seen from the pivot (rad)
  double g = 0;         // rolling acceleration factor (m/s^2)
  float spin = 0;       // spin of the first pivot step, after the entry (rad/s)
  bool first = true;    // the next pivot step is the first
};

enum class Next { Continue, Return };

float signOf(float v) { return v > 0 ? 1.0f : (v < 0 ? -1.0f : 0.0f); }

// Lifts a disc sunk below its radius out of segment k: twice the shortfall
// along the segment's upward normal. The lift stands in for this step's move.
void liftOntoSegment(EngineContext& ctx, Roll& roll) {
  RunState& r = ctx.run;
  CurrentRock& c = r.cur;
  const SlopeState& sl = r.slope;
  const int s = c.step, k = roll.k;
  const Point centre{at(c.xstep, s - 1), at(c.ystep, s - 1)};
  const float d = singleOrFault(orient(slopePoint(sl, k), slopePoint(sl, k + 1), centre) / static_cast<double>(sl.seglength(k)));
  float push = singleOrFault(2.0 * (static_cast<double>(r.rock.vertexradius(1)) - d));
  if (push < 0) push = 0;
  const float theta = sl.segangle(k);
  float psi = 0;
  if (theta <= kHalfPi) psi = singleOrFault(static_cast<double>(theta) + kHalfPi);
  else if (theta >= kThreeHalfPi) psi = singleOrFault(static_cast<double>(theta) - kThreeHalfPi);
  const float dx = singleOrFault(push * std::cos(static_cast<double>(psi)));
  const float dy = singleOrFault(push * std::sin(static_cast<double>(psi)));
  at(c.xstep, s) = singleOrFault(static_cast<double>(c.xstep(s - 1)) + dx);
  at(c.ystep, s) = singleOrFault(static_cast<double>(c.ystep(s - 1)) + dy);
  translateVertices(c, r.rock.nrockpoints, dx, dy);
  at(c.vxstep, s) = at(c.vxstep, s - 1);
  at(c.vystep, s) = at(c.vystep, s - 1);
  at(c.wstep, s) = at(c.wstep, s - 1);
  roll.radius = r.rock.vertexradius(1);
  drawOutline(ctx, colour::red);  // every entry into rolling is marked
}

// The rock at step index s seen from P: its angular momentum (kg m^2/s),
// moment of inertia (kg m^2) and the moment of its weight (N m) about P.
struct AboutPivot {
  double momentum = 0, inertia = 0, weightMoment = 0;
  double spin() const { return momentum / inertia; }
};

AboutPivot aboutPivot(const RunState& r, int s, Point p) {
  const CurrentRock& c = r.cur;
  const double M = r.rock.rockmass, I = r.rock.rockinertia;
  const double rx = static_cast<double>(at(c.xstep, s)) - p.x, ry = static_cast<double>(at(c.ystep, s)) - p.y;
  const double vx = at(c.vxstep, s), vy = at(c.vystep, s), w = at(c.wstep, s);
  return {I * w + M * (rx * vy - ry * vx), I + M * (rx * rx + ry * ry), -M * 9.81 * rx};
}

// The rock rests on its side: it stays as it was at step - 1, at rest, and
// the sliding rules decide whether it slides or holds.
void restOnSide(CurrentRock& c) {
  const int s = c.step;
  at(c.xstep, s) = at(c.xstep, s - 1);
  at(c.ystep, s) = at(c.ystep, s - 1);
  at(c.vxstep, s) = 0;
  at(c.vystep, s) = 0;
  at(c.wstep, s) = 0;
  at(c.contactstep, s) = 1;
  c.mode = 3;
}

// The pivot vertex of a vertex pivot and the spin it starts with. False
// when the rock rests on its side instead.
bool choosePivotVertex(const RunState& r, int& vertex, double& spin) {
  const ContactState& cs = r.contact;
  const CurrentRock& c = r.cur;
  const int s = c.step - 1;
  checkedVertex(c, r.rock, cs.contactvertex);
  const FaceEnds ends = faceEndsOn(r, cs.contactseg, cs.contactvertex);
  const AboutPivot back = aboutPivot(r, s, vertexAt(c, ends.back));
  if (!ends.isFace()) {
    vertex = ends.back;
    spin = back.spin();
    return spin != 0 || back.weightMoment != 0;
  }
  const AboutPivot front = aboutPivot(r, s, vertexAt(c, ends.front));
  bool turnsBack = back.momentum > 0, turnsFront = front.momentum < 0;
  const bool byWeight = !turnsBack && !turnsFront;
  if (byWeight) {
    turnsBack = back.weightMoment > 0;
    turnsFront = front.weightMoment < 0;
  }
  if (turnsBack == turnsFront) return false;
  vertex = turnsBack ? ends.back : ends.front;
  // Turned by its weight the rock starts from rest: its momentum about that
  // end would press the rest of the side into the slope.
  spin = byWeight ? 0.0 : (turnsBack ? back : front).spin();
  return true;
}

// Sets up the pivot; false when the rock rests on its side (mode 3 set).
bool setUpPivot(EngineContext& ctx, Roll& roll) {
  RunState& r = ctx.run;
  const CurrentRock& c = r.cur;
  const int s = c.step - 1;
  Point pivot;
  double spin = 0;
  if (roll.kind == Kind::VertexPivot) {
    int vertex = 0;
    if (!choosePivotVertex(r, vertex, spin)) {
      restOnSide(r.cur);
      return false;
    }
    r.contact.contactvertex = static_cast<int16>(vertex);
    pivot = checkedVertex(c, r.rock, vertex);
  } else {
    pivot = checkedSlopePoint(r.slope, r.contact.contactcorner);
    const AboutPivot about = aboutPivot(r, s, pivot);
    spin = about.spin();
    if (spin == 0 && about.weightMoment == 0) {
      restOnSide(r.cur);
      return false;
    }
  }
  roll.spin = singleOrFault(spin);
  const double ip = aboutPivot(r, s, pivot).inertia;
  ctx.sink.energyExchange({EnergyExchange::Kind::PivotEntry, s, kineticEnergy(ctx, s),
                           singleOrFault(0.5 * ip * roll.spin * roll.spin)});
  const float dx = singleOrFault(static_cast<double>(at(c.xstep, s)) - pivot.x);
  const float dy = singleOrFault(static_cast<double>(at(c.ystep, s)) - pivot.y);
  roll.radius = singleOrFault(std::sqrt(static_cast<double>(dx) * dx + static_cast<double>(dy) * dy));
  roll.phi = polarAngle(dx, dy, 0.0f);
  return true;
}

// One rolling step along segment k.
Next rollStep(EngineContext& ctx, const Roll& roll) {
  RunState& r = ctx.run;
  CurrentRock& c = r.cur;
  const SlopeState& sl = r.slope;
  const int s = c.step, k = roll.k;
  const double dt = r.settings.dt;
  float u = singleOrFault(sl.rollres(k) + perturbation(ctx.rng, sl.rollresdev(k)));
  if (u > 1) u = 1;
  const double L = u < 0 ? 0.0f : u;
  const float theta = sl.segangle(k);
  if (theta >= kHalfPi && theta <= kThreeHalfPi) {
    // A vertical or leftward segment carries no rolling: the rock drops off.
    at(c.vystep, s) = 0;
    at(c.vxstep, s) = 0;
    at(c.wstep, s) = 0;
    at(c.xstep, s) = at(c.xstep, s - 1);
    at(c.ystep, s) = at(c.ystep, s - 1);
    for (int j = 1; j <= r.rock.nrockpoints; ++j) {
      c.xvertex(j) = c.xvertexprev(j);
      c.yvertex(j) = c.yvertexprev(j);
    }
    c.mode = 1;
    return Next::Return;
  }
  const double M = singleOrFault(static_cast<double>(at(c.wstep, s - 1)) * roll.radius);
  const double g = roll.g;
  double e = M;
  if (theta > kThreeHalfPi) {  // descending to the right, inclination beta
    const double beta = singleOrFault(static_cast<double>(kTwoPi) - theta);
    double a = singleOrFault(g * (L * std::cos(beta) - std::sin(beta)));
    if (M <= 0 && a <= 0) e = singleOrFault(M + a * dt);
    if (M <= 0 && a >= 0) {
      e = singleOrFault(M + a * dt);
      if (e >= 0) {
        c.mode = 4;  // resistance has stopped it
        return Next::Return;
      }
    }
    if (M >= 0) {
      a = singleOrFault(-g * (L * std::cos(beta) + std::sin(beta)));
      e = singleOrFault(M + a * dt);
    }
  } else {  // ascending to the right or horizontal
    const double th = theta;
    double a = singleOrFault(-g * (L * std::cos(th) - std::sin(th)));
    if (M >= 0 && a >= 0) e = singleOrFault(M + a * dt);
    if (M >= 0 && a <= 0) {
      e = singleOrFault(M + a * dt);
      if (e <= 0) {
        c.mode = 4;
        return Next::Return;
      }
    }
    if (M <= 0) {
      a = singleOrFault(g * (L * std::cos(th) + std::sin(th)));
      e = singleOrFault(M + a * dt);
    }
  }
  const double st = std::sin(static_cast<double>(theta)), ct = std::cos(static_cast<double>(theta));
  at(c.vystep, s) = singleOrFault(-e * st);
  at(c.vxstep, s) = singleOrFault(-e * ct);
  at(c.wstep, s) = singleOrFault(e / roll.radius);
  const float dx = singleOrFault(static_cast<double>(c.vxstep(s)) * dt);
  const float dy = singleOrFault(static_cast<double>(c.vystep(s)) * dt);
  at(c.xstep, s) = singleOrFault(static_cast<double>(c.xstep(s - 1)) + dx);
  at(c.ystep, s) = singleOrFault(static_cast<double>(c.ystep(s - 1)) + dy);
  translateVertices(c, r.rock.nrockpoints, dx, dy);
  return Next::Continue;
}

// One pivoting step about the contact vertex or the slope corner.
void pivotStep(EngineContext& ctx, Roll& roll) {
  RunState& r = ctx.run;
  CurrentRock& c = r.cur;
  RockBody& rb = r.rock;
  const int s = c.step;
  const double dt = r.settings.dt;
  const float w = roll.first ? roll.spin : at(c.wstep, s - 1);
  roll.first = false;
  Point pivot;
  double rho;
  if (roll.kind == Kind::VertexPivot) {
    const int v = r.contact.contactvertex;
    pivot = checkedVertex(c, rb, v);  // where the pivot vertex stood after the last step
    rho = rb.vertexradius(v);
  } else {
    pivot = checkedSlopePoint(r.slope, r.contact.contactcorner);
    rho = roll.radius;
  }
  const double M = rb.rockmass;
  const double ip = singleOrFault(rb.rockinertia + M * rho * rho);
  double turn = static_cast<double>(w) * dt;
  float sense = signOf(w);
  if (w == 0) {
    // From rest the weight turns it: by 1/2 a dt^2 in the sense of its moment.
    const double a = -M * 9.81 * (static_cast<double>(at(c.xstep, s - 1)) - pivot.x) / ip;
    turn = 0.5 * a * dt * dt;
    sense = a > 0 ? 1.0f : (a < 0 ? -1.0f : 0.0f);
  }
  for (int j = 1; j <= rb.nrockpoints; ++j) {
    rb.vertexangle(j) = singleOrFault(rb.vertexangle(j) + turn);
    c.xrockrotprev(j) = rb.xrockrot(j);
    c.yrockrotprev(j) = rb.yrockrot(j);
    setOffsetFromAngle(rb, j);
  }
  roll.phi = singleOrFault(roll.phi + turn);
  const double phi = roll.phi;
  at(c.xstep, s) = singleOrFault(pivot.x + std::cos(phi) * rho);
  at(c.ystep, s) = singleOrFault(pivot.y + std::sin(phi) * rho);
  for (int j = 1; j <= rb.nrockpoints; ++j) {
    c.xvertexprev(j) = c.xvertex(j);
    c.yvertexprev(j) = c.yvertex(j);
    c.xvertex(j) = singleOrFault(static_cast<double>(c.xstep(s)) + rb.xrockrot(j));
    c.yvertex(j) = singleOrFault(static_cast<double>(c.ystep(s)) + rb.yrockrot(j));
  }
  const double rise = singleOrFault(static_cast<double>(c.ystep(s)) - c.ystep(s - 1));
  const double q = singleOrFault((0.5 * ip * w * w - M * 9.81 * rise) / (0.5 * ip));
  // When the square is negative the rock cannot rise further and swings back.
  const double spin = q >= 0 ? sense * std::sqrt(q) : -sense * std::sqrt(-q);
  c.wstep(s) = singleOrFault(spin);
  c.vxstep(s) = singleOrFault(c.wstep(s) * rho * std::cos(phi + kHalfPi));
  c.vystep(s) = singleOrFault(c.wstep(s) * rho * std::sin(phi + kHalfPi));
}

// Leaving and stopping tests after a step without contact.
Next leavingTests(EngineContext& ctx, const Roll& roll) {
  RunState& r = ctx.run;
  CurrentRock& c = r.cur;
  const SlopeState& sl = r.slope;
  const int s = c.step;
  if (roll.kind == Kind::Rolling) {
    const int k = roll.k;
    const float xc = singleOrFault(c.xstep(s) + std::sin(static_cast<double>(sl.segatn(k))) * roll.radius);
    const float theta = sl.segangle(k);
    const bool past = (theta > kThreeHalfPi && (xc > sl.xslope(k + 1) || xc < sl.xslope(k))) ||
                      (theta < kHalfPi && (xc < sl.xslope(k) || xc > sl.xslope(k + 1)));
    if (past) {
      c.mode = 1;  // rolled off its segment: it flies
      return Next::Return;
    }
    const RunSettings& st = r.settings;
    if (theta == 0 && cutoffenergy(ctx, st.vncutroll, st.vtcutroll, st.wcutroll) >= kineticEnergy(ctx, s)) {
      c.mode = 4;
      return Next::Return;
    }
  } else if (roll.kind == Kind::CornerPivot) {
    if (checkedSlopePoint(sl, r.contact.contactcorner).y > c.ystep(s)) {
      c.vxstep(s) = 0;  // the centre has dropped below the corner
      c.mode = 1;
      return Next::Return;
    }
  }
  return Next::Continue;
}

void rollImpact(EngineContext& ctx) {
  RunState& r = ctx.run;
  const ContactState& cs = r.contact;
  const auto face = faceContactPoint(r);
  undostep(ctx, false);
  if (r.settings.animate == 1) drawOutline(ctx, colour::blue);
  if (cs.vertexcontact == 1) {
    const Point v = checkedVertex(r.cur, r.rock, cs.contactvertex);
    ctx.sink.circle(v.x, v.y, 0.1f, colour::blue);
  }
  impactresponse(ctx, 2, face);
  if (restsInContact(ctx)) {
    r.cur.mode = 4;
    return;
  }
  if (!isRound(r.rock.rocktype)) {
    const RunSettings& st = r.settings;
    if (cutoffenergy(ctx, st.vncutroll, st.vtcutroll, st.wcutroll) >= kineticEnergy(ctx, r.cur.step)) {
      r.cur.mode = 3;
      return;
    }
  } else {
    recordbounce(ctx);
  }
  classifycontacts(ctx, 2);
}

void rollSteps(EngineContext& ctx) {
  RunState& r = ctx.run;
  CurrentRock& c = r.cur;
  const ContactState& cs = r.contact;
  checkEngineArrays(r);
  Roll roll;
  const bool round = isRound(r.rock.rocktype);
  if (cs.vertexcontact == 1) roll.kind = round ? Kind::Rolling : Kind::VertexPivot;
  else roll.kind = Kind::CornerPivot;
  roll.g = r.rock.rocktype == 3 ? 7.007142857142858 : 6.54;
  bool moved = false;
  if (roll.kind == Kind::Rolling) {
    roll.k = cs.contactseg;
    checkSegment(r.slope, roll.k);
    liftOntoSegment(ctx, roll);
    moved = true;
  } else if (!setUpPivot(ctx, roll)) {
    return;  // resting on its side
  }
  for (;;) {
    if (!moved) {
      if (roll.kind == Kind::Rolling) {
        if (rollStep(ctx, roll) == Next::Return) return;
      } else {
        pivotStep(ctx, roll);
      }
    }
    moved = false;
    if (detectcontact(ctx, true, false) != ContactKind::None) {
      rollImpact(ctx);
      return;
    }
    if (c.step > 0 && passnet(ctx).outcome == NetPass::Outcome::Stopped) return;
    if (r.settings.animate == 1)
      ctx.sink.circle(c.xstep(c.step), c.ystep(c.step), 0.1f, colour::brightGreen);
    if (leavingTests(ctx, roll) == Next::Return) return;
    if (restsInContact(ctx)) {
      c.mode = 4;
      return;
    }
    at(c.contactstep, c.step) = 0;
    c.step = plusOne(c.step);
    ctx.sink.idle();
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
