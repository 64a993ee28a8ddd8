// SPDX-License-Identifier: GPL-3.0-or-later
// The rest rules.
//
// A rock can rock on a vertex, or hop and creep within millimetres, for as
// long as the step arrays last without any of the modes' own stop rules
// applying. Such a rock would end "abandoned" at the step limit while it
// lies still. Judged from the recorded steps alone, over spans of the
// rock's own time (so the time step does not decide when it rests): the
// steps of the last second within 1 cm of the current centre and at or
// below the rolling cut-off energy, 1/2 M (vncutroll^2 + vtcutroll^2) +
// 1/2 I wcutroll^2 (J); or the steps of the last three seconds within 3 cm.
// The look-back starts at the current step and ends at the first step that
// fails, so a moving rock costs a few tests per step.
#include "engine/rest_rule.h"

#include <cmath>

#include "engine/engine_context.h"
#include "engine/engine_fault.h"
#include "engine/impact_response.h"
#include "model/run_state.h"

namespace cragwend {

namespace {

struct RestSpan {
  double time, distance;  // s, m
  bool energyBound;       // every step at or below the rolling cut-off energy
};

constexpr RestSpan kStill{1.0, 0.01, true};
constexpr RestSpan kInPlace{3.0, 0.03, false};

bool restsOver(const EngineContext& ctx, const RestSpan& span) {
  const RunState& r = ctx.run;
  const CurrentRock& c = r.cur;
  const double dt = r.settings.dt;
  // The steps spanning the time; the small allowance takes 1 / 0.01f,
  // 100.0000022, as the 100 steps it is meant to be.
  const double steps = std::ceil(span.time / dt * (1 - 1e-6));
  const int s = c.step;
  if (!(steps <= s)) return false;
  const RunSettings& st = r.settings;
  const float cut = span.energyBound ? cutoffenergy(ctx, st.vncutroll, st.vtcutroll, st.wcutroll) : 0.0f;
  const double x = at(c.xstep, s), y = at(c.ystep, s);
  for (int i = s; i >= s - static_cast<int>(steps); --i) {
    if (span.energyBound && kineticEnergy(ctx, i) > cut) return false;
    const double dx = at(c.xstep, i) - x, dy = at(c.ystep, i) - y;
    if (dx * dx + dy * dy > span.distance * span.distance) return false;
  }
  return true;
}

}  // namespace

bool restsInContact(const EngineContext& ctx) {
  if (!(ctx.run.settings.dt > 0)) return false;
  return restsOver(ctx, kStill) || restsOver(ctx, kInPlace);
}

}  // namespace cragwend
