// SPDX-License-Identifier: GPL-3.0-or-later
// Impact response.
//
// An impact is a rigid-body collision at one point C, or at two (the ends
// of a side lying on the slope, or a point the rock already rests on). At
// each point, with r = C - G the lever from the centre G, n the unit normal
// from the slope into the rock and t = (ny, -nx) along the surface, the
// rock's material point moves with
//   u = v + w z x r = (vx - w ry, vy + w rx)           (m/s)
// and an impulse P = Pn n + Pt t at C changes
//   v by P / M,  w by (r x P) / I,  u by K P,
//   K = [1/M + kn^2/I, kn kt/I; kn kt/I, 1/M + kt^2/I],  kn = r x n, kt = r x t,
// (M in kg, I in kg m^2 about the centre). At a single point the impulse
// asks for un' = -en un and ut' = et ut (the contact point's normal velocity
// reversed and scaled by en, its tangential velocity scaled by et: the
// rigid-body impact relations, which conserve the angular momentum about
// C) and is found from K P = (un' - un, ut' - ut). Coulomb friction bounds
// the tangential impulse by mu Pn: where the relations ask for more, the
// point slips, Pt = s mu Pn with s the sign they asked for, and Pn follows
// from the normal relation alone, Pn = (un' - un) / (K11 + s mu K12). So a
// rock with little grip keeps its slide and its spin through an impact,
// and one with much grip has its contact point brought to et of its
// tangential speed.
//
// At two points (a side meeting the slope flat) the normal impulses are
// found together, each non-negative: both points reverse their normal
// velocities by en, or, where that would have one pull, the other alone
// does. Friction then acts at their centre of pressure, within mu of their
// sum, and the normal impulses are found again with it, a fixed number of
// times, so every run of the same rock is alike.
//
// The relations bound the points' velocities, not the rock's energy; where
// the kinetic energy after the impact would exceed the energy before, the
// velocities and the spin are scaled down to it.
//
// Draws per impact from the rock's generator: at a vertex contact the
// ledge sign and size, one sign for both coefficients, the en and et sizes,
// and the friction sign and size (7); at a corner contact the coefficient
// sign (with the en and et sizes in mode 3) and the friction sign and size.
#include "engine/impact_response.h"

#include <algorithm>
#include <cmath>

#include "base/random.h"
#include "engine/engine_context.h"
#include "engine/engine_fault.h"
#include "engine/face_contact.h"
#include "engine/rock_vertices.h"
#include "model/run_state.h"

namespace cragwend {

bool perturbationSign(float r) { return static_cast<float>(10.0 * r) > 5.0f; }

double perturbation(UniformRandom& rng, double dev) {
  const bool plus = perturbationSign(rng.next());
  const double size = static_cast<double>(rng.next()) * dev;
  return plus ? size : -size;
}

namespace {

struct Coefficients {
  double en = 0, et = 0, mu = 0;
};

double clamp01(double v) { return std::clamp(v, 0.0, 1.0); }

Coefficients drawCoefficients(EngineContext& ctx, int mode, bool vertexContact, int k, int frictionSeg) {
  const RunState& r = ctx.run;
  Coefficients c;
  const bool plus = perturbationSign(ctx.rng.next());
  double etn;
  if (vertexContact) {
    const double sign = plus ? 1.0 : -1.0;
    const double r4 = ctx.rng.next(), r5 = ctx.rng.next();
    c.en = singleOrFault(r.slope.enslope(k) + sign * r4 * r.slope.endev(k));
    etn = singleOrFault(r.slope.etslope(k) + sign * r5 * r.slope.etdev(k));
  } else if (mode == 3) {
    const double r4 = ctx.rng.next(), r5 = ctx.rng.next();
    c.en = singleOrFault(r.settings.enrock + 0.1 * r4);
    etn = singleOrFault(-static_cast<double>(r.settings.etrock) + 0.1 * r5);
  } else {
    c.en = r.settings.enrock;
    etn = -static_cast<double>(r.settings.etrock);
  }
  c.en = clamp01(c.en);
  c.et = clamp01(-etn);
  c.mu = clamp01(singleOrFault(r.slope.friction(frictionSeg) + perturbation(ctx.rng, r.slope.frictiondev(frictionSeg))));
  return c;
}

struct Lever {
  double rx, ry, kn, kt, k11, k12, k22;
};

Lever leverAt(const RockMotion& m, const RockBody& rb, const ContactPoint& p) {
  const double M = rb.rockmass, I = rb.rockinertia;
  Lever l;
  l.rx = p.x - m.x, l.ry = p.y - m.y;
  const double tx = p.ny, ty = -p.nx;
  l.kn = l.rx * p.ny - l.ry * p.nx;
  l.kt = l.rx * ty - l.ry * tx;
  l.k11 = 1 / M + l.kn * l.kn / I;
  l.k12 = l.kn * l.kt / I;
  l.k22 = 1 / M + l.kt * l.kt / I;
  return l;
}

// The point's velocity along its normal and its tangent (m/s).
void pointVelocity(const RockMotion& m, const Lever& l, const ContactPoint& p, double& un, double& ut) {
  const double ux = m.vx - m.w * l.ry, uy = m.vy + m.w * l.rx;
  un = ux * p.nx + uy * p.ny;
  ut = ux * p.ny - uy * p.nx;
}

void applyImpulse(RockMotion& m, const RockBody& rb, const Lever& l, const ContactPoint& p, double pn, double pt) {
  const double tx = p.ny, ty = -p.nx;
  m.vx += (pn * p.nx + pt * tx) / rb.rockmass;
  m.vy += (pn * p.ny + pt * ty) / rb.rockmass;
  m.w += (l.kn * pn + l.kt * pt) / rb.rockinertia;
}

// One point: the relations solved at once, then Coulomb's bound.
void collideOne(RockMotion& m, const RockBody& rb, const ContactPoint& p) {
  const Lever l = leverAt(m, rb, p);
  double un, ut;
  pointVelocity(m, l, p, un, ut);
  if (!(un < 0)) return;  // not approaching: nothing to do
  const double dn = -p.en * un - un, dtan = p.et * ut - ut;
  const double det = l.k11 * l.k22 - l.k12 * l.k12;
  double pn = (l.k22 * dn - l.k12 * dtan) / det;
  double pt = (l.k11 * dtan - l.k12 * dn) / det;
  if (!(pn >= 0) || std::fabs(pt) > p.mu * pn) {
    const double s = dtan > 0 ? 1.0 : (dtan < 0 ? -1.0 : (pt >= 0 ? 1.0 : -1.0));
    const double k = l.k11 + s * p.mu * l.k12;
    // A lever that would have friction pull the point into the slope
    // (k near or below 0) takes the normal impulse alone first.
    pn = k > 0.25 * l.k11 ? dn / k : dn / l.k11;
    pt = s * p.mu * pn;
  }
  applyImpulse(m, rb, l, p, pn, pt);
}

// Two points: the normal impulses found exactly (both pushing, or one of
// them alone where the other would have to pull), then the friction
// impulse at their centre of pressure, and the normal impulses again with
// it, a fixed number of times.
void collideTwo(RockMotion& m, const RockBody& rb, const ContactPoint* p) {
  const RockMotion start = m;
  Lever l[2];
  double target[2], un0[2];
  for (int i = 0; i < 2; ++i) {
    l[i] = leverAt(start, rb, p[i]);
    double ut;
    pointVelocity(start, l[i], p[i], un0[i], ut);
    target[i] = un0[i] < 0 ? -p[i].en * un0[i] : 0.0;
  }
  // K between the normal impulses: how P at j moves the normal velocity at i.
  auto kk = [&](int i, int j) {
    return (p[i].nx * p[j].nx + p[i].ny * p[j].ny) / rb.rockmass + l[i].kn * l[j].kn / rb.rockinertia;
  };
  ContactPoint friction;  // at the centre of pressure
  double pt = 0, pn[2] = {0, 0};
  for (int round = 0; round < 6; ++round) {
    // The normal velocities with the friction impulse alone.
    m = start;
    if (pt != 0) applyImpulse(m, rb, leverAt(m, rb, friction), friction, 0, pt);
    double un[2], ut;
    for (int i = 0; i < 2; ++i) pointVelocity(m, l[i], p[i], un[i], ut);
    const double d0 = target[0] - un[0], d1 = target[1] - un[1];
    const double a = kk(0, 0), b = kk(0, 1), c = kk(1, 0), d = kk(1, 1), det = a * d - b * c;
    pn[0] = det != 0 ? (d * d0 - b * d1) / det : -1;
    pn[1] = det != 0 ? (a * d1 - c * d0) / det : -1;
    if (!(pn[0] >= 0 && pn[1] >= 0)) {
      // One point alone: the one whose impulse leaves the other not approaching.
      const double only0 = std::max(0.0, d0 / a), only1 = std::max(0.0, d1 / d);
      const bool first = un[1] + c * only0 >= target[1] - 1e-12;
      pn[0] = first ? only0 : 0.0;
      pn[1] = first ? 0.0 : only1;
    }
    for (int i = 0; i < 2; ++i) applyImpulse(m, rb, l[i], p[i], pn[i], 0);
    const double total = pn[0] + pn[1];
    if (!(total > 0)) break;
    // Friction at the centre of pressure, bringing its tangential velocity
    // to et of what it was, within mu of the normal impulse.
    friction = p[0];
    friction.x = (pn[0] * p[0].x + pn[1] * p[1].x) / total;
    friction.y = (pn[0] * p[0].y + pn[1] * p[1].y) / total;
    const Lever lf = leverAt(start, rb, friction);
    double unf, utStart, utNow;
    pointVelocity(start, lf, friction, unf, utStart);
    RockMotion without = m;
    if (pt != 0) applyImpulse(without, rb, leverAt(without, rb, friction), friction, 0, -pt);
    pointVelocity(without, lf, friction, unf, utNow);
    const double bound = friction.mu * total;
    pt = std::clamp((friction.et * utStart - utNow) / lf.k22, -bound, bound);
  }
}

// The normal of a corner contact: from the slope corner S towards a round
// rock's centre, else the inward normal of the rock edge S lies on.
void cornerNormal(const RunState& r, int edge, Point s, double& nx, double& ny) {
  const CurrentRock& c = r.cur;
  const RockMotion& m = r.contact.now;
  double dx, dy;
  if (isRound(r.rock.rocktype)) {
    dx = m.x - s.x, dy = m.y - s.y;
  } else {
    const Point a = checkedVertex(c, r.rock, edge), b = checkedVertex(c, r.rock, edge + 1);
    dx = -(static_cast<double>(b.y) - a.y), dy = static_cast<double>(b.x) - a.x;
  }
  const double len = std::hypot(dx, dy);
  if (!(len > 0)) arithmeticFault();
  nx = dx / len, ny = dy / len;
}

}  // namespace

int cornerSegment(const SlopeState& s, int j) {
  if (j > 1) return j - 1;
  const int ns = s.nsegments;
  const bool closed = s.xslope(ns + 1) == s.xslope(1) || s.yslope(ns + 1) == s.yslope(1);
  return closed ? ns : 1;  // an open profile's first point has only the segment leaving it
}

Contact recordedContact(const RunState& r, ContactKind kind) {
  const ContactState& cs = r.contact;
  Contact out;
  out.kind = kind;
  if (kind == ContactKind::Corner) {
    out.corner = cs.contactcorner;
    out.edge = cs.contactedge;
    return out;
  }
  if (kind != ContactKind::Vertex) return out;
  out.seg = cs.contactseg;
  out.vertex = cs.contactvertex;
  const int n = distinctVertices(r);
  if (out.vertex == r.rock.nrockpoints && n < r.rock.nrockpoints) out.vertex = 1;
  if (!isRound(r.rock.rocktype)) {
    const FaceEnds ends = faceEndsOn(r, out.seg, out.vertex);
    if (ends.isFace()) out.back = ends.back, out.front = ends.front;
  }
  return out;
}

ImpactOutcome collide(RockMotion& m, const RockBody& rb, const ContactPoint* points, int count) {
  if (!(rb.rockmass > 0) || !(rb.rockinertia > 0)) arithmeticFault();
  if (count == 1) collideOne(m, rb, points[0]);
  else if (count == 2) collideTwo(m, rb, points);
  ImpactOutcome out;
  out.count = count;
  for (int i = 0; i < count; ++i) {
    out.point[i] = points[i];
    double ut;
    pointVelocity(m, leverAt(m, rb, points[i]), points[i], out.un[i], ut);
  }
  return out;
}

ImpactOutcome impactresponse(EngineContext& ctx, int mode, const Contact& contact) {
  RunState& r = ctx.run;
  ContactState& cs = r.contact;
  const RockBody& rb = r.rock;
  RockMotion& m = cs.now;
  checkEngineArrays(r);
  const bool vertexContact = contact.kind == ContactKind::Vertex;
  ContactPoint pts[3];
  int count = 0;
  double ln = 0;
  if (vertexContact) {
    const int k = contact.seg;
    checkSegment(r.slope, k);
    const double tilt = perturbation(ctx.rng, 1.0);
    cs.impactangle = singleOrFault(r.slope.segangle(k) + tilt * r.slope.ledgedev(k) * kPi / 180.0);
    const Coefficients co = drawCoefficients(ctx, mode, true, k, k);
    ContactPoint p;
    p.nx = -std::sin(static_cast<double>(cs.impactangle));
    p.ny = std::cos(static_cast<double>(cs.impactangle));
    p.en = co.en, p.et = co.et, p.mu = co.mu;
    if (isRound(rb.rocktype)) {
      ln = singleOrFault(rb.roundradius);
      p.x = m.x - ln * p.nx, p.y = m.y - ln * p.ny;
      pts[count++] = p;
    } else if (contact.face()) {
      // The ends of the side that meet the slope together; an end already
      // resting on it (a pivot turning onto its side) only waits for the other.
      for (int v : {contact.back, contact.front}) {
        const Point q = checkedVertex(r.cur, rb, v);
        p.x = q.x, p.y = q.y;
        double un, ut;
        pointVelocity(m, leverAt(m, rb, p), p, un, ut);
        if (un < -1e-9) pts[count++] = p;
      }
      if (count == 0) {
        const Point q = checkedVertex(r.cur, rb, contact.vertex);
        p.x = q.x, p.y = q.y;
        pts[count++] = p;
      }
    } else {
      const Point q = checkedVertex(r.cur, rb, contact.vertex);
      p.x = q.x, p.y = q.y;
      pts[count++] = p;
    }
  } else {
    cs.impactangle = 0;
    const Point s = checkedSlopePoint(r.slope, contact.corner);
    const Coefficients co = drawCoefficients(ctx, mode, false, 0, cornerSegment(r.slope, contact.corner));
    ContactPoint p;
    p.x = s.x, p.y = s.y;
    cornerNormal(r, contact.edge, s, p.nx, p.ny);
    p.en = co.en, p.et = co.et, p.mu = co.mu;
    pts[count++] = p;
  }
  if (!isRound(rb.rocktype) || !vertexContact) ln = (m.x - pts[0].x) * pts[0].nx + (m.y - pts[0].y) * pts[0].ny;

  const double before = kineticEnergyOf(rb, m);
  ImpactOutcome out = collide(m, rb, pts, count);
  // A surface without restitution at all keeps no spin.
  if (vertexContact && r.slope.enslope(contact.seg) == 0 && r.slope.etslope(contact.seg) == 0) m.w = 0;
  holdEnergy(rb, m, before + rb.rockmass * 9.81 * m.y);
  for (int i = 0; i < out.count; ++i) {
    double ut;
    pointVelocity(m, leverAt(m, rb, pts[i]), pts[i], out.un[i], ut);
  }
  out.ln = ln;
  ctx.sink.energyExchange({EnergyExchange::Kind::Impact, r.cur.step, static_cast<float>(before),
                           static_cast<float>(kineticEnergyOf(rb, m))});
  return out;
}

float cutoffenergy(const EngineContext& ctx, float vn, float vt, float w) {
  const double M = ctx.run.rock.rockmass, I = ctx.run.rock.rockinertia;
  const double n = vn, t = vt, s = w;
  return singleOrFault(0.5 * M * n * n + 0.5 * M * t * t + 0.5 * I * s * s);
}

float kineticEnergy(const EngineContext& ctx, int s) {
  const CurrentRock& c = ctx.run.cur;
  const double M = ctx.run.rock.rockmass, I = ctx.run.rock.rockinertia;
  const double vy = at(c.vystep, s), vx = at(c.vxstep, s), w = at(c.wstep, s);
  return singleOrFault(0.5 * M * vy * vy + 0.5 * M * vx * vx + 0.5 * I * w * w);
}

double kineticEnergyOf(const RockBody& rb, const RockMotion& m) {
  return 0.5 * rb.rockmass * (m.vx * m.vx + m.vy * m.vy) + 0.5 * rb.rockinertia * m.w * m.w;
}

double totalEnergyOf(const RockBody& rb, const RockMotion& m) {
  return kineticEnergyOf(rb, m) + rb.rockmass * 9.81 * m.y;
}

void holdEnergy(const RockBody& rb, RockMotion& after, double limit) {
  const double kinetic = kineticEnergyOf(rb, after);
  const double allowed = limit - rb.rockmass * 9.81 * after.y;
  if (!(kinetic > allowed)) return;
  const double f = allowed > 0 && kinetic > 0 ? std::sqrt(allowed / kinetic) : 0.0;
  after.vx *= f, after.vy *= f, after.w *= f;
}

void moveWithinEnergy(const RockBody& rb, RockMotion& m, double dx, double dy) {
  const double before = totalEnergyOf(rb, m);
  const double kinetic = kineticEnergyOf(rb, m), rise = rb.rockmass * 9.81 * dy;
  const double f = rise > kinetic && rise > 0 ? kinetic / rise : 1.0;
  m.x += f * dx, m.y += f * dy;
  holdEnergy(rb, m, before);
}

void recordbounce(EngineContext& ctx) {
  ContactState& cs = ctx.run.contact;
  cs.nbounces = plusOne(cs.nbounces);
  cs.xbounceprev = cs.xbounce;
  cs.ybounceprev = cs.ybounce;
  cs.xbounce = static_cast<float>(cs.now.x);
  cs.ybounce = static_cast<float>(cs.now.y);
}

}  // namespace cragwend
