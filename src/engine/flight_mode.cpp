// SPDX-License-Identifier: GPL-3.0-or-later
// Mode 1, free flight and bouncing.
//
// The rock flies as a projectile from the state it had on entry (or after a
// net break-through): with T the time since the flight began (s),
//   vy = vy0 - 9.81 T,  vx = vx0,  w = w0,
//   x = vx0 T + x0,     y = vy0 T - 4.905 T^2 + y0.
// Positions are sampled from the parabola, not integrated, so a long flight
// gathers no integration error; T itself grows by repeated single-precision
// addition of dt. A round rock's polygon keeps its orientation in flight
// (the spin is carried in wstep only); any other polygon turns by w dt per
// step.
//
// At a contact the step is taken back, the bounce computed, and the next
// mode chosen: rolling when the energy left is at most the bouncing cut-off
// energy or a round rock's latest two bounces landed closer together than
// its radius, else what the contact history says.
#include <bit>
#include <cmath>
#include <cstdint>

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
#include "model/run_state.h"

namespace cragwend {

namespace {

struct FlightStart {
  float vy0 = 0, vx0 = 0, w0 = 0, x0 = 0, y0 = 0;
};

FlightStart flightStartAt(const CurrentRock& c, int s) {
  return {at(c.vystep, s), at(c.vxstep, s), at(c.wstep, s), at(c.xstep, s), at(c.ystep, s)};
}

void writeFlightState(CurrentRock& c, const FlightStart& f, double t) {
  const int s = c.step;
  at(c.vystep, s) = singleOrFault(f.vy0 - 9.81 * t);
  at(c.vxstep, s) = f.vx0;
  at(c.wstep, s) = f.w0;
  at(c.xstep, s) = singleOrFault(f.vx0 * t + f.x0);
  at(c.ystep, s) = singleOrFault(f.vy0 * t - 4.905 * t * t + f.y0);
}

// What one flight call keeps about the polygon between its steps.
struct FlightPolygon {
  bool round = false;       // a disc or a sphere: its offsets stay as they are through the flight
  bool offsetsSet = false;  // every offset has been set from its angle in this flight
  float reach = 0;          // largest vertex radius, bounding every offset, m; infinite if one is not a number
};

FlightPolygon flightPolygon(const RockBody& rb) {
  FlightPolygon p;
  p.round = isRound(rb.rocktype);
  for (int j = 1; j <= rb.nrockpoints; ++j) {
    const float radius = std::fabs(rb.vertexradius(j));
    p.reach = radius <= p.reach ? p.reach : (radius == radius ? radius : INFINITY);
  }
  return p;
}

// Centre and offsets below this size (m) cannot overflow a single when added.
constexpr float kSafeSum = 1e38f;

bool sameBits(float a, float b) { return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b); }

// New offset of vertex j and its previous value for the step (turn in rad):
// a round rock's from its angle (once a flight), any other rock's after
// turning it. An angle that keeps its bits keeps the offset made from it,
// and the closing entry takes the first entry's when it has its bits.
void turnVertex(RunState& r, const FlightPolygon& p, int j, double turn) {
  CurrentRock& c = r.cur;
  RockBody& rb = r.rock;
  if (p.round) {
    setOffsetFromAngle(rb, j);
    c.xrockrotprev(j) = rb.xrockrot(j);
    c.yrockrotprev(j) = rb.yrockrot(j);
    return;
  }
  const float before = rb.vertexangle(j);
  rb.vertexangle(j) = singleOrFault(before + turn);
  c.xrockrotprev(j) = rb.xrockrot(j);
  c.yrockrotprev(j) = rb.yrockrot(j);
  if (p.offsetsSet && sameBits(rb.vertexangle(j), before)) return;
  if (j > 1 && j == rb.nrockpoints && sameBits(rb.vertexangle(j), rb.vertexangle(1)) &&
      sameBits(rb.vertexradius(j), rb.vertexradius(1))) {
    // The closing entry repeats the first: the same radius and angle give the same offset.
    rb.xrockrot(j) = rb.xrockrot(1);
    rb.yrockrot(j) = rb.yrockrot(1);
    return;
  }
  setOffsetFromAngle(rb, j);
}

void moveFlightPolygon(RunState& r, const FlightStart& f, FlightPolygon& p) {
  CurrentRock& c = r.cur;
  RockBody& rb = r.rock;
  const int s = c.step;
  const int n = rb.nrockpoints;
  const float xs = c.xstep(s), ys = c.ystep(s);
  const bool turning = !(p.round && p.offsetsSet);
  const double turn = static_cast<double>(c.wstep(s)) * r.settings.dt;
  // Every offset is at most reach: with the centre in this range no sum of
  // the two can leave the single range, and the checks would all pass.
  const bool inRange = std::fabs(xs) <= kSafeSum && std::fabs(ys) <= kSafeSum && p.reach <= kSafeSum;
  if (s > 0 && inRange) {
    const float *xr = &rb.xrockrot(1), *yr = &rb.yrockrot(1);
    float *xv = &c.xvertex(1), *yv = &c.yvertex(1), *xp = &c.xvertexprev(1), *yp = &c.yvertexprev(1);
    if (!turning) {
      // A round rock after the first step of its flight: the offsets stand.
      for (int i = 0; i < n; ++i) {
        xp[i] = xv[i];
        yp[i] = yv[i];
        xv[i] = static_cast<float>(static_cast<double>(xs) + xr[i]);
        yv[i] = static_cast<float>(static_cast<double>(ys) + yr[i]);
      }
      return;
    }
    for (int i = 0; i < n; ++i) {
      turnVertex(r, p, i + 1, turn);
      xp[i] = xv[i];
      yp[i] = yv[i];
      xv[i] = static_cast<float>(static_cast<double>(xs) + xr[i]);
      yv[i] = static_cast<float>(static_cast<double>(ys) + yr[i]);
    }
  } else {
    for (int j = 1; j <= n; ++j) {
      if (turning) turnVertex(r, p, j, turn);
      if (s > 0) {
        c.xvertexprev(j) = c.xvertex(j);
        c.yvertexprev(j) = c.yvertex(j);
      } else {  // the shape definition at the start point
        c.xvertexprev(j) = singleOrFault(static_cast<double>(rb.xrock(j)) + f.x0);
        c.yvertexprev(j) = singleOrFault(static_cast<double>(rb.yrock(j)) + f.y0);
      }
      c.xvertex(j) = singleOrFault(static_cast<double>(xs) + rb.xrockrot(j));
      c.yvertex(j) = singleOrFault(static_cast<double>(ys) + rb.yrockrot(j));
    }
  }
  p.offsetsSet = true;
}

// The step has been taken back; compute the bounce and choose the next mode.
void flightImpact(EngineContext& ctx) {
  RunState& r = ctx.run;
  const CurrentRock& c = r.cur;
  ContactState& cs = r.contact;
  const auto face = faceContactPoint(r);
  undostep(ctx, false);
  if (r.settings.animate == 1) drawOutline(ctx, colour::blue);
  if (cs.vertexcontact == 1) {
    // Vertex impacts are marked even without animation.
    const Point v = checkedVertex(c, r.rock, cs.contactvertex);
    ctx.sink.circle(v.x, v.y, 0.1f, colour::black);
  }
  const float ln = impactresponse(ctx, 1, face);
  if (restsInContact(ctx)) {
    r.cur.mode = 4;
    return;
  }
  const RunSettings& st = r.settings;
  if (cutoffenergy(ctx, st.vncutbounce, st.vtcutbounce, st.wcutbounce) >= kineticEnergy(ctx, c.step)) {
    r.cur.mode = 2;
    return;
  }
  if (isRound(r.rock.rocktype)) {
    recordbounce(ctx);
    if (cs.nbounces > 1) {
      const double dx = static_cast<double>(cs.xbounce) - cs.xbounceprev;
      const double dy = static_cast<double>(cs.ybounce) - cs.ybounceprev;
      cs.bouncedist = singleOrFault(std::sqrt(dx * dx + dy * dy));
      if (cs.bouncedist < ln) {
        r.cur.mode = 2;
        return;
      }
    }
  }
  classifycontacts(ctx, 1);
}

void flightSteps(EngineContext& ctx) {
  RunState& r = ctx.run;
  CurrentRock& c = r.cur;
  ContactState& cs = r.contact;
  checkEngineArrays(r);
  cs.flighttime = 0;
  cs.vertexcontact = 0;
  FlightStart f = flightStartAt(c, c.step > 0 ? c.step - 1 : 0);
  FlightPolygon polygon = flightPolygon(r.rock);
  for (;;) {
    writeFlightState(c, f, cs.flighttime);
    moveFlightPolygon(r, f, polygon);
    if (detectcontact(ctx, true, false) != ContactKind::None) {
      flightImpact(ctx);
      return;
    }
    if (c.step > 0) {
      const NetPass net = passnet(ctx);
      if (net.outcome == NetPass::Outcome::Stopped) return;
      if (net.outcome == NetPass::Outcome::BrokeThrough) {
        cs.flighttime = 0;
        f = flightStartAt(c, c.step);
      }
    }
    if (r.settings.animate == 1)
      ctx.sink.circle(c.xstep(c.step), c.ystep(c.step), 0.1f, colour::magenta);
    at(c.contactstep, c.step) = 0;
    cs.flighttime = singleOrFault(static_cast<double>(cs.flighttime) + r.settings.dt);
    c.step = plusOne(c.step);
    ctx.sink.idle();
  }
}

}  // namespace

void flightmode(EngineContext& ctx) {
  try {
    flightSteps(ctx);
  } catch (const EngineFault& fault) {
    // An index outside an array; as a rule the step index passing maxarray.
    if (fault.kind == EngineFault::Kind::Index) ctx.sink.message("Time Out Error", {}, true);
    ctx.run.cur.mode = 5;
    ctx.run.cur.endreason = abandonReason(fault, ctx.run.cur.step, ctx.run.settings.maxarray);
  }
}

}  // namespace cragwend
