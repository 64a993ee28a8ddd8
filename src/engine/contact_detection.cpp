// Contact detection and undostep.
//
// The vertex scan asks, for every pair (rock vertex j, slope segment k) in
// that order, whether the vertex's path P -> Q during the step went from on
// or above the segment's line to on or below it, with the segment's two
// ends on either side of the path (every test includes equality):
//   orient(S_k, S_k+1, P) >= 0, orient(S_k, S_k+1, Q) <= 0,
//   orient(P, Q, S_k) <= 0,     orient(P, Q, S_k+1) >= 0.
// The depth of a crossing is the distance of Q below the line,
// d = -orient(S_k, S_k+1, Q) / seglength(k) (m). The scan always runs to its
// end; the strictly deepest crossing names contactvertex and contactseg, so
// among equal depths the first in vertex-then-segment order wins and a
// crossing of depth 0 reports a contact without naming one. A segment of
// zero length (two equal consecutive points) has no line to cross and is
// skipped: the segments on either side of it meet the vertex instead.
//
// Only when no vertex crossed does the corner scan look for a convex slope
// corner lying inside a rock edge at the current position; it needs both
// neighbours of the corner, so the last slope point is never one and the
// first only on a closed profile (last point sharing x or y with the first).
// The six tests are half-planes of the two lines through the corner; they
// locate a corner only where those lines differ. A corner with a neighbour
// on top of it, or with both neighbours in one place (the first point of a
// three-point profile whose ends share a height), has no such wedge and
// would meet any rock edge across one infinite line, so it is not a corner.
#include "engine/contact_detection.h"

#include "engine/engine_fault.h"
#include "engine/geometry.h"
#include "engine/rock_vertices.h"
#include "model/project.h"

namespace cragwend {

namespace {

bool vertexScan(RunState& r) {
  const SlopeState& s = r.slope;
  CurrentRock& c = r.cur;
  ContactState& cs = r.contact;
  bool found = false;
  for (int j = 1; j <= r.rock.nrockpoints; ++j) {
    const Point prev = vertexPrevAt(c, j), now = vertexAt(c, j);
    for (int k = 1; k <= s.nsegments; ++k) {
      if (s.seglength(k) == 0) continue;
      const Point a = slopePoint(s, k), b = slopePoint(s, k + 1);
      const float a1 = 0.5f * orient(a, b, prev);
      if (!(a1 >= 0)) continue;
      const float a2 = 0.5f * orient(a, b, now);
      if (!(a2 <= 0) || !(orient(prev, now, a) <= 0) || !(orient(prev, now, b) >= 0)) continue;
      found = true;
      cs.contactfound = 1;
      cs.vertexcontact = 1;
      at(c.contactstep, c.step) = 1;
      const float depth = single(-2.0 * a2 / s.seglength(k));
      if (depth > cs.maxdepth) {
        cs.maxdepth = depth;
        cs.contactvertex = static_cast<int16>(j);
        cs.contactseg = static_cast<int16>(k);
      }
    }
  }
  return found;
}

bool samePoint(Point a, Point b) { return a.x == b.x && a.y == b.y; }

// Slope corner S (with neighbours A before and B after) inside the edge
// R1 -> R2 of the rock, the tests in their order.
bool cornerInsideEdge(Point a, Point s, Point b, Point r1, Point r2) {
  return orient(a, s, b) <= 0      // convex (or straight) corner
         && orient(r1, r2, s) >= 0  // S on the inner side of the edge
         && orient(a, s, r1) >= 0   // R1 on or above the incoming line
         && orient(a, s, r2) <= 0   // R2 on or below it
         && orient(s, b, r1) <= 0   // R1 on or below the outgoing line
         && orient(s, b, r2) >= 0;  // R2 on or above it
}

bool cornerScan(RunState& r, bool lastcorner) {
  const SlopeState& s = r.slope;
  CurrentRock& c = r.cur;
  ContactState& cs = r.contact;
  const int ns = s.nsegments;
  if (ns < 1) return false;
  const bool closedProfile = s.xslope(ns + 1) == s.xslope(1) || s.yslope(ns + 1) == s.yslope(1);
  bool found = false;
  for (int j = 1; j <= ns; ++j) {
    if (j == 1 && !closedProfile) continue;
    const Point before = slopePoint(s, j == 1 ? ns : j - 1), corner = slopePoint(s, j),
                after = slopePoint(s, j + 1);
    if (samePoint(before, corner) || samePoint(corner, after) || samePoint(before, after)) continue;
    for (int k = 1; k <= r.rock.nrockpoints - 1; ++k) {
      if (!cornerInsideEdge(before, corner, after, vertexAt(c, k), vertexAt(c, k + 1))) continue;
      found = true;
      cs.cornercontact = 1;
      cs.contactcorner = static_cast<int16>(j);
      cs.contactfound = 1;
      at(c.contactstep, c.step) = 1;
      if (!lastcorner) return true;
    }
  }
  return found;
}

}  // namespace

ContactKind detectcontact(Project& p, bool resetdepth, bool lastcorner) {
  RunState& r = p.run;
  r.contact.contactfound = 0;
  if (resetdepth) r.contact.maxdepth = 0;
  checkEngineArrays(r);
  if (vertexScan(r)) return ContactKind::Vertex;
  return cornerScan(r, lastcorner) ? ContactKind::Corner : ContactKind::None;
}

void undostep(Project& p, bool angleForRound) {
  RunState& r = p.run;
  CurrentRock& c = r.cur;
  RockBody& rb = r.rock;
  checkEngineArrays(r);
  const int s = c.step;
  at(c.xstep, s) = at(c.xstep, s - 1);
  at(c.ystep, s) = at(c.ystep, s - 1);
  at(c.vystep, s) = at(c.vystep, s - 1);
  at(c.vxstep, s) = at(c.vxstep, s - 1);
  at(c.wstep, s) = at(c.wstep, s - 1);
  const bool turnBack = angleForRound || !isRound(rb.rocktype);
  const double turn = static_cast<double>(c.wstep(s)) * r.settings.dt;
  for (int j = 1; j <= rb.nrockpoints; ++j) {
    c.xvertex(j) = c.xvertexprev(j);
    c.yvertex(j) = c.yvertexprev(j);
    rb.xrockrot(j) = c.xrockrotprev(j);
    rb.yrockrot(j) = c.yrockrotprev(j);
    if (turnBack) rb.vertexangle(j) = single(rb.vertexangle(j) - turn);
  }
}

}  // namespace cragwend
