// SPDX-License-Identifier: GPL-3.0-or-later
// Held contacts: whether an impact leaves the rock on the slope, and the
// contact it then holds (rolling, a pivot, or a side lying on a segment).
#pragma once

#include "engine/geometry.h"
#include "engine/impact_response.h"

namespace cragwend {

struct EngineContext;

// Below this speed (m/s) a point the impact leaves moving away from the
// slope does not leave it: it would rise less than a millimetre (0.1 m/s
// lifts it 0.5 mm), and resolving every such hop would cost steps without
// changing where the rock goes. The bouncing cut-off normal velocity
// raises it.
inline constexpr double kSettleSpeed = 0.1;

// After an impact at `contact` (cs.now holds the velocities after it): the
// mode the rock goes on in, 1 when it flies. A contact mode's held contact
// and detection mask are set, and the rock is put on the contact (its
// point's normal velocity removed, a round rock's rolling speed taken from
// its angular momentum about the contact point). settle: the rock stays on
// the slope whatever its points do (the cut-off energies, or a round rock
// bouncing in place).
int modeAfterImpact(EngineContext& ctx, const Contact& contact, const ImpactOutcome& impact, bool settle);

// The contact modes as entered from anywhere: rolling on segment k (a
// round rock), a pivot on rock vertex j on segment k, a pivot on slope
// point j with the rock edge e on it, a side (vertices back..front) lying
// on segment k. Each returns the mode (2 or 3).
int holdRolling(EngineContext& ctx, int k);
int holdVertexPivot(EngineContext& ctx, int k, int j);
int holdCornerPivot(EngineContext& ctx, int j, int e);
int holdFace(EngineContext& ctx, int k, int back, int front);

// The rock holds no contact (flight).
void releaseContact(ContactState& cs);

// The rock's vertex j for a motion, and for the current motion (m).
Point vertexNowOf(const RunState& r, int j, const RockMotion& m);
inline Point vertexNow(const RunState& r, int j) { return vertexNowOf(r, j, r.contact.now); }

}  // namespace cragwend
