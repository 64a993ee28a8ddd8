// SPDX-License-Identifier: GPL-3.0-or-later
// Polar offsets to the bits of the library's sine and cosine.
//
// A turning polygon needs radius (cos, sin)(angle) for every vertex at
// every step, each rounded to single precision; the library's sincos is
// exact to within an ulp of a double but costs more than the rest of the
// step. Only the single-precision result is kept, so a cheaper estimate
// serves whenever it decides the rounding by itself:
//  - the angle is reduced by the nearest multiple of pi/2 (Cody-Waite, pi/2
//    in two parts, the first with 33 bits so that k pi/2 is exact for the
//    |k| < 2^20 allowed here), and sine and cosine of the rest come from
//    the classic minimax polynomials on [-pi/4, pi/4] (error below 2^-58);
//  - the estimate p = radius * estimate lies within |radius| 2^-50 of the
//    true product, and so does the library's double result; every value in
//    [p - g, p + g], g = |radius| 2^-44, then lies within reach of both;
//  - when p - g and p + g round to the same single, so does every value
//    between them (rounding is monotonic), the library's result included,
//    and that single is the answer. Otherwise (a result close to halfway
//    between two singles, or close to zero, about one case in a million)
//    the library is asked. A zero result goes to the library too, which
//    alone knows its sign.
// Angles beyond 1e5 rad or of 0, radii below 1e-20 m or above 1e30 m, and
// values that are not numbers go to the library directly.
//
// A polygon's offsets are made two vertices at a time, each lane with the
// very operations of the single one (the quadrant, k mod 4, is read off the
// low bits of the rounding sum, which hold k); a lane that the estimate
// does not decide is made again by the single one.
#include "engine/polar_offset.h"

#include <cfloat>
#include <cmath>

#include "engine/lanes.h"

namespace cragwend {

namespace {

constexpr double kTwoOverPi = 6.36619772367581382433e-01;
constexpr double kPiOver2Hi = 1.57079632673412561417e+00;  // first 33 bits of pi/2
constexpr double kPiOver2Lo = 6.07710050650619224932e-11;  // pi/2 - kPiOver2Hi
constexpr double kLargestAngle = 1e5;                      // rad
constexpr double kSmallestRadius = 1e-20, kLargestRadius = 1e30;  // m
constexpr double kRoundingShift = 0x1.8p52;  // adding and taking it away rounds to an integer

double sinKernel(double x, double z) {
  constexpr double S1 = -1.66666666666666324348e-01, S2 = 8.33333333332248946124e-03,
                   S3 = -1.98412698298579493134e-04, S4 = 2.75573137070700676789e-06,
                   S5 = -2.50507602534068634195e-08, S6 = 1.58969099521155010221e-10;
  return x + x * z * (S1 + z * (S2 + z * (S3 + z * (S4 + z * (S5 + z * S6)))));
}

double cosKernel(double z) {
  constexpr double C1 = 4.16666666666666019037e-02, C2 = -1.38888888888741095749e-03,
                   C3 = 2.48015872894767294178e-05, C4 = -2.75573143513906633035e-07,
                   C5 = 2.08757232129817482790e-09, C6 = -1.13596475577881948265e-11;
  return 1.0 - 0.5 * z + z * z * (C1 + z * (C2 + z * (C3 + z * (C4 + z * (C5 + z * C6)))));
}

// The single that every value within g of p rounds to, if there is one and
// it is not zero (whose sign only the library can tell).
bool decided(double p, double g, float& out) {
  const float lo = static_cast<float>(p - g), hi = static_cast<float>(p + g);
  if (lo != hi || lo == 0) return false;
  out = lo;
  return true;
}

PolarOffset fromLibrary(double radius, double angle) {
  const double x = radius * std::cos(angle), y = radius * std::sin(angle);
  PolarOffset o;
  o.ok = std::fabs(x) <= static_cast<double>(FLT_MAX) && std::fabs(y) <= static_cast<double>(FLT_MAX);
  if (o.ok) o.x = static_cast<float>(x), o.y = static_cast<float>(y);
  return o;
}

}  // namespace

PolarOffset polarOffset(float radiusSingle, float angleSingle) {
  const double radius = radiusSingle, angle = angleSingle;
  if (!(std::fabs(angle) <= kLargestAngle) || angle == 0 || !(std::fabs(radius) >= kSmallestRadius) ||
      !(std::fabs(radius) <= kLargestRadius))
    return fromLibrary(radius, angle);
  const double k = (angle * kTwoOverPi + kRoundingShift) - kRoundingShift;  // nearest, halves to even
  const double rest = (angle - k * kPiOver2Hi) - k * kPiOver2Lo;
  const double z = rest * rest;
  const double s = sinKernel(rest, z), c = cosKernel(z);
  double cosine, sine;
  switch (static_cast<long>(k) & 3) {
    case 0: cosine = c, sine = s; break;
    case 1: cosine = -s, sine = c; break;
    case 2: cosine = -c, sine = -s; break;
    default: cosine = s, sine = -c; break;
  }
  const double g = std::fabs(radius) * 0x1p-44;
  PolarOffset o;
  if (!decided(radius * cosine, g, o.x) || !decided(radius * sine, g, o.y)) return fromLibrary(radius, angle);
  o.ok = true;
  return o;
}

namespace {

// Both lanes' estimates; decided: the lanes whose single the estimate decides.
struct TwoOffsets {
  Lanes2d x, y;
  Lanes2l decided;
};

inline __attribute__((always_inline)) TwoOffsets estimateTwo(Lanes2d radius, Lanes2d angle) {
  const Lanes2d absAngle = absLanes(angle), absRadius = absLanes(radius);
  const Lanes2l usable = (absAngle <= kLargestAngle) & (angle != 0) & (absRadius >= kSmallestRadius) &
                         (absRadius <= kLargestRadius);
  angle = doublesOf(bitsOf(angle) & usable);  // a lane that is not used computes harmless numbers from 0
  const Lanes2d shifted = angle * kTwoOverPi + kRoundingShift;
  const Lanes2d k = shifted - kRoundingShift;
  const Lanes2l quadrant = bitsOf(shifted);  // k mod 4 in its two lowest bits: k sits in the low bits
  const Lanes2d rest = (angle - k * kPiOver2Hi) - k * kPiOver2Lo;
  const Lanes2d z = rest * rest;
  constexpr double S1 = -1.66666666666666324348e-01, S2 = 8.33333333332248946124e-03,
                   S3 = -1.98412698298579493134e-04, S4 = 2.75573137070700676789e-06,
                   S5 = -2.50507602534068634195e-08, S6 = 1.58969099521155010221e-10;
  const Lanes2d s = rest + rest * z * (S1 + z * (S2 + z * (S3 + z * (S4 + z * (S5 + z * S6)))));
  constexpr double C1 = 4.16666666666666019037e-02, C2 = -1.38888888888741095749e-03,
                   C3 = 2.48015872894767294178e-05, C4 = -2.75573143513906633035e-07,
                   C5 = 2.08757232129817482790e-09, C6 = -1.13596475577881948265e-11;
  const Lanes2d c = 1.0 - 0.5 * z + z * z * (C1 + z * (C2 + z * (C3 + z * (C4 + z * (C5 + z * C6)))));
  // Quadrants 0..3: cosine c, -s, -c, s; sine s, c, -s, -c. Odd quadrants
  // swap the two; the cosine changes sign in quadrants 1 and 2 (bit 1 of
  // q + 1), the sine in 2 and 3 (bit 1 of q). Both by the bits alone.
  const Lanes2l odd = -(quadrant & 1);  // every bit set in odd quadrants
  const Lanes2l sb = bitsOf(s), cb = bitsOf(c);
  const Lanes2l cs = (sb & odd) | (cb & ~odd), sn = (cb & odd) | (sb & ~odd);
  const Lanes2d cosine = doublesOf(cs ^ (((quadrant + 1) & 2) << 62));
  const Lanes2d sine = doublesOf(sn ^ ((quadrant & 2) << 62));
  const Lanes2d g = absRadius * 0x1p-44;
  TwoOffsets out;
  out.x = radius * cosine;
  out.y = radius * sine;
  // The single that every value within g rounds to, and not zero.
  auto decided = [&](Lanes2d& p) {
    const Lanes2d lo = roundedToSingle(p - g), hi = roundedToSingle(p + g);
    p = lo;
    return (lo == hi) & (lo != 0);
  };
  const Lanes2l dx = decided(out.x), dy = decided(out.y);
  out.decided = usable & dx & dy;
  return out;
}

// Lanes i and i + 1 of v, or lane i twice where i is the last.
inline Lanes2d pairAt(const float* v, int i, int n) { return i + 1 < n ? loadLanes2d(v + i) : lanes2d(v[i]); }

// Lanes 0 and 1 into v[i], v[i + 1], or lane 0 alone where i is the last.
inline void storePair(float* v, int i, int n, Lanes2d x) {
  if (i + 1 < n) {
    storeLanes2f(v + i, x);
  } else {
    v[i] = static_cast<float>(x[0]);
  }
}

}  // namespace

bool turnedOffsets(const float* angle0, const float* radius, double turn, int n, float* angle, float* x, float* y) {
  // Nothing can fault when every angle fits a single and every radius is
  // finite (an offset is then within the radius): the sums of their
  // magnitudes tell (a NaN makes a sum one; a sum too large only sends the
  // turn the way of one vertex at a time).
  const Lanes2d t = lanes2d(turn);
  Lanes2d angles = lanes2d(0.0), radii = lanes2d(0.0);
  for (int i = 0; i < n; i += 2) {
    angles += absLanes(pairAt(angle0, i, n) + t);
    radii += absLanes(pairAt(radius, i, n));
  }
  if (!(angles[0] + angles[1] <= static_cast<double>(FLT_MAX)) || !(radii[0] + radii[1] <= 1e300)) return false;
  // A closing entry that repeats the first gets the first's offset.
  const bool closing = n > 1 && angle0[n - 1] == angle0[0] && radius[n - 1] == radius[0];
  const int made = closing ? n - 1 : n;
  for (int i = 0; i < made; i += 2) {
    const Lanes2d r = pairAt(radius, i, made), a = roundedToSingle(pairAt(angle0, i, made) + t);
    const TwoOffsets o = estimateTwo(r, a);
    storePair(angle, i, made, a);
    storePair(x, i, made, o.x);
    storePair(y, i, made, o.y);
    for (int q = 0; q < 2 && i + q < made; ++q) {
      if (o.decided[q]) continue;
      const PolarOffset one = polarOffset(radius[i + q], angle[i + q]);
      x[i + q] = one.x, y[i + q] = one.y;
    }
  }
  if (closing) angle[n - 1] = static_cast<float>(static_cast<double>(angle0[n - 1]) + turn);
  if (n > 1 && angle[n - 1] == angle[0] && radius[n - 1] == radius[0]) {
    x[n - 1] = x[0], y[n - 1] = y[0];
  } else if (closing) {
    const PolarOffset one = polarOffset(radius[n - 1], angle[n - 1]);
    x[n - 1] = one.x, y[n - 1] = one.y;
  }
  return true;
}

}  // namespace cragwend
