// SPDX-License-Identifier: GPL-3.0-or-later
// Face contacts.
//
// Among crossings of equal depth the detection pass names the first vertex
// it meets, so a square landing flat would take the whole impact at one
// corner and be thrown sideways with spin, in a direction set by where its
// vertex list starts. A flat side meets the slope along its whole length:
// the vertices standing within 1 mm of the contact vertex's height above
// the segment, on the part the segment carries, form the side, and its two
// ends are the points of the impact and of the contact that follows.
#include "engine/face_contact.h"

#include <cmath>

#include "engine/engine_fault.h"
#include "engine/geometry.h"
#include "engine/rock_vertices.h"
#include "model/run_state.h"

namespace cragwend {

int distinctVertices(const RunState& r) {
  const CurrentRock& c = r.cur;
  const int n = r.rock.nrockpoints;
  if (n > 1 && c.xvertex(n) == c.xvertex(1) && c.yvertex(n) == c.yvertex(1)) return n - 1;
  return n;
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
  auto carried = [&](int j) { const double p = along(j); return p >= -kFaceTolerance && p <= length + kFaceTolerance; };
  double first = along(cv), last = first;
  for (int j = 1; j <= n; ++j) {
    if (j == cv || !(height(j) <= limit) || !carried(j)) continue;
    const double p = along(j);
    if (p < first) first = p, ends.back = j;
    if (p > last) last = p, ends.front = j;
  }
  return ends;
}

}  // namespace cragwend
