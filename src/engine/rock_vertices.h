// SPDX-License-Identifier: GPL-3.0-or-later
// The rock's per-vertex working state as the three motion modes share it:
// the array checks made once per call, world positions as points, the
// translation of the polygon, and its outline on the run plot.
#pragma once

#include "base/colours.h"
#include "engine/engine_fault.h"
#include "engine/geometry.h"
#include "model/run_state.h"

namespace cragwend {

struct EngineContext;

// A disc or a sphere: several rules of the engine treat round rocks apart.
inline bool isRound(int rocktype) { return rocktype == 1 || rocktype == 3; }

// Index fault unless the polygon (1..nrockpoints, at most 30 entries), the
// vertex arrays and the slope and segment arrays (1..nsegments, points to
// nsegments + 1) have the bounds the engine's loops run over. Once it has
// passed, those loops index the arrays without further checks.
void checkEngineArrays(const RunState& r);
// The part of checkEngineArrays that contact detection needs: the polygon
// and the vertex arrays, now and at the step before.
inline void checkVertexArrays(const RunState& r) {
  const int n = r.rock.nrockpoints;
  const CurrentRock& c = r.cur;
  if (n < 1 || n > kPolygonCapacity || !c.xvertex.has(1) || !c.xvertex.has(n) || !c.yvertex.has(1) ||
      !c.yvertex.has(n) || !c.xvertexprev.has(1) || !c.xvertexprev.has(n) || !c.yvertexprev.has(1) ||
      !c.yvertexprev.has(n))
    indexFault();
}

inline Point vertexAt(const CurrentRock& c, int j) { return {c.xvertex(j), c.yvertex(j)}; }
inline Point vertexPrevAt(const CurrentRock& c, int j) { return {c.xvertexprev(j), c.yvertexprev(j)}; }
inline Point slopePoint(const SlopeState& s, int i) { return {s.xslope(i), s.yslope(i)}; }

// Slope point i and rock vertex j with their indices checked.
Point checkedSlopePoint(const SlopeState& s, int i);
Point checkedVertex(const CurrentRock& c, const RockBody& rb, int j);
// Index fault unless k is a segment 1..nsegments.
void checkSegment(const SlopeState& s, int k);

// Every vertex: previous position = current, then current + (dx, dy) (m).
void translateVertices(CurrentRock& c, int nrockpoints, float dx, float dy);

// Offset of vertex j from the centre at its current polar angle:
// vertexradius(j) (cos, sin)(vertexangle(j)).
void setOffsetFromAngle(RockBody& rb, int j);

// Lines from vertex j to vertex j + 1, j = 1..nrockpoints - 1, on the run plot.
void drawOutline(EngineContext& ctx, Rgb colour);

}  // namespace cragwend
