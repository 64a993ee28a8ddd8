// SPDX-License-Identifier: GPL-3.0-or-later
// Impact response: what a contact with the slope does to the rock's
// velocities and spin, the cut-off energies that stop a slow rock, and the
// bounce record of round rocks.
#pragma once

#include "engine/contact_detection.h"
#include "model/run_state.h"

namespace cragwend {

struct EngineContext;
class UniformRandom;

// The sign of a perturbation "+/- r dev" from its first draw r: plus when
// 10 r, rounded to single precision, is greater than 5.
bool perturbationSign(float r);
// +/- r dev with two draws, the first for the sign and the second for r.
double perturbation(UniformRandom& rng, double dev);

// A contact of the rock with the slope at the rock's current pose.
struct Contact {
  ContactKind kind = ContactKind::None;
  int seg = 0, vertex = 0;   // vertex contact: the segment and the rock vertex
  int corner = 0, edge = 0;  // corner contact: the slope point and the rock edge (edge -> edge + 1) it lies on
  int back = 0, front = 0;   // vertex contact of an angular rock's side lying on seg: its end vertices, else 0
  bool face() const { return back != 0 && back != front; }
};

// The contact the last detection pass recorded, at the rock's current
// pose: for a vertex contact of an angular rock, the side it lies on when
// other vertices stand within kFaceTolerance of the same segment's line.
Contact recordedContact(const RunState& r, ContactKind kind);

// One point at which the slope pushes on the rock at an impact.
struct ContactPoint {
  double x = 0, y = 0;    // m
  double nx = 0, ny = 1;  // unit normal, from the slope into the rock
  double en = 0, et = 0;  // normal and tangential restitution of the contact point's velocity, 0..1
  double mu = 0;          // Coulomb friction coefficient
};

// What the impact left at each of its points.
struct ImpactOutcome {
  int count = 0;
  ContactPoint point[2];
  double un[2] = {0, 0};  // normal velocity of the point after the impact, m/s (positive: leaving)
  double ln = 0;          // the centre's distance from the first point along its normal; a round rock's radius a
};

// The impact of the rock, moving as cs.now says, at the contact: draws the
// coefficients (and the ledge tilt at a vertex contact), forms the contact
// points (a vertex, the ends of a side that meet the slope together, a
// round rock's point beneath its centre along the normal, or a slope
// corner on a rock edge) and changes cs.now's velocities and spin:
// - each point's normal velocity, when approaching, is reversed and scaled
//   by en; a point that does not approach is only kept from approaching;
// - each point's tangential velocity is scaled by et, with a tangential
//   impulse of at most mu times the normal one (where et asks for more the
//   point slips);
// - the kinetic energy after is at most the energy before.
ImpactOutcome impactresponse(EngineContext& ctx, int mode, const Contact& contact);

// The impulses alone, for given points: changes m's velocities and spin.
ImpactOutcome collide(RockMotion& m, const RockBody& rb, const ContactPoint* points, int count);

// 1/2 M vn^2 + 1/2 M vt^2 + 1/2 I w^2 (J): the energy below which a rock of
// the given cut-off velocities counts as stopped.
float cutoffenergy(const EngineContext& ctx, float vn, float vt, float w);

// Kinetic energy of the rock at step index s, 1/2 M (vy^2 + vx^2) + 1/2 I w^2 (J).
float kineticEnergy(const EngineContext& ctx, int s);
// The same of a motion (J), in double.
double kineticEnergyOf(const RockBody& rb, const RockMotion& m);
// Kinetic and potential energy, 1/2 M v^2 + 1/2 I w^2 + M 9.81 y (J).
double totalEnergyOf(const RockBody& rb, const RockMotion& m);

// Scales the velocities and spin of `after` down so that its total energy
// is at most `limit` (J); nothing when it is already.
void holdEnergy(const RockBody& rb, RockMotion& after, double limit);

// The segment whose friction a corner contact at slope point j takes: the
// one arriving at it (at the first point of an open profile, the one
// leaving it).
int cornerSegment(const SlopeState& s, int j);

// Moves the rock by (dx, dy) (m), as far as its kinetic energy pays for
// the rise: a move that lifts it takes the potential energy it gains from
// its motion, and goes only part of the way where the motion cannot pay.
void moveWithinEnergy(const RockBody& rb, RockMotion& m, double dx, double dy);

// Counts an impact of a round rock and records its centre position.
void recordbounce(EngineContext& ctx);

}  // namespace cragwend
