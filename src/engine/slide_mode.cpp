// SPDX-License-Identifier: GPL-3.0-or-later
// Mode 3, sliding.
//
// The rock slides without turning along segment k, the segment of the last
// recorded vertex contact, under gravity and Coulomb friction with the
// coefficient mu drawn once per call. With theta the segment's direction and
// b its inclination below the horizontal, friction holds the rock when
// tan b <= mu (the segment's rise over run in single precision like mu,
// so that a slope at exactly atan(mu) holds, ascending or descending);
// otherwise it accelerates downhill by 9.81 (sin b - mu cos b) m/s^2. The
// signed speed H makes the velocity -H (cos theta, sin theta); the slide
// starts from rest, and the recorded velocities of the step before it are
// set to 0.
//
// A rock resting across a convex corner may have its uphill neighbour of
// the contact vertex below the segment's line; its first step then lifts it
// along the upward normal by twice that depth. The slide leaves its segment
// once the rock's extreme x on the downhill side, rounded to whole metres,
// is past the segment's lower end. A rock in contact that stays within a
// centimetre at no more than the rolling cut-off energy for a second has
// stopped (rest_rule.h).
#include <cmath>

#include "base/number_text.h"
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

struct Slide {
  int k = 0;
  float theta = 0;
  bool descending = false;  // to the right (theta > 3 pi / 2)
  float a = 0;              // acceleration of H (m/s^2)
  float H = 0;              // signed sliding speed (m/s)
  bool lift = false;        // the next step is the first-step lift
  float o = 0;              // lift along the upward normal (m)
};

int32 roundedX(float x) {
  const auto v = roundToInt32(x);
  if (!v) arithmeticFault();
  return *v;
}

// Smallest (descending) or largest (ascending) vertex x, rounded as found.
int32 extremeX(const RunState& r, bool descending) {
  const CurrentRock& c = r.cur;
  int32 extreme = descending ? 10000000 : 0;
  for (int j = 1; j <= r.rock.nrockpoints; ++j) {
    const double x = c.xvertex(j);
    if (descending ? extreme > x : x > extreme) extreme = roundedX(c.xvertex(j));
  }
  return extreme;
}

// The first-step lift: the contact vertex's neighbour on the uphill side,
// when it lies beyond the segment's uphill end, is lifted out of the
// segment's line.
void planLift(const RunState& r, Slide& sl) {
  const CurrentRock& c = r.cur;
  const SlopeState& s = r.slope;
  const int n = r.rock.nrockpoints, cv = r.contact.contactvertex;
  if (cv < 1 || cv > n) indexFault();
  int v;
  bool beyond;
  if (sl.descending) {
    v = cv == 1 ? n - 1 : cv - 1;
    beyond = checkedVertex(c, r.rock, v).x <= s.xslope(sl.k);
  } else {
    v = cv == n ? 2 : cv + 1;
    beyond = checkedVertex(c, r.rock, v).x >= s.xslope(sl.k + 1);
  }
  if (!beyond) return;
  const float depth2 = singleOrFault(-2.0 * orient(slopePoint(s, sl.k), slopePoint(s, sl.k + 1), vertexAt(c, v)) /
                              s.seglength(sl.k));
  sl.lift = true;
  sl.o = depth2 < 0 ? 0.0f : depth2;
}

// Entry: friction, the holding tests and the start from rest. False when
// the rock stops at once (mode 4 set).
bool startSlide(EngineContext& ctx, Slide& sl) {
  RunState& r = ctx.run;
  CurrentRock& c = r.cur;
  const SlopeState& s = r.slope;
  sl.k = r.contact.contactseg;
  checkSegment(s, sl.k);
  float u = singleOrFault(s.friction(sl.k) + perturbation(ctx.rng, s.frictiondev(sl.k)));
  if (u < 0) u = 0;
  sl.theta = s.segangle(sl.k);
  if (sl.theta == 0 || (sl.theta >= kHalfPi && sl.theta <= kThreeHalfPi)) {
    c.mode = 4;  // horizontal, vertical or leftward: nothing to slide down
    return false;
  }
  const float mu = u > 1 ? 1.0f : u;
  const double th = sl.theta;
  sl.descending = sl.theta > kThreeHalfPi;
  // Friction holds where the segment's own rise over run, in single
  // precision, is at most mu: a slope built at exactly atan(mu) holds
  // whichever way it runs. The direction angle would carry the rounding of
  // its arctangent and quadrant constant into the tangent (a 1:2 slope
  // descending reads 0.500000298 through 2 pi - theta). Where the
  // acceleration from that angle would not point downhill, friction holds
  // as well.
  const float tangent = std::fabs(at(s.segdy, sl.k) / at(s.segdx, sl.k));
  if (sl.descending) {
    const double beta = singleOrFault(static_cast<double>(kTwoPi) - th);
    sl.a = singleOrFault(9.81 * (mu * std::cos(beta) - std::sin(beta)));
    if (tangent <= mu || !(sl.a < 0)) {
      c.mode = 4;
      return false;
    }
  } else {
    sl.a = singleOrFault(-9.81 * (mu * std::cos(th) - std::sin(th)));
    if (tangent <= mu || !(sl.a > 0)) {
      c.mode = 4;
      return false;
    }
  }
  planLift(r, sl);
  at(c.vystep, c.step - 1) = 0;
  at(c.vxstep, c.step - 1) = 0;
  sl.H = singleOrFault(static_cast<double>(sl.a) * r.settings.dt);
  return true;
}

void slideImpact(EngineContext& ctx) {
  RunState& r = ctx.run;
  const auto face = faceContactPoint(r);
  undostep(ctx, true);
  impactresponse(ctx, 3, face);
  if (restsInContact(ctx)) {
    r.cur.mode = 4;
    return;
  }
  const RunSettings& st = r.settings;
  if (cutoffenergy(ctx, st.vncutslide, st.vtcutslide, st.wcutslide) >= kineticEnergy(ctx, r.cur.step)) {
    r.cur.mode = 4;
    return;
  }
  classifycontacts(ctx, 3);
}

void slideSteps(EngineContext& ctx) {
  RunState& r = ctx.run;
  CurrentRock& c = r.cur;
  checkEngineArrays(r);
  Slide sl;
  if (!startSlide(ctx, sl)) return;
  const double dt = r.settings.dt;
  const double st = std::sin(static_cast<double>(sl.theta)), ct = std::cos(static_cast<double>(sl.theta));
  const float lowerEnd = sl.descending ? r.slope.xslope(sl.k + 1) : r.slope.xslope(sl.k);
  for (;;) {
    const int s = c.step;
    const int32 extreme = extremeX(r, sl.descending);
    at(c.vystep, s) = singleOrFault(-sl.H * st);
    at(c.vxstep, s) = singleOrFault(-sl.H * ct);
    float dx, dy;
    if (sl.lift) {
      dx = singleOrFault(-sl.o * st);
      dy = singleOrFault(sl.o * ct);
    } else {
      dy = singleOrFault(c.vystep(s) * dt);
      dx = singleOrFault(c.vxstep(s) * dt * 1.005);  // the horizontal displacement runs 0.5 % long
    }
    translateVertices(c, r.rock.nrockpoints, dx, dy);
    at(c.xstep, s) = singleOrFault(static_cast<double>(at(c.xstep, s - 1)) + dx);
    at(c.ystep, s) = singleOrFault(static_cast<double>(at(c.ystep, s - 1)) + dy);
    const ContactKind contact = detectcontact(ctx, false, true);
    if (contact != ContactKind::None) {
      at(c.wstep, s) = 0;
      c.contactstep(s) = 1;
      if (contact == ContactKind::Corner && r.settings.animate == 1) drawOutline(ctx, colour::blue);
      slideImpact(ctx);
      return;
    }
    if (sl.descending ? static_cast<double>(extreme) > lowerEnd : static_cast<double>(extreme) < lowerEnd) {
      at(c.wstep, s) = 0;
      c.contactstep(s) = 1;
      c.mode = 1;  // the whole rock is past the segment's lower end
      return;
    }
    if (s > 0) {
      const NetPass net = passnet(ctx);
      if (net.outcome == NetPass::Outcome::Stopped) return;
      if (net.outcome == NetPass::Outcome::BrokeThrough) sl.H = singleOrFault(static_cast<double>(sl.H) * net.factor);
    }
    if (r.settings.animate == 1)
      ctx.sink.circle(c.xstep(s), c.ystep(s), 0.2f, colour::green);
    at(c.wstep, s) = 0;
    if (restsInContact(ctx)) {
      c.mode = 4;
      return;
    }
    c.contactstep(s) = 0;
    c.step = plusOne(c.step);
    sl.lift = false;
    sl.H = singleOrFault(static_cast<double>(sl.H) + sl.a * dt);
    ctx.sink.idle();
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
