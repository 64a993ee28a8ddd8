// SPDX-License-Identifier: GPL-3.0-or-later
// The rock at a pose: where its centre stands and how far its polygon has
// turned from the start orientation, and its vertices placed there.
#pragma once

#include "model/run_state.h"

namespace cragwend {

struct Pose {
  double x = 0, y = 0;  // centre, m
  double turn = 0;      // rad, turn of the polygon from its start orientation
};

inline Pose poseOf(const RockMotion& m) { return {m.x, m.y, m.turn}; }

// The turn brought into [0, 2 pi) (rad).
double wrappedTurn(double turn);

// Sets every vertex angle to vertexangle0 + turn and every offset from its
// polar form, unless they stand at that turn already. Checks the polygon's
// bounds (an index fault otherwise); an offset beyond the single range is
// an arithmetic fault.
void turnPolygon(RunState& r, double turn);

// Moves the vertices to the pose: the positions they had become the
// positions before the step, the new ones are the centre plus the offsets
// at the pose's turn.
void placeVertices(RunState& r, const Pose& p);

// The same without keeping the positions before: a rock placed where it
// stands (both positions the pose's).
void standVertices(RunState& r, const Pose& p);

// Largest distance of a vertex from the centre (m).
double rockReach(const RockBody& rb);

}  // namespace cragwend
