// SPDX-License-Identifier: GPL-3.0-or-later
// The record of a rock's crossings of the nets, for the net statistics of
// the design outputs. The net capture calls it; it never changes the rock.
#pragma once

#include "model/net_events.h"

namespace cragwend {

struct EngineContext;

// Appends to the project's net log that the centre's path from `from` to
// where the rock is now (cs.now) crossed active net i with this outcome,
// with the height of the crossing along the net and the kinetic energy
// now, kJ. Called before the net changes the rock's velocities.
void logNetCrossing(EngineContext& ctx, int i, NetEvent::Outcome outcome, double xfrom, double yfrom);

// Distance from the base B along the net to where the line through P and Q
// crosses it, m: u |T - B| with u = d(B) / (d(B) - d(T)), d the doubled
// signed area against the line PQ, clamped to the net. When the path runs
// along the net, the projection of P onto the net.
double crossingHeight(double xb, double yb, double xt, double yt, double xp, double yp, double xq, double yq);

}  // namespace cragwend
