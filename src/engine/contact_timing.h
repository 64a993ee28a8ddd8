// SPDX-License-Identifier: GPL-3.0-or-later
// Contact timing: where, along the motion of one step, the rock first
// touches the slope.
#pragma once

#include "engine/contact_detection.h"
#include "engine/rock_pose.h"

namespace cragwend {

struct EngineContext;

// The rock's motion over a part of a step, from its state at fraction 0 to
// fraction 1 of the time h it covers.
struct StepPath {
  enum class Kind {
    Ballistic,   // free flight from `from`: the centre's parabola, a steady spin
    Linear,      // centre, turn and velocities in proportion from `from` to `to`
    AboutPoint,  // the centre turning about (px, py) by `swing`, the rest as Linear
  };
  Kind kind = Kind::Linear;
  bool turning = true;   // the polygon turns with the spin (false: a round rock's)
  double h = 0;          // s
  RockMotion from, to;   // to: Linear and AboutPoint only
  double px = 0, py = 0, swing = 0;  // AboutPoint: the point (m) and the centre's turn about it (rad)

  // The state at fraction f in [0, 1]: pose and velocities.
  RockMotion at(double f) const;
};

StepPath ballisticPath(const RockMotion& from, double h, bool turning);

// What a sweep found: the contact (None when the rock met nothing) and the
// fraction of the path the rock moved before it.
struct Sweep {
  ContactKind kind = ContactKind::None;
  double fraction = 1;
};

// Moves the rock along the path, its vertices standing at fraction 0 on
// entry. Without a contact the vertices end at fraction 1 (the positions
// before the step at 0). With one, the fraction at which it happens is
// found to kContactTolerance by bisection over the path, each part tested
// by a detection pass from the last fraction known to be free; the rock
// is left standing there, its vertices within kContactTolerance of the
// slope, and the contact record names what it touched. The search is the
// same for every shape and depends on nothing but the path, so every run of
// the same rock finds the same contact.
inline constexpr double kContactTolerance = 1e-4;  // m, largest vertex movement left unresolved
Sweep sweepPath(EngineContext& ctx, const StepPath& path);

}  // namespace cragwend
