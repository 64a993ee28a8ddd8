// SPDX-License-Identifier: GPL-3.0-or-later
// Contact detection.
//
// The vertex scan asks, for every pair (rock vertex j, slope segment k) in
// that order, whether the vertex's path P -> Q during the step went from on
// or above the segment's line to on or below it, coming closer to it, with
// the segment's two ends on either side of the path:
//   orient(S_k, S_k+1, P) >= -band, orient(S_k, S_k+1, Q) <= 0,
//   orient(S_k, S_k+1, Q) < orient(S_k, S_k+1, P),
//   orient(P, Q, S_k) <= 0,     orient(P, Q, S_k+1) >= 0.
// A vertex resting on a line, or moving along it, makes no new contact:
// the rock already touches there, and meeting it again at every step would
// stop the rock where it lies. A vertex may start a hair below the line
// (the band is kSurfaceBand times the segment's length: rounding leaves
// resting vertices there) and still cross it. The depth of a crossing is the distance of
// Q below the line, d = -orient(S_k, S_k+1, Q) / seglength(k) (m). The scan
// always runs to its end (a path must also come within 2 mm of the
// segment's box: along a line, rounding alone would decide); the strictly deepest crossing names
// contactvertex and contactseg, so among equal depths the first in
// vertex-then-segment order wins (a pass that starts with maxdepth reset
// names its first crossing, even at depth 0). The contacts the rock
// already holds are left out (the mask). A segment of zero length (two
// equal consecutive points) has no line to cross and is skipped: the
// segments on either side of it meet the vertex instead.
//
// Only when no vertex crossed does the corner scan look for a convex slope
// corner lying inside a rock edge (by more than kCornerDepth: not on it) at
// the current position. The first point's neighbour before it is the last
// segment's start on a closed profile (last point sharing x or y with the
// first); on an open profile both ends are corners with the face straight
// down from them, where the ground ends.
// The six tests are half-planes of the two lines through the corner; they
// locate a corner only where those lines differ. A corner with a neighbour
// on top of it, or with both neighbours in one place (the first point of a
// three-point profile whose ends share a height), has no such wedge and
// would meet any rock edge across one infinite line, so it is not a corner.
//
// Two passes give the same results. The plain pass tests every pair. The
// pruned pass skips only pairs that cannot pass:
// - a segment whose box lies more than 2 mm apart from the box the
//   rock's vertices swept during the step: a path and a segment that do not
//   meet fail one of the four tests, or, all on one line, the test of
//   coming closer (orient is exact, or within a few units of its last
//   place, for single-precision coordinates of a slope's size);
// - a segment whose line has that whole box strictly on one side: every
//   vertex stays on that side, so none can go from on or above the line to
//   on or below it;
// - a corner with the rock's box strictly on one side of its incoming or
//   its outgoing line: no edge can then have one end on each side of it.
// Whether a box lies strictly on one side of a line is read at two of its
// corners: orient is affine, so the lowest and the highest of its values
// over the box lie at the corners that the line's direction picks.
// The strict sides are taken with a margin of 1e-6 m plus many times the
// rounding error of orient at the coordinates involved, so that a pruned
// pair's own tests would have failed as well; beyond 1e6 m the pruned pass
// hands over to the plain one. Pairs are visited in the same order in both
// passes, so the same crossing and the same corner win.
//
// The pruned pass reads the slope from its detection copy, made with the
// segment geometry when a rock starts (segments of non-zero length with
// their boxes, the corners with their neighbours, the fixed parts of orient
// and of the margins, the largest co-ordinate), and the rock from plain
// arrays whose bounds it checks once per pass. Once the range test has put
// every co-ordinate within 1e6 m, no orient can leave the single range, so
// the pass evaluates orient without the overflow check, to the same bits.
#include "engine/contact_detection.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "base/random.h"
#include "engine/engine_context.h"
#include "engine/engine_fault.h"
#include "engine/geometry.h"
#include "engine/lanes.h"
#include "engine/rock_vertices.h"
#include "model/run_state.h"

namespace cragwend {

namespace {

bool samePoint(Point a, Point b) { return a.x == b.x && a.y == b.y; }

// Whether the mask leaves out the crossing of segment k by vertex j.
bool maskedCrossing(const DetectionMask& m, int j, int k) {
  return (k == m.seg || k == m.seg2) && j >= 0 && j < 32 && ((m.vertices >> j) & 1u) != 0;
}

bool maskedCorner(const DetectionMask& m, int j) { return j == m.corners[0] || j == m.corners[1]; }

// A crossing of segment k (of length seglength, m) by vertex j whose new
// position lies -2 a2 / seglength below the segment's line.
void recordCrossing(RunState& r, int j, int k, float a2, float seglength) {
  CurrentRock& c = r.cur;
  ContactState& cs = r.contact;
  cs.contactfound = 1;
  cs.vertexcontact = 1;
  at(c.contactstep, c.step) = 1;
  const float depth = crossingDepth(a2, seglength);
  if (depth > cs.maxdepth) {
    cs.maxdepth = depth;
    cs.contactvertex = static_cast<int16>(j);
    cs.contactseg = static_cast<int16>(k);
  }
}

// Vertex scan over the given segments (in increasing order) for every vertex.
template <class Segments>
bool vertexScan(RunState& r, const Segments& segments) {
  const SlopeState& s = r.slope;
  const CurrentRock& c = r.cur;
  bool found = false;
  for (int j = 1; j <= r.rock.nrockpoints; ++j) {
    const Point prev = vertexPrevAt(c, j), now = vertexAt(c, j);
    for (int k : segments) {
      if (s.seglength(k) == 0 || maskedCrossing(r.contact.mask, j, k)) continue;
      const Point a = slopePoint(s, k), b = slopePoint(s, k + 1);
      const float a1 = 0.5f * orient(a, b, prev);
      if (!startsAbove(a1, s.seglength(k))) continue;
      float a2 = 0;
      if (!crossesSegment(a, b, prev, now, a1, a2)) continue;
      found = true;
      recordCrossing(r, j, k, a2, s.seglength(k));
    }
  }
  return found;
}

// Slope corner S (with neighbours A before and B after) inside the edge
// R1 -> R2 of the rock, tests 2 to 6 in their order (the convexity of the
// corner, test 1, is the caller's).
bool cornerInsideEdge(Point a, Point s, Point b, Point r1, Point r2) {
  return deepInside(orient(r1, r2, s), r1, r2)  // S inside the edge
         && orient(a, s, r1) >= 0   // R1 on or above the incoming line
         && orient(a, s, r2) <= 0   // R2 on or below it
         && orient(s, b, r1) <= 0   // R1 on or below the outgoing line
         && orient(s, b, r2) >= 0;  // R2 on or above it
}

struct Corner {
  Point before, at, after;
};

// The corner at slope point j, or false when point j is no corner: the
// last point, the first of a profile that is not closed, a degenerate
// corner, or a concave one (the profile turning upward).
bool cornerAt(const SlopeState& s, int j, Corner& c) {
  const int ns = s.nsegments;
  const bool closed = s.xslope(ns + 1) == s.xslope(1) || s.yslope(ns + 1) == s.yslope(1);
  const Point at = slopePoint(s, j);
  // The ends of an open profile are the tops of the faces the ground ends
  // in: straight down from them.
  const Point down{at.x, at.y - 1.0f};
  if (j == ns + 1) {
    if (closed) return false;
    c = {slopePoint(s, ns), at, down};
  } else if (j == 1) {
    c = {closed ? slopePoint(s, ns) : down, at, slopePoint(s, 2)};
  } else {
    c = {slopePoint(s, j - 1), at, slopePoint(s, j + 1)};
  }
  if (samePoint(c.before, c.at) || samePoint(c.at, c.after) || samePoint(c.before, c.after)) return false;
  return orient(c.before, c.at, c.after) <= 0;  // convex, or straight
}

// 1e-6 m times the length of a -> b (m^2): the part of a line's side
// margin that the line alone decides.
double lengthMargin(Point a, Point b) {
  return 1e-6 * std::hypot(static_cast<double>(b.x) - a.x, static_cast<double>(b.y) - a.y);
}

// Corner scan over the given slope points (in increasing order).
template <class Points>
bool cornerScan(RunState& r, bool lastcorner, const Points& points) {
  const SlopeState& s = r.slope;
  CurrentRock& c = r.cur;
  ContactState& cs = r.contact;
  bool found = false;
  for (int j : points) {
    Corner corner;
    if (maskedCorner(cs.mask, j) || !cornerAt(s, j, corner)) continue;
    for (int k = 1; k <= r.rock.nrockpoints - 1; ++k) {
      if (!cornerInsideEdge(corner.before, corner.at, corner.after, vertexAt(c, k), vertexAt(c, k + 1))) continue;
      found = true;
      cs.cornercontact = 1;
      cs.contactcorner = static_cast<int16>(j);
      cs.contactedge = static_cast<int16>(k);
      cs.contactfound = 1;
      at(c.contactstep, c.step) = 1;
      if (!lastcorner) return true;
    }
  }
  return found;
}

// 1, 2, .., n as a range for the scans.
struct AllOf {
  int n;
  struct It {
    int i;
    int operator*() const { return i; }
    It& operator++() { ++i; return *this; }
    bool operator!=(const It& o) const { return i != o.i; }
  };
  It begin() const { return {1}; }
  It end() const { return {n + 1}; }
};

ContactKind plainPass(RunState& r, bool lastcorner) {
  checkEngineArrays(r);
  if (vertexScan(r, AllOf{r.slope.nsegments})) return ContactKind::Vertex;
  if (r.slope.nsegments < 1) return ContactKind::None;
  return cornerScan(r, lastcorner, AllOf{r.slope.nsegments + 1}) ? ContactKind::Corner : ContactKind::None;
}

// ---- The pruned pass, on the slope's detection copy ----

struct Box {
  float xmin, xmax, ymin, ymax;
};

// Margin of the strict-side test of a line in orient's units (m^2): 1e-6 m
// of distance (the line's fixed part, made with the slope), plus far more
// than orient's rounding error, which stays below 6 * 2^-52 * m^2 for
// co-ordinates up to m in size.
double rangeMargin(float m) { return 1e-12 * m * m; }

// Whether the whole box lies strictly on one side of the line. orient(a,
// b, P) = cross + xP fx + yP fy is affine in P, so over the box it is
// lowest and highest at the two opposite corners that the signs of the
// factors pick; a value computed there is within the margin's rounding
// allowance of the true one, however it is rounded.
bool boxOnOneSide(const DetectionLine& l, const Box& box, double margin, double below = 0) {
  const bool xRises = l.fx > 0, yRises = l.fy > 0;  // orient grows with xP, with yP
  const double xlow = xRises ? box.xmin : box.xmax, ylow = yRises ? box.ymin : box.ymax;
  const double xhigh = xRises ? box.xmax : box.xmin, yhigh = yRises ? box.ymax : box.ymin;
  return l.cross + xlow * l.fx + ylow * l.fy > margin || l.cross + xhigh * l.fx + yhigh * l.fy < -margin - below;
}

DetectionLine detectionLine(Point a, Point b) {
  return {orientCross(a, b), static_cast<double>(a.y) - b.y, static_cast<double>(b.x) - a.x};
}

constexpr float kPlainBeyond = 1e6f;  // m: co-ordinates past this use the plain pass
constexpr float kApart = kNearSegment;  // m: boxes farther apart than this cannot meet

bool boxesApart(const Box& a, const Box& b) {
  return a.xmax < b.xmin - kApart || b.xmax < a.xmin - kApart || a.ymax < b.ymin - kApart || b.ymax < a.ymin - kApart;
}

constexpr size_t kMostCandidates = 64;  // more than a slope of 50 points has segments or corners

// Entries of the slope's detection copy, in increasing order. Only the
// first count entries are ever read, so the rest is left as it comes.
template <class T>
struct Candidates {
  std::array<const T*, kMostCandidates> item;
  int count = 0;
  void add(const T* t) { item[static_cast<size_t>(count++)] = t; }
  const T* const* begin() const { return item.data(); }
  const T* const* end() const { return item.data() + count; }
};

// The rock's vertices now and before the step as plain arrays (0-based),
// with the boxes of the current positions and of both.
struct RockNow {
  int n;
  const float *xv, *yv, *xp, *yp;
  Box now, swept;
  bool numbers;  // no co-ordinate is not a number
};

// The boxes of the vertices now and before the step, four vertices at a
// time (the order of a minimum does not matter where no value is a NaN;
// the last four may overlap the ones before), and whether some
// co-ordinate is a NaN (then the boxes mean nothing).
RockNow rockNow(const CurrentRock& c, int n) {
  RockNow k{n, &c.xvertex(1), &c.yvertex(1), &c.xvertexprev(1), &c.yvertexprev(1), {}, {}, true};
  if (n < 4) {
    Box now{k.xv[0], k.xv[0], k.yv[0], k.yv[0]}, prev{k.xp[0], k.xp[0], k.yp[0], k.yp[0]};
    bool nan = false;
    for (int i = 0; i < n; ++i) {
      now.xmin = std::min(now.xmin, k.xv[i]), now.xmax = std::max(now.xmax, k.xv[i]);
      now.ymin = std::min(now.ymin, k.yv[i]), now.ymax = std::max(now.ymax, k.yv[i]);
      prev.xmin = std::min(prev.xmin, k.xp[i]), prev.xmax = std::max(prev.xmax, k.xp[i]);
      prev.ymin = std::min(prev.ymin, k.yp[i]), prev.ymax = std::max(prev.ymax, k.yp[i]);
      nan |= k.xv[i] != k.xv[i] || k.yv[i] != k.yv[i] || k.xp[i] != k.xp[i] || k.yp[i] != k.yp[i];
    }
    k.now = now;
    k.swept = {std::min(now.xmin, prev.xmin), std::max(now.xmax, prev.xmax), std::min(now.ymin, prev.ymin),
               std::max(now.ymax, prev.ymax)};
    k.numbers = !nan;
    return k;
  }
  Lanes4 xv = loadLanes4(k.xv), yv = loadLanes4(k.yv), xp = loadLanes4(k.xp), yp = loadLanes4(k.yp);
  Lanes4 xlo = xv, xhi = xv, ylo = yv, yhi = yv, pxlo = xp, pxhi = xp, pylo = yp, pyhi = yp;
  Mask4 nan = unordered(xv, yv) | unordered(xp, yp);
  for (int i = 4; i < n; i += 4) {
    const int at = i + 4 <= n ? i : n - 4;
    xv = loadLanes4(k.xv + at), yv = loadLanes4(k.yv + at), xp = loadLanes4(k.xp + at), yp = loadLanes4(k.yp + at);
    xlo = minLanes(xlo, xv), xhi = maxLanes(xhi, xv), ylo = minLanes(ylo, yv), yhi = maxLanes(yhi, yv);
    pxlo = minLanes(pxlo, xp), pxhi = maxLanes(pxhi, xp), pylo = minLanes(pylo, yp), pyhi = maxLanes(pyhi, yp);
    nan = nan | unordered(xv, yv) | unordered(xp, yp);
  }
  k.now = {lowestLane(xlo), highestLane(xhi), lowestLane(ylo), highestLane(yhi)};
  k.swept = {lowestLane(minLanes(xlo, pxlo)), highestLane(maxLanes(xhi, pxhi)), lowestLane(minLanes(ylo, pylo)),
             highestLane(maxLanes(yhi, pyhi))};
  k.numbers = !anyLane(nan);
  return k;
}

float largestMagnitude(const Box& b) {
  return std::max(std::max(std::fabs(b.xmin), std::fabs(b.xmax)), std::max(std::fabs(b.ymin), std::fabs(b.ymax)));
}

// Segments that some vertex path of this step might cross.
Candidates<DetectionSegment> candidateSegments(const DetectionSlope& d, const Box& swept, double extra) {
  Candidates<DetectionSegment> out;
  for (const DetectionSegment& g : d.segments) {
    if (boxesApart({g.xmin, g.xmax, g.ymin, g.ymax}, swept)) continue;
    // A box just below the line may still hold a vertex that starts within
    // the surface band and crosses.
    const double band = 2.0 * kSurfaceBand * g.seglength;
    if (boxOnOneSide(g.line, swept, g.margin + extra, band)) continue;
    out.add(&g);
  }
  return out;
}

// Corners that some edge of the rock, in its box, might hold.
Candidates<DetectionCorner> candidateCorners(const DetectionSlope& d, const Box& box, double extra) {
  Candidates<DetectionCorner> out;
  for (const DetectionCorner& c : d.corners) {
    if (boxOnOneSide(c.in, box, c.marginin + extra)) continue;
    if (boxOnOneSide(c.out, box, c.marginout + extra)) continue;
    out.add(&c);
  }
  return out;
}

// The vertex scan over the candidate segments, every co-ordinate in range.
bool prunedVertexScan(RunState& r, const RockNow& k, const Candidates<DetectionSegment>& segments) {
  bool found = false;
  const DetectionMask& mask = r.contact.mask;
  for (int i = 0; i < k.n; ++i) {
    const Point prev{k.xp[i], k.yp[i]}, now{k.xv[i], k.yv[i]};
    double path = 0;  // orientCross(prev, now), made once a pair needs it
    bool pathMade = false;
    for (const DetectionSegment* g : segments) {
      if (maskedCrossing(mask, i + 1, g->k)) continue;
      const Point a{g->xa, g->ya}, b{g->xb, g->yb};
      const float a1 = 0.5f * orientInRange(g->cross, a, b, prev);
      if (!startsAbove(a1, g->seglength)) continue;
      const float a2 = 0.5f * orientInRange(g->cross, a, b, now);
      if (!(a2 <= 0) || !(a2 < a1)) continue;
      if (!pathMade) path = orientCross(prev, now), pathMade = true;
      const float o1 = orientInRange(path, prev, now, a);
      if (!(o1 <= 0)) continue;
      const float o2 = orientInRange(path, prev, now, b);
      if (!(o2 >= 0) || !pathNearSegment(a, b, prev, now)) continue;
      found = true;
      recordCrossing(r, i + 1, g->k, a2, g->seglength);
    }
  }
  return found;
}

// The corner scan over the candidate corners, every co-ordinate in range.
bool prunedCornerScan(RunState& r, bool lastcorner, const RockNow& k, const Candidates<DetectionCorner>& corners) {
  ContactState& cs = r.contact;
  bool found = false;
  for (const DetectionCorner* c : corners) {
    if (maskedCorner(cs.mask, c->j)) continue;
    const Point a{c->xbefore, c->ybefore}, s{c->x, c->y}, b{c->xafter, c->yafter};
    for (int e = 0; e + 1 < k.n; ++e) {
      const Point r1{k.xv[e], k.yv[e]}, r2{k.xv[e + 1], k.yv[e + 1]};
      if (!(deepInside(orientInRange(orientCross(r1, r2), r1, r2, s), r1, r2)  // S inside the edge
            && orientInRange(c->crossin, a, s, r1) >= 0            // R1 on or above the incoming line
            && orientInRange(c->crossin, a, s, r2) <= 0            // R2 on or below it
            && orientInRange(c->crossout, s, b, r1) <= 0           // R1 on or below the outgoing line
            && orientInRange(c->crossout, s, b, r2) >= 0))         // R2 on or above it
        continue;
      found = true;
      cs.cornercontact = 1;
      cs.contactcorner = c->j;
      cs.contactedge = static_cast<int16>(e + 1);
      cs.contactfound = 1;
      at(r.cur.contactstep, r.cur.step) = 1;
      if (!lastcorner) return true;
    }
  }
  return found;
}

ContactKind prunedPass(RunState& r, bool lastcorner) {
  SlopeState& s = r.slope;
  if (s.detection.nsegments != s.nsegments) {
    checkEngineArrays(r);
    prepareDetectionSlope(s);
  }
  const DetectionSlope& d = s.detection;
  if (s.nsegments < 1 || d.segments.size() > kMostCandidates || d.corners.size() > kMostCandidates)
    return plainPass(r, lastcorner);
  checkVertexArrays(r);
  const RockNow k = rockNow(r.cur, r.rock.nrockpoints);
  const float m = std::max(largestMagnitude(k.swept), d.largest);
  if (!(m <= kPlainBeyond) || !k.numbers) return plainPass(r, lastcorner);
  // Every orient below is of co-ordinates within 1e6 m: none can overflow.
  const double extra = rangeMargin(m);
  const Candidates<DetectionSegment> segments = candidateSegments(d, k.swept, extra);
  if (segments.count > 0 && prunedVertexScan(r, k, segments)) return ContactKind::Vertex;
  const Candidates<DetectionCorner> corners = candidateCorners(d, k.now, extra);
  if (corners.count == 0) return ContactKind::None;
  return prunedCornerScan(r, lastcorner, k, corners) ? ContactKind::Corner : ContactKind::None;
}

}  // namespace

void prepareDetectionSlope(SlopeState& s) {
  DetectionSlope& d = s.detection;
  d.segments.clear();
  d.corners.clear();
  d.nsegments = s.nsegments;
  d.largest = 0;
  const int ns = s.nsegments;
  if (ns < 1) return;
  d.xmin = d.xmax = s.xslope(1);
  d.ymin = s.yslope(1);
  for (int i = 1; i <= ns + 1; ++i) {
    const float x = s.xslope(i), y = s.yslope(i);
    d.largest = x == x && y == y ? std::max({d.largest, std::fabs(x), std::fabs(y)}) : INFINITY;
    d.xmin = std::min(d.xmin, x), d.xmax = std::max(d.xmax, x), d.ymin = std::min(d.ymin, y);
  }
  for (int k = 1; k <= ns; ++k) {
    if (s.seglength(k) == 0) continue;
    const Point a = slopePoint(s, k), b = slopePoint(s, k + 1);
    d.segments.push_back({static_cast<int16>(k), a.x, a.y, b.x, b.y, std::min(a.x, b.x), std::max(a.x, b.x),
                          std::min(a.y, b.y), std::max(a.y, b.y), orientCross(a, b), lengthMargin(a, b),
                          s.seglength(k), detectionLine(a, b)});
  }
  for (int j = 1; j <= ns + 1; ++j) {
    Corner c;
    if (!cornerAt(s, j, c)) continue;
    d.corners.push_back({static_cast<int16>(j), c.before.x, c.before.y, c.at.x, c.at.y, c.after.x, c.after.y,
                         orientCross(c.before, c.at), orientCross(c.at, c.after), lengthMargin(c.before, c.at),
                         lengthMargin(c.at, c.after), detectionLine(c.before, c.at), detectionLine(c.at, c.after)});
  }
}

ContactKind detectcontact(EngineContext& ctx, bool resetdepth, bool lastcorner) {
  RunState& r = ctx.run;
  r.contact.contactfound = 0;
  // Below any depth: the pass's first crossing, of depth 0 too, names its vertex.
  if (resetdepth) r.contact.maxdepth = -1;
  return r.contact.plainDetection ? plainPass(r, lastcorner) : prunedPass(r, lastcorner);
}

}  // namespace cragwend
