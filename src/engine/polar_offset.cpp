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
#include "engine/polar_offset.h"

#include <cfloat>
#include <cmath>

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

}  // namespace cragwend
