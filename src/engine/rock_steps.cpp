// SPDX-License-Identifier: GPL-3.0-or-later
// The rock's stored steps; see rock_steps.h.
#include "engine/rock_steps.h"

#include "engine/contact_detection.h"
#include "engine/engine_context.h"
#include "engine/engine_fault.h"
#include "engine/held_contact.h"
#include "engine/rest_rule.h"
#include "engine/rock_pose.h"
#include "engine/rock_vertices.h"
#include "model/run_state.h"

namespace cragwend {

namespace {

// Rounds the motion to single precision into the arrays at index `step`, which the caller must
// advance afterwards; the running motion keeps its doubles.
void store(EngineContext& ctx, bool contact) {
  CurrentRock& c = ctx.run.cur;
  const RockMotion& m = ctx.run.contact.now;
  const int s = c.step;
  at(c.xstep, s) = singleOrFault(m.x);
  at(c.ystep, s) = singleOrFault(m.y);
  at(c.vxstep, s) = singleOrFault(m.vx);
  at(c.vystep, s) = singleOrFault(m.vy);
  at(c.wstep, s) = singleOrFault(m.w);
  at(c.contactstep, s) = contact ? 1 : 0;
}

// The rock wholly beyond the profile's ends, or below its lowest point,
// where no ground can ever catch it again.
bool leftProfile(const RunState& r) {
  // The bounds are widened by the reach so that no vertex, however the rock is turned, is still
  // over the profile: with xmax 100 and reach 0.5 the centre must pass 100.5. Height above the
  // profile is not tested, since such a rock can still fall back.
  const DetectionSlope& d = r.slope.detection;
  const RockMotion& m = r.contact.now;
  if (d.nsegments < 1) return false;
  const double reach = r.contact.reach;
  return m.x < d.xmin - reach || m.x > d.xmax + reach || m.y < d.ymin - reach;
}

}  // namespace

void beginRock(EngineContext& ctx) {
  RunState& r = ctx.run;
  CurrentRock& c = r.cur;
  ContactState& cs = r.contact;
  checkEngineArrays(r);
  if (!(r.settings.dt > 0)) arithmeticFault();
  // Forces turnPolygon to make the offsets anew: a turn equal to the last rock's would otherwise
  // keep that rock's offsets.
  cs.offsetsSet = false;
  cs.reach = rockReach(r.rock);
  releaseContact(cs);
  cs.now = RockMotion{at(c.xstep, 0), at(c.ystep, 0), at(c.vxstep, 0), at(c.vystep, 0), at(c.wstep, 0), 0};
  standVertices(r, poseOf(cs.now));
  if (detectcontact(ctx, true, false) != ContactKind::None) indexFault();  // nothing to take back to
  c.contactstep(0) = 0;
  c.step = 1;
  cs.stepleft = r.settings.dt;
  cs.stepcontact = false;
  cs.stepevents = 0;
  cs.eventsince = 0;
}

bool completeStep(EngineContext& ctx, bool contact) {
  RunState& r = ctx.run;
  CurrentRock& c = r.cur;
  ContactState& cs = r.contact;
  // Stored before the tests below, because restsInContact reads the arrays at the current step.
  store(ctx, contact);
  if (leftProfile(r)) {
    c.step = plusOne(c.step);
    c.mode = 5;
    c.endreason = kLeftProfile;
    return false;
  }
  if ((contact || c.mode != 1) && restsInContact(ctx)) {
    c.step = plusOne(c.step);
    c.mode = 4;
    return false;
  }
  c.step = plusOne(c.step);
  cs.stepleft = r.settings.dt;
  cs.stepcontact = false;
  // No room for the next step: the rock ends here, its vertices where its
  // last stored step left them.
  if (!c.xstep.has(c.step)) indexFault();
  ctx.sink.idle();
  return true;
}

// With step 3, dt 0.01 and 0.004 left, the time is 0.026 s.
double rockTime(const EngineContext& ctx) {
  return ctx.run.cur.step * static_cast<double>(ctx.run.settings.dt) - ctx.run.contact.stepleft;
}

// The window opens at its first event and runs on across steps; an event more than kEventWindow
// later opens a new one with a count of 1. The 64th event in a window returns true with the
// velocities zeroed, and the count stays there, so further calls in that window return true too.
bool jammed(EngineContext& ctx) {
  ContactState& cs = ctx.run.contact;
  const double t = rockTime(ctx);
  if (cs.stepevents == 0 || t - cs.eventsince > kEventWindow) cs.stepevents = 0, cs.eventsince = t;
  if (cs.stepevents < kMostEvents) ++cs.stepevents;
  if (cs.stepevents < kMostEvents) return false;
  cs.now.vx = cs.now.vy = cs.now.w = 0;
  return true;
}

void endRockHere(EngineContext& ctx, int mode, bool contact) {
  CurrentRock& c = ctx.run.cur;
  store(ctx, contact);
  c.step = plusOne(c.step);
  c.mode = static_cast<int16>(mode);
}

}  // namespace cragwend
