// SPDX-License-Identifier: GPL-3.0-or-later
// Mode 1, free flight and bouncing.
//
// The rock flies as a projectile: over a time t from its state (x0, y0,
// vx0, vy0, w0),
//   x = x0 + vx0 t,  y = y0 + vy0 t - 4.905 t^2,  vy = vy0 - 9.81 t,
// exact for constant gravity, so a flight gathers no integration error
// however it is cut into steps. A round rock's polygon keeps its
// orientation in flight (its spin is carried in w alone); any other
// polygon turns by w t.
//
// Each step's flight is swept for the first contact with the slope
// (contact_timing.h); at a contact the impact is computed where and when
// it happens, and the rock flies on from there for the rest of the step,
// or holds the contact (held_contact.h) and the contact mode takes the
// rest of the step: rolling or pivoting (mode 2), or lying on a side
// (mode 3, with the message "slide"). It holds the contact when its point
// leaves the slope too slowly to rise from it, when its energy is at most
// the bouncing cut-off energy, or, for a round rock, when its latest two
// bounces landed closer together than its radius.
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

// The impact at the contact just found; the mode the rock goes on in.
int flightImpact(EngineContext& ctx, ContactKind kind, bool tooMany) {
  RunState& r = ctx.run;
  ContactState& cs = r.contact;
  const Contact contact = recordedContact(r, kind);
  if (r.settings.animate == 1) drawOutline(ctx, colour::blue);
  if (kind == ContactKind::Vertex) {
    // Vertex impacts are marked even without animation.
    const Point v = checkedVertex(r.cur, r.rock, contact.vertex);
    ctx.sink.circle(v.x, v.y, 0.1f, colour::black);
  }
  const ImpactOutcome out = impactresponse(ctx, 1, contact);
  if (restsInContact(ctx)) return 4;
  const RunSettings& st = r.settings;
  bool settle = tooMany || cutoffenergy(ctx, st.vncutbounce, st.vtcutbounce, st.wcutbounce) >=
                               kineticEnergyOf(r.rock, cs.now);
  if (isRound(r.rock.rocktype) && kind == ContactKind::Vertex) {
    recordbounce(ctx);
    if (cs.nbounces > 1) {
      const double dx = static_cast<double>(cs.xbounce) - cs.xbounceprev;
      const double dy = static_cast<double>(cs.ybounce) - cs.ybounceprev;
      cs.bouncedist = singleOrFault(std::sqrt(dx * dx + dy * dy));
      if (cs.bouncedist < out.ln) settle = true;
    }
  }
  const int mode = modeAfterImpact(ctx, contact, out, settle);
  if (mode == 3) ctx.sink.message("slide");
  return mode;
}

void flightSteps(EngineContext& ctx) {
  RunState& r = ctx.run;
  CurrentRock& c = r.cur;
  ContactState& cs = r.contact;
  checkEngineArrays(r);
  if (c.step == 0) beginRock(ctx);
  releaseContact(cs);
  cs.vertexcontact = 0;
  const bool turning = !isRound(r.rock.rocktype);
  for (;;) {
    if (cs.stepleft <= kStepDone) {
      if (r.settings.animate == 1)
        ctx.sink.circle(static_cast<float>(cs.now.x), static_cast<float>(cs.now.y), 0.1f, colour::magenta);
      if (!completeStep(ctx, cs.stepcontact)) return;
    }
    const RockMotion from = cs.now;
    const double h = cs.stepleft;
    const StepPath path = ballisticPath(from, h, turning);
    const Sweep sweep = sweepPath(ctx, path);
    cs.now = path.at(sweep.fraction);
    cs.stepleft = sweep.kind == ContactKind::None ? 0.0 : h * (1 - sweep.fraction);
    cs.flighttime = singleOrFault(static_cast<double>(cs.flighttime) + h - cs.stepleft);
    const NetPass net = passnet(ctx, from.x, from.y);
    if (net.outcome == NetPass::Outcome::Stopped) {
      endRockHere(ctx, 4, cs.stepcontact);
      return;
    }
    if (net.outcome == NetPass::Outcome::BrokeThrough) cs.flighttime = 0;
    if (sweep.kind == ContactKind::None) continue;
    cs.stepcontact = true;
    if (jammed(ctx)) {
      endRockHere(ctx, 4, true);
      return;
    }
    // A rock wedged between two segments would strike them in turn for
    // ever, each time a little less: after many impacts in a short time it
    // stays on the slope.
    const int mode = flightImpact(ctx, sweep.kind, cs.stepevents > kMostImpacts);
    if (mode == 4) {
      endRockHere(ctx, 4, true);
      return;
    }
    if (mode != 1) {
      c.mode = static_cast<int16>(mode);
      return;
    }
    cs.flighttime = 0;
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
