// SPDX-License-Identifier: GPL-3.0-or-later
// The rest rule.
//
// A rock can rock on a vertex, or hop and creep within millimetres, for as
// long as the step arrays last without any of the modes' own stop rules
// applying: a pivot, for one, has no stopping test at all. Such a rock
// would end "abandoned" at the step limit while it lies still. Judged from
// the recorded steps alone: the steps of the last second, dt apart, all
// within 1 cm of the current centre and all at or below the rolling
// cut-off energy, 1/2 M (vncutroll^2 + vtcutroll^2) + 1/2 I wcutroll^2 (J).
// The look-back starts at the current step and ends at the first step that
// fails, so a moving rock costs one energy test per step.
#include "engine/rest_rule.h"

#include <cmath>

#include "engine/engine_context.h"
#include "engine/engine_fault.h"
#include "engine/impact_response.h"
#include "model/run_state.h"

namespace cragwend {

namespace {

constexpr double kRestDistance = 0.01;  // m
constexpr double kRestTime = 1.0;       // s

}  // namespace

bool restsInContact(const EngineContext& ctx) {
  const RunState& r = ctx.run;
  const CurrentRock& c = r.cur;
  const double dt = r.settings.dt;
  if (!(dt > 0)) return false;
  // The steps spanning one second; the small allowance takes 1 / 0.01f,
  // 100.0000022, as the 100 steps it is meant to be.
  const double span = std::ceil(kRestTime / dt * (1 - 1e-6));
  const int s = c.step;
  if (!(span <= s)) return false;
  const RunSettings& st = r.settings;
  const float cut = cutoffenergy(ctx, st.vncutroll, st.vtcutroll, st.wcutroll);
  const double x = at(c.xstep, s), y = at(c.ystep, s);
  for (int i = s; i >= s - static_cast<int>(span); --i) {
    if (kineticEnergy(ctx, i) > cut) return false;
    const double dx = at(c.xstep, i) - x, dy = at(c.ystep, i) - y;
    if (dx * dx + dy * dy > kRestDistance * kRestDistance) return false;
  }
  return true;
}

}  // namespace cragwend
