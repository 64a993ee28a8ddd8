// SPDX-License-Identifier: GPL-3.0-or-later
// The rock on one point of contact: turning about it while friction holds
// the contact point (a pivot), or sliding on it where friction cannot.
#pragma once

#include "model/run_state.h"

namespace cragwend {

// The contact of a held pivot for a motion: the point (m), the normal from
// the slope into the rock, and the velocity of the rock's material point
// there (m/s).
struct PivotPoint {
  double cx = 0, cy = 0;
  double nx = 0, ny = 1;
  double ux = 0, uy = 0;
  double un() const { return ux * nx + uy * ny; }
  double ut() const { return ux * ny - uy * nx; }  // along t = (ny, -nx)
};

// For a vertex pivot the contact point is the vertex, its normal the
// segment's; for a corner pivot the point is the slope corner, its normal
// that of the rock edge on it (from the corner towards a round rock's
// centre).
PivotPoint pivotPoint(const RunState& r, const HeldContact& h, const RockMotion& m);

// The contact force on the rock (N): normal and tangential (along t).
struct PivotForces {
  double n = 0, t = 0;
};

// The force that keeps the rock's material point at the contact still.
PivotForces holdingForces(const RockBody& rb, const PivotPoint& p, const RockMotion& m);

// One step of h (s) turning about the fixed point (px, py) of the held
// contact: the rock's weight turns it, and a moment of `resistance` (N m)
// brakes its turning (rolling resistance); 1/2 Ip w^2 + M 9.81 y is what it
// was at the start of the step less the work of that moment. turning: the
// polygon turns with the rock (false for a round rock, whose spin alone is
// carried).
RockMotion pivotStep(const RockBody& rb, const HeldContact& h, const RockMotion& m, double step, bool turning,
                     double resistance);

// One step of h (s) with the contact point sliding in the sense sigma
// (+1 along t, -1 against) under Coulomb friction mu of the normal force;
// the rock stays on the contact (its point on the segment's line, or the
// corner on its edge's line) and gains no energy. Leaves, with m as it
// was, when the contact would have to pull; Holds, with m as it was, where
// a slide starting from rest would not move the point the sliding way, or
// would take the rock up with energy it does not have (friction whose
// lever drives the point into the slope: the point holds instead).
enum class SlideOutcome { Slid, Leaves, Holds };
SlideOutcome slideOnPoint(const RunState& r, const HeldContact& h, RockMotion& m, double step, double sigma);

// The normal force of a sliding contact for motion m (N); negative where
// the contact would have to pull.
double slidingNormalForce(const RunState& r, const HeldContact& h, const RockMotion& m, double sigma);

// The normal velocity of the contact point removed (and, with `hold`, its
// tangential velocity too) by an impulse at the point; the kinetic energy
// does not grow.
void settleOnPoint(const RockBody& rb, const PivotPoint& p, RockMotion& m, bool hold);

}  // namespace cragwend
