// SPDX-License-Identifier: GPL-3.0-or-later
// Pivot dynamics.
//
// With the contact point C, the lever r = C - G from the centre, the unit
// normal n from the slope into the rock and t = (ny, -nx), the rock's
// material point at C accelerates by
//   aC = aG + alpha z x r - w^2 r,
//   aG = g + (N n + T t) / M,  alpha = (N kn + T kt) / I,  kn = r x n, kt = r x t,
// under gravity g = (0, -9.81) m/s^2 and the contact force N n + T t (N).
// Held (a pivot): aC = 0 gives
//   N K11 + T K12 = w^2 rn - gn,  N K12 + T K22 = w^2 rt - gt,
// with K the contact's inverse mass matrix (impact_response.cpp). The
// pivot itself turns the rock about the fixed point P as a pendulum,
//   d2phi/dt2 = -M 9.81 (xG - xP) / Ip,  Ip = I + M |G - P|^2,
// integrated by the classic fourth-order Runge-Kutta rule; the spin at the
// end of the step is then taken from 1/2 Ip w^2 + M 9.81 yG, which a
// pivot keeps, so that no pivot step gains or loses energy and the pivot
// point never moves.
// Sliding: T = -mu sigma N, and only the normal component of aC is fixed,
//   N (K11 - mu sigma K12) = cn + w^2 rn - gn,
// where cn = 0 for a vertex sliding along a segment and cn = 2 w ut for a
// slope corner sliding along a rock edge, whose normal turns with the rock.
// The rock is integrated by the same rule with the force recomputed at
// every stage, and then put back on the contact: moved along n by what
// the integration has moved its point off the line, and its point's normal
// velocity removed by an impulse there. Friction only takes energy; what the rule's rounding
// would add is taken back by scaling the velocities.
#include "engine/pivot_dynamics.h"

#include <cmath>

#include "engine/engine_fault.h"
#include "engine/impact_response.h"
#include "engine/rock_vertices.h"

namespace cragwend {

namespace {

constexpr double kG = 9.81;
constexpr double kRollingSpin = 0.5;  // rad/s, the spin from which rolling resistance brakes in full

// Offset of vertex j from the centre at the turn (m), in double.
void offsetAt(const RockBody& rb, int j, double turn, double& x, double& y) {
  const double a = static_cast<double>(rb.vertexangle0(j)) + turn, rad = rb.vertexradius(j);
  x = rad * std::cos(a);
  y = rad * std::sin(a);
}

struct Lever {
  double rx, ry, kn, kt, k11, k12, k22, rn, rt;
};

Lever leverOf(const RockBody& rb, const PivotPoint& p, const RockMotion& m) {
  Lever l;
  l.rx = p.cx - m.x, l.ry = p.cy - m.y;
  const double tx = p.ny, ty = -p.nx;
  l.kn = l.rx * p.ny - l.ry * p.nx;
  l.kt = l.rx * ty - l.ry * tx;
  l.k11 = 1 / rb.rockmass + l.kn * l.kn / rb.rockinertia;
  l.k12 = l.kn * l.kt / rb.rockinertia;
  l.k22 = 1 / rb.rockmass + l.kt * l.kt / rb.rockinertia;
  l.rn = l.rx * p.nx + l.ry * p.ny;
  l.rt = l.rx * tx + l.ry * ty;
  return l;
}

// The derivative of a motion: velocities and accelerations.
struct Rate {
  double vx, vy, w, ax, ay, alpha;
};

RockMotion advanced(const RockMotion& m, const Rate& k, double h, bool turning) {
  RockMotion out = m;
  out.x += k.vx * h, out.y += k.vy * h;
  if (turning) out.turn += k.w * h;
  out.vx += k.ax * h, out.vy += k.ay * h, out.w += k.alpha * h;
  return out;
}

// The rate of a sliding contact; false when the normal force would pull.
bool slidingRate(const RunState& r, const HeldContact& h, const RockMotion& m, double sigma, Rate& k, double* force = nullptr) {
  const RockBody& rb = r.rock;
  const PivotPoint p = pivotPoint(r, h, m);
  const Lever l = leverOf(rb, p, m);
  const double gn = -kG * p.ny, gt = -kG * -p.nx;  // g . n and g . t with t = (ny, -nx)
  const double cn = h.vertex == 0 ? 2 * m.w * p.ut() : 0.0;
  double k11 = l.k11 - h.mu * sigma * l.k12;
  // Friction whose lever would pull the point into the slope harder than
  // the normal force pushes (no solution): the coupling is dropped.
  if (!(k11 > 0.1 * l.k11)) k11 = l.k11;
  const double n = (cn + m.w * m.w * l.rn - gn) / k11;
  if (force) *force = n;
  if (!(n >= 0)) return false;
  const double t = -h.mu * sigma * n;
  const double tx = p.ny, ty = -p.nx;
  k.vx = m.vx, k.vy = m.vy, k.w = m.w;
  k.ax = (n * p.nx + t * tx) / rb.rockmass;
  k.ay = -kG + (n * p.ny + t * ty) / rb.rockmass;
  k.alpha = (n * l.kn + t * l.kt) / rb.rockinertia;
  (void)gt;
  return true;
}

// The height of the contact point above the contact line (m): a vertex
// above its segment's line, or the rock edge's line above the corner.
double heightOnLine(const RunState& r, const HeldContact& h, const RockMotion& m) {
  const PivotPoint p = pivotPoint(r, h, m);
  if (h.vertex != 0) {
    const Point a = checkedSlopePoint(r.slope, h.seg);
    return (p.cx - a.x) * p.nx + (p.cy - a.y) * p.ny;
  }
  double ex, ey;
  offsetAt(r.rock, h.edge, m.turn, ex, ey);
  return ((m.x + ex) - p.cx) * p.nx + ((m.y + ey) - p.cy) * p.ny;
}

// Moves the rock along the contact normal by what the step's integration
// has moved its contact point off the height it started at.
void backOnLine(const RunState& r, const HeldContact& h, RockMotion& m, double height) {
  const PivotPoint p = pivotPoint(r, h, m);
  const double d = heightOnLine(r, h, m) - height;
  moveWithinEnergy(r.rock, m, -d * p.nx, -d * p.ny);
}

}  // namespace

PivotPoint pivotPoint(const RunState& r, const HeldContact& h, const RockMotion& m) {
  const RockBody& rb = r.rock;
  PivotPoint p;
  if (h.vertex != 0) {
    double ox, oy;
    if (h.slipping) {
      offsetAt(rb, h.vertex, m.turn, ox, oy);
      p.cx = m.x + ox, p.cy = m.y + oy;
    } else {
      p.cx = h.px, p.cy = h.py;
    }
    const double theta = r.slope.segangle(h.seg);
    p.nx = -std::sin(theta), p.ny = std::cos(theta);
  } else {
    p.cx = h.px, p.cy = h.py;
    double dx, dy;
    if (isRound(rb.rocktype)) {
      dx = m.x - p.cx, dy = m.y - p.cy;
    } else {
      double ax, ay, bx, by;
      offsetAt(rb, h.edge, m.turn, ax, ay);
      offsetAt(rb, h.edge + 1, m.turn, bx, by);
      dx = -(by - ay), dy = bx - ax;
    }
    const double len = std::hypot(dx, dy);
    if (!(len > 0)) arithmeticFault();
    p.nx = dx / len, p.ny = dy / len;
  }
  const double rx = p.cx - m.x, ry = p.cy - m.y;
  p.ux = m.vx - m.w * ry, p.uy = m.vy + m.w * rx;
  return p;
}

PivotForces holdingForces(const RockBody& rb, const PivotPoint& p, const RockMotion& m) {
  const Lever l = leverOf(rb, p, m);
  const double gn = -kG * p.ny, gt = kG * p.nx;
  const double bn = m.w * m.w * l.rn - gn, bt = m.w * m.w * l.rt - gt;
  const double det = l.k11 * l.k22 - l.k12 * l.k12;
  PivotForces f;
  f.n = (l.k22 * bn - l.k12 * bt) / det;
  f.t = (l.k11 * bt - l.k12 * bn) / det;
  return f;
}

RockMotion pivotStep(const RockBody& rb, const HeldContact& h, const RockMotion& m, double step, bool turning,
                     double resistance) {
  const double M = rb.rockmass;
  const double dx0 = m.x - h.px, dy0 = m.y - h.py;
  const double ip = rb.rockinertia + M * (dx0 * dx0 + dy0 * dy0);
  const double w0 = m.w;
  // The braking moment opposes the turning; below kRollingSpin it fades
  // with the spin, so that it never holds a rock up on a vertex it would
  // fall from.
  const double moment = resistance * std::min(1.0, std::fabs(w0) / kRollingSpin);
  const double brake = w0 > 0 ? -moment : moment;
  // The centre after turning by phi about P, and the angular acceleration there.
  auto centre = [&](double phi, double& x, double& y) {
    const double c = std::cos(phi), s = std::sin(phi);
    x = h.px + c * dx0 - s * dy0;
    y = h.py + s * dx0 + c * dy0;
  };
  auto alpha = [&](double phi) {
    double x, y;
    centre(phi, x, y);
    return (-M * kG * (x - h.px) + brake) / ip;
  };
  const double a1 = alpha(0);
  const double w2 = w0 + 0.5 * step * a1, a2 = alpha(0.5 * step * w0);
  const double w3 = w0 + 0.5 * step * a2, a3 = alpha(0.5 * step * w2);
  const double w4 = w0 + step * a3, a4 = alpha(step * w3);
  const double phi = step / 6 * (w0 + 2 * w2 + 2 * w3 + w4);
  double w = w0 + step / 6 * (a1 + 2 * a2 + 2 * a3 + a4);
  RockMotion out = m;
  centre(phi, out.x, out.y);
  const double energy = 0.5 * ip * w0 * w0 + M * kG * m.y - moment * std::fabs(phi);
  const double left = 2 * (energy - M * kG * out.y) / ip;
  const double size = left > 0 ? std::sqrt(left) : 0.0;
  w = w > 0 ? size : (w < 0 ? -size : 0.0);
  if (turning) out.turn = m.turn + phi;
  out.w = w;
  out.vx = -w * (out.y - h.py);
  out.vy = w * (out.x - h.px);
  return out;
}

double slidingNormalForce(const RunState& r, const HeldContact& h, const RockMotion& m, double sigma) {
  Rate k;
  double n = 0;
  slidingRate(r, h, m, sigma, k, &n);
  return n;
}

SlideOutcome slideOnPoint(const RunState& r, const HeldContact& h, RockMotion& m, double step, double sigma) {
  const RockBody& rb = r.rock;
  const bool turning = !isRound(rb.rocktype);
  Rate k1, k2, k3, k4;
  if (!slidingRate(r, h, m, sigma, k1)) return SlideOutcome::Leaves;
  const PivotPoint p = pivotPoint(r, h, m);
  if (std::fabs(p.ut()) < 1e-6) {
    // From rest: the point's acceleration along the slide must be the slide's.
    const double rx = p.cx - m.x, ry = p.cy - m.y;
    const double ax = k1.ax - k1.alpha * ry - m.w * m.w * rx, ay = k1.ay + k1.alpha * rx - m.w * m.w * ry;
    if (sigma * (ax * p.ny - ay * p.nx) < 0) return SlideOutcome::Holds;
  }
  // A later stage that finds the force pulling keeps the last pushing rate.
  if (!slidingRate(r, h, advanced(m, k1, 0.5 * step, turning), sigma, k2)) k2 = k1;
  if (!slidingRate(r, h, advanced(m, k2, 0.5 * step, turning), sigma, k3)) k3 = k2;
  if (!slidingRate(r, h, advanced(m, k3, step, turning), sigma, k4)) k4 = k3;
  const double before = totalEnergyOf(rb, m), height = heightOnLine(r, h, m);
  RockMotion out = m;
  out.x += step / 6 * (k1.vx + 2 * k2.vx + 2 * k3.vx + k4.vx);
  out.y += step / 6 * (k1.vy + 2 * k2.vy + 2 * k3.vy + k4.vy);
  if (turning) out.turn += step / 6 * (k1.w + 2 * k2.w + 2 * k3.w + k4.w);
  out.vx += step / 6 * (k1.ax + 2 * k2.ax + 2 * k3.ax + k4.ax);
  out.vy += step / 6 * (k1.ay + 2 * k2.ay + 2 * k3.ay + k4.ay);
  out.w += step / 6 * (k1.alpha + 2 * k2.alpha + 2 * k3.alpha + k4.alpha);
  backOnLine(r, h, out, height);
  settleOnPoint(rb, pivotPoint(r, h, out), out, false);
  // Rounding apart, a slide takes energy; one that would give the rock a
  // rise its motion cannot pay for is not a slide.
  if (rb.rockmass * 9.81 * out.y > before + 1e-9 * std::fabs(before) + 1e-6) return SlideOutcome::Holds;
  holdEnergy(rb, out, before);
  m = out;
  return SlideOutcome::Slid;
}

void settleOnPoint(const RockBody& rb, const PivotPoint& p, RockMotion& m, bool hold) {
  const Lever l = leverOf(rb, p, m);
  const double un = p.un(), ut = p.ut();
  double pn, pt = 0;
  if (hold) {
    const double det = l.k11 * l.k22 - l.k12 * l.k12;
    pn = (l.k22 * -un - l.k12 * -ut) / det;
    pt = (l.k11 * -ut - l.k12 * -un) / det;
  } else {
    pn = -un / l.k11;
  }
  const double before = kineticEnergyOf(rb, m);
  const double tx = p.ny, ty = -p.nx;
  m.vx += (pn * p.nx + pt * tx) / rb.rockmass;
  m.vy += (pn * p.ny + pt * ty) / rb.rockmass;
  m.w += (pn * l.kn + pt * l.kt) / rb.rockinertia;
  holdEnergy(rb, m, before + rb.rockmass * kG * m.y);
}

}  // namespace cragwend
