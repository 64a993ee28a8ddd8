// SPDX-License-Identifier: GPL-3.0-or-later
// Held contacts.
//
// An impact leaves each of its points moving away from the slope at some
// speed. A point leaving faster than kSettleSpeed (or the bouncing cut-off
// normal velocity) starts a flight; one leaving slower stays on the slope,
// and the rock holds that contact: a round rock rolls on its segment or
// pivots over the corner it struck; an angular rock pivots on its vertex,
// or, where another vertex lies on the same segment and stays too, lies on
// that side; a slope corner becomes a pivot. These are rules of the
// rock's own motion, not of the time step: how long the step is decides
// nothing.
//
// Entering a contact is a small plastic impact at the point: the normal
// velocity that remains is removed there. A pivot whose contact point
// still slides along the slope slides on (Coulomb friction then brakes
// it) until it holds; a rolling rock keeps its angular momentum about the
// contact point, (I + M R^2) w' = I w + M R (n x v), which never leaves it
// more energy than it had; a side coming to lie on a segment loses its
// spin and its normal velocity, and its tangential speed by mu times that
// normal velocity (the friction of the normal impulse). Where the rock
// moves onto the contact line (a disc sunk by up to the surface band), it
// moves by the shortfall, not more, and only as far as its motion pays
// for the rise.
#include "engine/held_contact.h"

#include <algorithm>
#include <cmath>

#include "base/random.h"
#include "engine/engine_context.h"
#include "engine/engine_fault.h"
#include "engine/pivot_dynamics.h"
#include "engine/rock_pose.h"
#include "engine/rock_vertices.h"
#include "model/run_state.h"

namespace cragwend {

namespace {

// Contact points whose tangential speed is below this hold at once (m/s).
constexpr double kHoldSpeed = 1e-3;

void segmentFrame(const SlopeState& s, int k, double& tx, double& ty) {
  const double theta = at(s.segangle, k);
  tx = std::cos(theta), ty = std::sin(theta);
}

// The velocity of the rock's material point at vertex j along the normal of segment k (m/s).
double normalSpeedAt(const RunState& r, int j, int k) {
  const RockMotion& m = r.contact.now;
  const Point v = vertexNow(r, j);
  const double rx = v.x - m.x, ry = v.y - m.y;
  double tx, ty;
  segmentFrame(r.slope, k, tx, ty);
  return (m.vx - m.w * ry) * -ty + (m.vy + m.w * rx) * tx;
}

float drawnFriction(EngineContext& ctx, int k) {
  const SlopeState& s = ctx.run.slope;
  const double mu = at(s.friction, k) + perturbation(ctx.rng, at(s.frictiondev, k));
  return singleOrFault(std::clamp(mu, 0.0, 1.0));
}

// The rolling resistance of segment k with its deviation, at most 1 and at least 0.
float drawnResistance(EngineContext& ctx, int k) {
  const SlopeState& s = ctx.run.slope;
  float u = singleOrFault(at(s.rollres, k) + perturbation(ctx.rng, at(s.rollresdev, k)));
  if (u > 1) u = 1;
  return u < 0 ? 0.0f : u;
}

std::uint32_t vertexBit(const RockBody& rb, int j) {
  std::uint32_t bits = 1u << j;
  const int n = rb.nrockpoints;
  // The closing entry repeats the first.
  if (j == 1 && n > 1) bits |= 1u << n;
  if (j == n && n > 1) bits |= 1u << 1;
  return bits;
}

std::uint32_t allVertices(const RockBody& rb) {
  std::uint32_t bits = 0;
  for (int j = 1; j <= rb.nrockpoints; ++j) bits |= 1u << j;
  return bits;
}

int settleOnPivot(EngineContext& ctx) {
  RunState& r = ctx.run;
  ContactState& cs = r.contact;
  PivotPoint p = pivotPoint(r, cs.held, cs.now);
  settleOnPoint(r.rock, p, cs.now, false);
  p = pivotPoint(r, cs.held, cs.now);
  cs.held.slipping = !isRound(r.rock.rocktype) && std::fabs(p.ut()) > kHoldSpeed;
  if (!cs.held.slipping) settleOnPoint(r.rock, p, cs.now, true);
  standVertices(r, poseOf(cs.now));
  return 2;
}

}  // namespace

Point vertexNowOf(const RunState& r, int j, const RockMotion& m) {
  const RockBody& rb = r.rock;
  if (j < 1 || j > rb.nrockpoints) indexFault();
  const double a = static_cast<double>(rb.vertexangle0(j)) + m.turn, rad = rb.vertexradius(j);
  return {static_cast<float>(m.x + rad * std::cos(a)), static_cast<float>(m.y + rad * std::sin(a))};
}

void releaseContact(ContactState& cs) {
  cs.held = HeldContact{};
  cs.mask = DetectionMask{};
}

int holdRolling(EngineContext& ctx, int k) {
  RunState& r = ctx.run;
  ContactState& cs = r.contact;
  const RockBody& rb = r.rock;
  RockMotion& m = cs.now;
  checkSegment(r.slope, k);
  releaseContact(cs);
  const float resistance = drawnResistance(ctx, k);
  cs.held.kind = HeldContact::Kind::Rolling;
  cs.held.seg = static_cast<int16>(k);
  cs.held.rollres = resistance;
  cs.mask.seg = static_cast<int16>(k);
  cs.mask.vertices = allVertices(rb);
  double tx, ty;
  segmentFrame(r.slope, k, tx, ty);
  const double nx = -ty, ny = tx, R = rb.vertexradius(1);
  const Point a = slopePoint(r.slope, k);
  const double height = (m.x - a.x) * nx + (m.y - a.y) * ny;
  const double before = kineticEnergyOf(rb, m);
  const double M = rb.rockmass, I = rb.rockinertia;
  const double w = (I * m.w + M * R * (nx * m.vy - ny * m.vx)) / (I + M * R * R);
  m.w = w, m.vx = -w * R * tx, m.vy = -w * R * ty;
  holdEnergy(rb, m, before + M * 9.81 * m.y);
  moveWithinEnergy(rb, m, (R - height) * nx, (R - height) * ny);
  standVertices(r, poseOf(m));
  drawOutline(ctx, colour::red);  // every entry into rolling is marked
  return 2;
}

int holdVertexPivot(EngineContext& ctx, int k, int j) {
  RunState& r = ctx.run;
  ContactState& cs = r.contact;
  checkSegment(r.slope, k);
  const Point v = vertexNow(r, j);
  const float mu = drawnFriction(ctx, k), resistance = drawnResistance(ctx, k);
  releaseContact(cs);
  cs.held.rollres = resistance;
  cs.held.kind = HeldContact::Kind::Pivot;
  cs.held.seg = static_cast<int16>(k);
  cs.held.vertex = static_cast<int16>(j);
  cs.held.mu = mu;
  cs.held.px = v.x, cs.held.py = v.y;
  // The rock pivots where its vertex stands: a hair above the line, or
  // below it within the surface band (moving it down would take its other
  // vertices under the line, lifting it would give it energy).
  cs.mask.seg = static_cast<int16>(k);
  cs.mask.vertices = vertexBit(r.rock, j);
  return settleOnPivot(ctx);
}

int holdCornerPivot(EngineContext& ctx, int j, int e) {
  RunState& r = ctx.run;
  ContactState& cs = r.contact;
  const Point s = checkedSlopePoint(r.slope, j);
  const float mu = drawnFriction(ctx, cornerSegment(r.slope, j));
  const float resistance = drawnResistance(ctx, cornerSegment(r.slope, j));
  if (!isRound(r.rock.rocktype) && (e < 1 || e >= r.rock.nrockpoints)) indexFault();
  releaseContact(cs);
  cs.held.rollres = resistance;
  cs.held.kind = HeldContact::Kind::Pivot;
  cs.held.corner = static_cast<int16>(j);
  cs.held.edge = static_cast<int16>(e);
  cs.held.mu = mu;
  cs.held.px = s.x, cs.held.py = s.y;
  cs.mask.corners[0] = static_cast<int16>(j);
  if (isRound(r.rock.rocktype)) {
    // A round rock's polygon does not turn as it rolls over the corner: its
    // vertices near the corner stand for the circle that touches the slope
    // there alone, until it comes to rest on one of the two segments.
    cs.mask.seg = static_cast<int16>(cornerSegment(r.slope, j));
    cs.mask.seg2 = static_cast<int16>(j <= r.slope.nsegments ? j : 0);
    cs.mask.vertices = allVertices(r.rock);
  }
  return settleOnPivot(ctx);
}

int holdFace(EngineContext& ctx, int k, int back, int front) {
  RunState& r = ctx.run;
  ContactState& cs = r.contact;
  const RockBody& rb = r.rock;
  RockMotion& m = cs.now;
  checkSegment(r.slope, k);
  const float mu = drawnFriction(ctx, k);
  releaseContact(cs);
  cs.held.kind = HeldContact::Kind::Face;
  cs.held.seg = static_cast<int16>(k);
  cs.held.back = static_cast<int16>(back);
  cs.held.front = static_cast<int16>(front);
  cs.held.mu = mu;
  cs.mask.seg = static_cast<int16>(k);
  cs.mask.vertices = allVertices(rb);
  cs.mask.corners[0] = static_cast<int16>(k);
  cs.mask.corners[1] = static_cast<int16>(k + 1);
  double tx, ty;
  segmentFrame(r.slope, k, tx, ty);
  const double nx = -ty, ny = tx;
  const Point a = slopePoint(r.slope, k);
  auto height = [&](int j) {
    const Point v = vertexNow(r, j);
    return (v.x - a.x) * nx + (v.y - a.y) * ny;
  };
  const double lowest = std::min(height(back), height(front));
  const double before = kineticEnergyOf(rb, m);
  const double vn = m.vx * nx + m.vy * ny, vt = m.vx * tx + m.vy * ty;
  const double left = std::max(0.0, std::fabs(vt) - mu * std::max(0.0, -vn));
  const double speed = vt < 0 ? -left : left;
  m.vx = speed * tx, m.vy = speed * ty, m.w = 0;
  holdEnergy(rb, m, before + rb.rockmass * 9.81 * m.y);
  moveWithinEnergy(rb, m, -lowest * nx, -lowest * ny);
  standVertices(r, poseOf(m));
  return 3;
}

int modeAfterImpact(EngineContext& ctx, const Contact& contact, const ImpactOutcome& impact, bool settle) {
  RunState& r = ctx.run;
  ContactState& cs = r.contact;
  const double leave = std::max<double>(r.settings.vncutbounce, kSettleSpeed);
  auto stays = [&](double un) { return settle || un <= leave; };
  releaseContact(cs);
  if (contact.kind == ContactKind::Corner) {
    if (!stays(impact.un[0])) return 1;
    return holdCornerPivot(ctx, contact.corner, contact.edge);
  }
  if (isRound(r.rock.rocktype)) return stays(impact.un[0]) ? holdRolling(ctx, contact.seg) : 1;
  if (!contact.face()) return stays(impact.un[0]) ? holdVertexPivot(ctx, contact.seg, contact.vertex) : 1;
  const bool back = stays(normalSpeedAt(r, contact.back, contact.seg));
  const bool front = stays(normalSpeedAt(r, contact.front, contact.seg));
  if (impact.count == 2 || contact.vertex == contact.back || contact.vertex == contact.front) {
    if (impact.count == 1 && !stays(impact.un[0])) return 1;
    if (back && front) return holdFace(ctx, contact.seg, contact.back, contact.front);
    if (back) return holdVertexPivot(ctx, contact.seg, contact.back);
    if (front) return holdVertexPivot(ctx, contact.seg, contact.front);
    return 1;
  }
  // The contact vertex lies between the ends of its side.
  if (!stays(impact.un[0])) return 1;
  if (back && front) return holdFace(ctx, contact.seg, contact.back, contact.front);
  return holdVertexPivot(ctx, contact.seg, contact.vertex);
}

}  // namespace cragwend
