// SPDX-License-Identifier: GPL-3.0-or-later
// Contact timing.
//
// A contact found at the end of a step has happened somewhere within it,
// after the rock has already moved into the slope. Resolving it at the end
// (or taking the step back to its start) moves the impact by up to a step:
// the bounce is computed at the wrong place, with the polygon turned the
// wrong amount, and the answer drifts with the time step. The sweep finds
// the moment of first contact instead, to a distance of kContactTolerance,
// whatever the time step. The pass over the whole step names a contact;
// its height along the path (a vertex above its segment's line, a corner
// outside a rock edge) is followed to where it vanishes by the regula
// falsi, a handful of cheap evaluations; a pass from the start of the step
// to there makes sure nothing else came first (if something did, it is
// followed instead), and a pass over the last small part confirms the
// contact. Where that fails (a contact the whole step's chord saw but the
// rock never reached), the part known to hold the contact is halved,
// each first half tested by a pass from the last free pose, until no
// vertex moves more than the tolerance across it; a contact that no part
// holds is no contact, and the rock goes on to the end of the path.
#include "engine/contact_timing.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/engine_context.h"
#include "engine/engine_fault.h"
#include "engine/geometry.h"
#include "engine/polar_offset.h"
#include "engine/rock_vertices.h"
#include "model/run_state.h"

namespace cragwend {

namespace {

constexpr int kMostHalvings = 40;

double lerp(double a, double b, double f) { return a + (b - a) * f; }

// The contact record of a detection pass, kept while later passes run.
struct Record {
  ContactState saved;
  void keep(const ContactState& cs) { saved = cs; }
  void restore(ContactState& cs) const {
    cs.contactfound = saved.contactfound;
    cs.vertexcontact = saved.vertexcontact;
    cs.cornercontact = saved.cornercontact;
    cs.contactvertex = saved.contactvertex;
    cs.contactseg = saved.contactseg;
    cs.contactcorner = saved.contactcorner;
    cs.contactedge = saved.contactedge;
    cs.maxdepth = saved.maxdepth;
  }
};

// Vertex positions of one pose, kept aside.
struct Vertices {
  std::array<float, kPolygonCapacity + 1> x{}, y{};
  void take(const CurrentRock& c, int n) {
    for (int j = 1; j <= n; ++j) x[static_cast<size_t>(j)] = c.xvertex(j), y[static_cast<size_t>(j)] = c.yvertex(j);
  }
  void takePrevious(const CurrentRock& c, int n) {
    for (int j = 1; j <= n; ++j) x[static_cast<size_t>(j)] = c.xvertexprev(j), y[static_cast<size_t>(j)] = c.yvertexprev(j);
  }
  void putAsPrevious(CurrentRock& c, int n) const {
    for (int j = 1; j <= n; ++j) c.xvertexprev(j) = x[static_cast<size_t>(j)], c.yvertexprev(j) = y[static_cast<size_t>(j)];
  }
  void putAsCurrent(CurrentRock& c, int n) const {
    for (int j = 1; j <= n; ++j) c.xvertex(j) = x[static_cast<size_t>(j)], c.yvertex(j) = y[static_cast<size_t>(j)];
  }
};

// Places the vertices at fraction f with `from` as their positions before.
ContactKind passTo(EngineContext& ctx, const StepPath& path, const Vertices& from, double f) {
  RunState& r = ctx.run;
  const int n = r.rock.nrockpoints;
  placeVertices(r, poseOf(path.at(f)));
  from.putAsPrevious(r.cur, n);
  return detectcontact(ctx, true, false);
}

// An upper bound of how far any vertex moves between fractions a and b (m).
double movement(const StepPath& path, double reach, double a, double b) {
  const RockMotion p = path.at(a), q = path.at(b);
  return std::hypot(q.x - p.x, q.y - p.y) + reach * std::fabs(q.turn - p.turn);
}

}  // namespace

RockMotion StepPath::at(double f) const {
  RockMotion m;
  if (kind == Kind::Ballistic) {
    const double t = f * h;
    m.x = from.x + from.vx * t;
    m.y = from.y + from.vy * t - 4.905 * t * t;
    m.vx = from.vx;
    m.vy = from.vy - 9.81 * t;
    m.w = from.w;
    m.turn = turning ? from.turn + from.w * t : from.turn;
    return m;
  }
  m.vx = lerp(from.vx, to.vx, f);
  m.vy = lerp(from.vy, to.vy, f);
  m.w = lerp(from.w, to.w, f);
  m.turn = lerp(from.turn, to.turn, f);
  if (kind == Kind::Linear) {
    m.x = lerp(from.x, to.x, f);
    m.y = lerp(from.y, to.y, f);
    return m;
  }
  const double a = swing * f, c = std::cos(a), s = std::sin(a);
  const double dx = from.x - px, dy = from.y - py;
  m.x = px + c * dx - s * dy;
  m.y = py + s * dx + c * dy;
  return m;
}

StepPath ballisticPath(const RockMotion& from, double h, bool turning) {
  StepPath p;
  p.kind = StepPath::Kind::Ballistic;
  p.turning = turning;
  p.h = h;
  p.from = from;
  return p;
}

namespace {

// Where the recorded contact stands at fraction f of the path: for a
// vertex contact the vertex's height above its segment's line, for a
// corner contact how far the corner lies outside the rock edge's line (m;
// negative once the contact is made). Made as the detection pass makes the
// positions, so that the root found is where the pass sees the contact.
struct Candidate {
  ContactKind kind;
  int a = 0, b = 0;  // vertex and segment, or corner and edge
};

double candidateHeight(const RunState& r, const StepPath& path, const Candidate& k, double f) {
  const RockBody& rb = r.rock;
  const RockMotion m = path.at(f);
  auto vertex = [&](int j) {
    const PolarOffset o = polarOffset(rb.vertexradius(j), singleOrFault(static_cast<double>(rb.vertexangle0(j)) + m.turn));
    if (!o.ok) arithmeticFault();
    return Point{singleOrFault(m.x + o.x), singleOrFault(m.y + o.y)};
  };
  if (k.kind == ContactKind::Vertex) {
    const SlopeState& s = r.slope;
    return orient(slopePoint(s, k.b), slopePoint(s, k.b + 1), vertex(k.a)) / static_cast<double>(s.seglength(k.b));
  }
  const Point e1 = vertex(k.b), e2 = vertex(k.b + 1);
  const double length = std::hypot(static_cast<double>(e2.x) - e1.x, static_cast<double>(e2.y) - e1.y);
  return kCornerDepth - orient(e1, e2, checkedSlopePoint(r.slope, k.a)) / (length > 0 ? length : 1.0);
}

Candidate candidateOf(const ContactState& cs, ContactKind kind) {
  if (kind == ContactKind::Vertex) return {kind, cs.contactvertex, cs.contactseg};
  return {kind, cs.contactcorner, cs.contactedge};
}

constexpr int kMostRootSteps = 40;
constexpr int kMostRounds = 6;

}  // namespace

Sweep sweepPath(EngineContext& ctx, const StepPath& path) {
  RunState& r = ctx.run;
  const int n = r.rock.nrockpoints;
  // The whole path first: the vertices where they stand become the
  // positions before it.
  placeVertices(r, poseOf(path.at(1.0)));
  Sweep out;
  out.kind = detectcontact(ctx, true, false);
  if (out.kind == ContactKind::None) return out;
  Vertices start;  // the vertices at fraction 0
  start.takePrevious(r.cur, n);
  const double reach = r.contact.reach;
  double lo = 0, hi = 1;
  Vertices free = start;  // at lo
  Record record;
  record.keep(r.contact);
  ContactKind kind = out.kind;
  // The contact the pass named is first found along the path by the
  // regula falsi (Illinois) on its height; a pass from the start to there
  // then makes sure that no other contact came first, and a pass over the
  // last small part that the contact itself is there.
  for (int round = 0; round < kMostRounds; ++round) {
    const Candidate k = candidateOf(r.contact, kind);
    double a = lo, b = hi;
    double ga = candidateHeight(r, path, k, a), gb = candidateHeight(r, path, k, b);
    const double target = std::min(0.0, ga);
    ga -= target, gb -= target;
    if (!(ga >= 0) || !(gb < 0)) break;  // no root to follow: bisect below
    int side = 0;
    for (int i = 0; i < kMostRootSteps && movement(path, reach, a, b) > kContactTolerance; ++i) {
      double c = (a * gb - b * ga) / (gb - ga);
      if (!(c > a && c < b)) c = 0.5 * (a + b);
      // Keep the new point a little inside the bracket, so that it shrinks from both sides.
      c = std::clamp(c, a + 1e-3 * (b - a), b - 1e-3 * (b - a));
      const double gc = candidateHeight(r, path, k, c) - target;
      if (gc < 0) {
        b = c, gb = gc;
        if (side == -1) ga *= 0.5;
        side = -1;
      } else {
        a = c, ga = gc;
        if (side == 1) gb *= 0.5;
        side = 1;
      }
    }
    // Nothing met earlier, from the start to a?
    const ContactKind before = a > lo ? passTo(ctx, path, start, a) : ContactKind::None;
    if (before != ContactKind::None) {
      hi = a;
      kind = before;
      record.keep(r.contact);
      continue;
    }
    if (a > lo) {
      lo = a;
      free.take(r.cur, n);
    }
    const ContactKind last = passTo(ctx, path, free, b);
    if (last != ContactKind::None) {
      standVertices(r, poseOf(path.at(lo)));
      out.kind = last;
      out.fraction = lo;
      return out;
    }
    hi = b;  // the contact lies beyond b after all (a chord of a turning rock): bisect the rest
    break;
  }
  // Halving, each first half tested by a pass from the last free pose.
  for (int i = 0; i < kMostHalvings && movement(path, reach, lo, hi) > kContactTolerance; ++i) {
    const double mid = 0.5 * (lo + hi);
    const ContactKind k = passTo(ctx, path, free, mid);
    if (k != ContactKind::None) {
      hi = mid;
      out.kind = k;
      record.keep(r.contact);
    } else {
      lo = mid;
      free.take(r.cur, n);
    }
  }
  // The part left must hold the contact itself.
  const ContactKind last = passTo(ctx, path, free, hi);
  if (last == ContactKind::None) {
    out.kind = ContactKind::None;
    out.fraction = 1;
    standVertices(r, poseOf(path.at(1.0)));
    free.putAsPrevious(r.cur, n);
    return out;
  }
  out.kind = last;
  record.keep(r.contact);
  standVertices(r, poseOf(path.at(lo)));
  record.restore(r.contact);
  out.fraction = lo;
  return out;
}

}  // namespace cragwend
