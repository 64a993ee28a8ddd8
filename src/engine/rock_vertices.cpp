// SPDX-License-Identifier: GPL-3.0-or-later
// Shared per-vertex working state of the motion modes; see rock_vertices.h.
#include "engine/rock_vertices.h"

#include <cmath>

#include "base/random.h"
#include "engine/engine_context.h"
#include "engine/engine_fault.h"
#include "engine/polar_offset.h"
#include "model/run_state.h"

namespace cragwend {

// Tests only the two ends of each index range the loops run over.
void checkEngineArrays(const RunState& r) {
  checkVertexArrays(r);
  const int n = r.rock.nrockpoints;
  const CurrentRock& c = r.cur;
  for (const auto* a : {&c.xrockrotprev, &c.yrockrotprev})
    if (!a->has(1) || !a->has(n)) indexFault();
  const SlopeState& s = r.slope;
  const int ns = s.nsegments;
  if (ns < 0) indexFault();
  if (ns == 0) return;
  // Points outnumber segments by one: 3 segments need points 1 to 4.
  if (!s.xslope.has(1) || !s.xslope.has(ns + 1) || !s.yslope.has(1) || !s.yslope.has(ns + 1)) indexFault();
  for (const auto* a : {&s.segatn, &s.segangle, &s.seglength, &s.enslope, &s.etslope, &s.endev, &s.etdev,
                        &s.rollres, &s.rollresdev, &s.friction, &s.frictiondev, &s.ledgedev})
    if (!a->has(1) || !a->has(ns)) indexFault();
}

Point checkedSlopePoint(const SlopeState& s, int i) { return {at(s.xslope, i), at(s.yslope, i)}; }

// Tests j against the polygon's own count, as array entries beyond nrockpoints are not vertices of
// this rock.
Point checkedVertex(const CurrentRock& c, const RockBody& rb, int j) {
  if (j < 1 || j > rb.nrockpoints) indexFault();
  return {at(c.xvertex, j), at(c.yvertex, j)};
}

void checkSegment(const SlopeState& s, int k) {
  if (k < 1 || k > s.nsegments) indexFault();
}

// Each sum is taken in double and rounded once. A fault at vertex j leaves the vertices before it
// already moved.
void translateVertices(CurrentRock& c, int n, float dx, float dy) {
  for (int j = 1; j <= n; ++j) {
    c.xvertexprev(j) = c.xvertex(j);
    c.yvertexprev(j) = c.yvertex(j);
    c.xvertex(j) = singleOrFault(static_cast<double>(c.xvertexprev(j)) + dx);
    c.yvertex(j) = singleOrFault(static_cast<double>(c.yvertexprev(j)) + dy);
  }
}

// The caller must have set vertexangle(j) first. On a fault the old offset stays, as the test
// comes before both writes.
void setOffsetFromAngle(RockBody& rb, int j) {
  const PolarOffset o = polarOffset(rb.vertexradius(j), rb.vertexangle(j));
  if (!o.ok) arithmeticFault();  // as the first of the two would have been
  rb.xrockrot(j) = o.x;
  rb.yrockrot(j) = o.y;
}

// The last entry repeats the first, so the lines close without an extra one: a square has 5
// entries and gets 4 lines. A single entry draws nothing.
void drawOutline(EngineContext& ctx, Rgb colour) {
  const CurrentRock& c = ctx.run.cur;
  for (int j = 1; j <= ctx.run.rock.nrockpoints - 1; ++j)
    ctx.sink.line(c.xvertex(j), c.yvertex(j), c.xvertex(j + 1), c.yvertex(j + 1), colour);
}

}  // namespace cragwend
