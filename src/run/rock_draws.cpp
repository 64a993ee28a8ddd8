// SPDX-License-Identifier: GPL-3.0-or-later
// Each rock's draws; see rock_draws.h.
#include "run/rock_draws.h"

#include <algorithm>
#include <cmath>

#include "base/number_text.h"
#include "base/random.h"
#include "model/rock_body.h"

namespace cragwend {

namespace {

constexpr int kSphere = 3;

// Index 0..n-1 chosen by the shares (per cent, summing to 100) with one draw.
template <class T>
int byShare(const std::vector<T>& items, UniformRandom& rng) {
  // A single item is taken without a draw, so adding a second one shifts the draws that follow in
  // the rock's stream.
  if (items.size() <= 1) return 0;
  const double u = 100.0 * static_cast<double>(rng.next());
  double sum = 0;
  for (size_t i = 0; i < items.size(); ++i) {
    sum += items[i].share;
    // With shares 30 and 70, u = 29.9 picks index 0 and u = 30 picks index 1. The strict
    // comparison means an item of share 0 is never picked here.
    if (u < sum) return static_cast<int>(i);
  }
  return static_cast<int>(items.size()) - 1;
}

// A point drawn uniformly along the polyline through the source's points.
SourcePoint alongLine(const std::vector<SourcePoint>& pts, UniformRandom& rng) {
  if (pts.size() == 1) return pts[0];
  double total = 0;
  for (size_t i = 1; i < pts.size(); ++i) total += std::hypot(pts[i].x - pts[i - 1].x, pts[i].y - pts[i - 1].y);
  double at = total * static_cast<double>(rng.next());
  for (size_t i = 1; i < pts.size(); ++i) {
    const double len = std::hypot(pts[i].x - pts[i - 1].x, pts[i].y - pts[i - 1].y);
    // Points (0,0), (3,4), (3,14) give lengths 5 and 10; a draw of 0.6 makes at 9, 4 remain after
    // the first segment, f is 0.4 and the result is (3,8). Repeated points have len 0 and are
    // passed over, which avoids dividing by zero.
    if (at <= len && len > 0) {
      const double f = at / len;
      return {pts[i - 1].x + f * (pts[i].x - pts[i - 1].x), pts[i - 1].y + f * (pts[i].y - pts[i - 1].y)};
    }
    at -= len;
  }
  return pts.back();
}

}  // namespace

bool prepareDraws(RunState& r, const SourcesAndRocks& sr, std::uint64_t seed, std::string& error) {
  DrawState& d = r.draws;
  d = DrawState{};
  if (sr.empty()) return true;
  d.active = true;
  d.sources = sr;
  // Kept apart because setUpDrawnRock overwrites r.start for each rock; drawRock falls back on
  // this copy.
  d.gathered = r.start;
  d.seed = seed;
  for (size_t i = 0; i < sr.populations.size(); ++i) {
    RockBody rb;
    if (!populationBody(sr.populations[i], rb)) {
      error = "Rock type " + std::to_string(i + 1) + " has no area, no finite mass or too many points";
      return false;
    }
    // sizeRun sizes the vertex arrays by this, so that they hold the largest body of any type.
    d.maxpoints = std::max<int>(d.maxpoints, rb.nrockpoints);
    d.bodies.push_back(rb);
  }
  return true;
}

// Rock numbers are positive, so the top bit keeps this stream apart from the engine's stream k
// under the same seed.
std::uint64_t drawStream(std::int64_t rock) { return static_cast<std::uint64_t>(rock) | (1ULL << 63); }

// The order of the draws is part of the result: source, place, vx, vy, w, then type and size.
// Reordering them changes every drawn run of a given seed.
RockDraw drawRock(const DrawState& ds, UniformRandom& rng) {
  const SourcesAndRocks& sr = ds.sources;
  const StartState& start = ds.gathered;
  RockDraw d;
  d.x0 = start.xinitial, d.y0 = start.yinitial;
  d.vx0 = start.vxinitial, d.vy0 = start.vyinitial, d.w0 = start.winitial;
  if (!sr.sources.empty()) {
    const int i = byShare(sr.sources, rng);
    const RockSource& s = sr.sources[static_cast<size_t>(i)];
    const SourcePoint at = alongLine(s.points, rng);
    d.source = i + 1;
    d.x0 = roundToSingle(at.x), d.y0 = roundToSingle(at.y);
    d.vx0 = roundToSingle(drawSpread(s.vx, rng));
    d.vy0 = roundToSingle(drawSpread(s.vy, rng));
    d.w0 = roundToSingle(drawSpread(s.w, rng));
  }
  if (!sr.populations.empty() && ds.bodies.size() == sr.populations.size()) {
    const int i = byShare(sr.populations, rng);
    const RockPopulation& pop = sr.populations[static_cast<size_t>(i)];
    d.rockType = i + 1;
    if (pop.size == RockPopulation::Size::Scale) {
      d.scale = drawSpread(pop.scale, rng);
    } else if (pop.size == RockPopulation::Size::Mass) {
      const double m = drawSpread(pop.mass, rng), m0 = ds.bodies[static_cast<size_t>(i)].rockmass;
      // Eight times the body's mass gives a sphere scale 2, while other types reach scale 2 at
      // four times the mass.
      d.scale = pop.rocktype == kSphere ? std::cbrt(m / m0) : std::sqrt(m / m0);
    }
  }
  return d;
}

RockDraw setUpDrawnRock(RunState& r, UniformRandom& engineRng, std::int64_t k) {
  const DrawState& ds = r.draws;
  engineRng.reseed(ds.seed, static_cast<std::uint64_t>(k));
  r.contact = ContactState{};
  UniformRandom rng(ds.seed, drawStream(k));
  RockDraw d = drawRock(ds, rng);
  r.start.xinitial = d.x0, r.start.yinitial = d.y0;
  r.start.vxinitial = d.vx0, r.start.vyinitial = d.vy0, r.start.winitial = d.w0;
  // Scaled from the stored body, not from r.rock, so that scales do not compound from rock to
  // rock.
  if (d.rockType >= 1) r.rock = scaledBody(ds.bodies[static_cast<size_t>(d.rockType) - 1], d.scale);
  d.mass = r.rock.rockmass;
  return d;
}

}  // namespace cragwend
