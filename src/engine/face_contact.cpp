// SPDX-License-Identifier: GPL-3.0-or-later
// Face contacts.
//
// Among crossings of equal depth the detection pass names the first vertex
// it meets, so a square landing flat would take the whole impact at one
// corner and be thrown sideways with spin, in a direction set by where its
// vertex list starts. A flat side meets the slope along its whole length:
// when two or more vertices cross the contact segment within 1 mm of the
// deepest crossing of it, the impact acts at their mean point. The crossing
// test is the detection pass's own (every test with equality, and a path
// on the segment's line crossing only where it touches the segment), asked
// again for the one contact segment; the depth is formed exactly as there,
// so the deepest vertex here is the one the pass recorded.
//
// The mean is taken over the points sorted by co-ordinates and summed in
// double, so it has the same bits whichever vertex comes first.
#include "engine/face_contact.h"

#include <algorithm>
#include <array>

#include "engine/engine_fault.h"
#include "engine/geometry.h"
#include "engine/rock_vertices.h"
#include "model/run_state.h"

namespace cragwend {

namespace {

// The detection pass's crossing of segment a -> b by the path prev -> now;
// depth is the distance of now below the segment's line (m).
bool crosses(Point a, Point b, Point prev, Point now, float length, float& depth) {
  const float a1 = 0.5f * orient(a, b, prev);
  float a2 = 0;
  if (!(a1 >= 0) || !crossesSegment(a, b, prev, now, a1, a2)) return false;
  depth = crossingDepth(a2, length);
  return true;
}

bool before(Point p, Point q) { return p.x < q.x || (p.x == q.x && p.y < q.y); }

}  // namespace

int distinctVertices(const RunState& r) {
  const CurrentRock& c = r.cur;
  const int n = r.rock.nrockpoints;
  if (n > 1 && c.xvertex(n) == c.xvertex(1) && c.yvertex(n) == c.yvertex(1)) return n - 1;
  return n;
}

std::optional<Point> faceContactPoint(const RunState& r) {
  const CurrentRock& c = r.cur;
  const ContactState& cs = r.contact;
  const SlopeState& s = r.slope;
  if (cs.vertexcontact != 1 || isRound(r.rock.rocktype)) return std::nullopt;
  const int k = cs.contactseg, n = distinctVertices(r);
  if (k < 1 || k > s.nsegments || s.seglength(k) == 0) return std::nullopt;
  const int cv = cs.contactvertex == r.rock.nrockpoints && n < r.rock.nrockpoints ? 1 : cs.contactvertex;
  if (cv < 1 || cv > n) return std::nullopt;

  const Point a = slopePoint(s, k), b = slopePoint(s, k + 1);
  std::array<float, kPolygonCapacity + 1> depth{};
  std::array<bool, kPolygonCapacity + 1> crossed{};
  float deepest = 0;
  for (int j = 1; j <= n; ++j) {
    const auto i = static_cast<size_t>(j);
    crossed[i] = crosses(a, b, vertexPrevAt(c, j), vertexAt(c, j), s.seglength(k), depth[i]);
    if (crossed[i]) deepest = std::max(deepest, depth[i]);
  }
  const auto v = static_cast<size_t>(cv);
  if (!crossed[v] || depth[v] < deepest - kFaceTolerance) return std::nullopt;

  std::array<Point, kPolygonCapacity> face{};
  size_t count = 0;
  for (int j = 1; j <= n; ++j) {
    const auto i = static_cast<size_t>(j);
    if (crossed[i] && depth[i] >= deepest - kFaceTolerance) face[count++] = vertexPrevAt(c, j);
  }
  if (count < 2) return std::nullopt;
  std::sort(face.begin(), face.begin() + static_cast<std::ptrdiff_t>(count), before);
  double sx = 0, sy = 0;
  for (size_t i = 0; i < count; ++i) sx += face[i].x, sy += face[i].y;
  return Point{singleOrFault(sx / static_cast<double>(count)), singleOrFault(sy / static_cast<double>(count))};
}

FaceEnds faceEndsOn(const RunState& r, int k, int cv) {
  const CurrentRock& c = r.cur;
  const SlopeState& s = r.slope;
  const int n = distinctVertices(r);
  if (cv == r.rock.nrockpoints && n < r.rock.nrockpoints) cv = 1;
  FaceEnds ends{cv, cv};
  if (k < 1 || k > s.nsegments || s.seglength(k) == 0 || cv < 1 || cv > n) return ends;
  const Point a = slopePoint(s, k), b = slopePoint(s, k + 1);
  const double length = s.seglength(k);
  const double tx = (static_cast<double>(b.x) - a.x) / length, ty = (static_cast<double>(b.y) - a.y) / length;
  auto height = [&](int j) { return orient(a, b, vertexAt(c, j)) / length; };
  auto along = [&](int j) { return (static_cast<double>(c.xvertex(j)) - a.x) * tx + (static_cast<double>(c.yvertex(j)) - a.y) * ty; };
  const double limit = height(cv) + kFaceTolerance;
  double first = along(cv), last = first;
  for (int j = 1; j <= n; ++j) {
    if (j == cv || !(height(j) <= limit)) continue;
    const double p = along(j);
    if (p < first) first = p, ends.back = j;
    if (p > last) last = p, ends.front = j;
  }
  return ends;
}

}  // namespace cragwend
