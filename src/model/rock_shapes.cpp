// SPDX-License-Identifier: GPL-3.0-or-later
// Polygons of the predefined rock shapes, with the constants of their
// definition written as given (0.97979 and 0.91651 for the circle, the
// polygon angles to five or six decimals).
#include "model/rock_shapes.h"

#include <cmath>

namespace cragwend {

// Builds the closed outline of a rock shape from its number and dimensions. shapePolygon either
// calls a builder or lists the corners itself, and add narrows each co-ordinate to float only at
// the end, so the arithmetic before it runs in double. The same numbers index kShapeNames and
// select the flags of shapeDimensions, so a change of numbering must reach all three. Numbers
// outside 1..13 give an empty polygon and no flags.
const char* const kShapeNames[15] = {
    "", "Disc", "Semi Circle", "Sphere", "Ellipse", "Trapezoid", "Paralellogram", "Square",
    "Rectangle", "Triangle", "Pentagon", "Hexagon", "Septagon", "Octogon", "User Defined"};

// The flags match the arguments shapePolygon reads for the same number: type 8 sets b and h, the
// two its corners use. Index 0 stays false.
std::array<bool, 5> shapeDimensions(int rocktype) {
  //                      -     a      b      c      h
  switch (rocktype) {
    case 1: case 2: case 3: return {false, true, false, false, false};
    case 4: return {false, true, false, false, true};
    case 5: return {false, true, true, true, true};
    case 6: case 9: return {false, true, true, false, true};
    case 7: case 10: case 11: case 12: case 13: return {false, false, true, false, false};
    case 8: return {false, false, true, false, true};
    default: return {false, false, false, false, false};
  }
}

namespace {

using Poly = std::vector<ShapePoint>;

void add(Poly& p, double x, double y) { p.push_back({static_cast<float>(x), static_cast<float>(y)}); }

// Disc and sphere: 20 points on the circle of radius a, C1 .. C21.
Poly circle(double a) {
  const double u[] = {0, 0.2, 0.4, 0.6, 0.8, 1};
  const double v[] = {1, 0.97979, 0.91651, 0.8, 0.6, 0};
  Poly p;
  // Each loop draws one quarter and skips the point the previous one ended on, so none is doubled:
  // 6 + 5 + 5 + 5 gives 21 entries, the last closing the outline at (0, -a).
  for (int i = 0; i <= 5; ++i) add(p, u[i] * a, -v[i] * a);        // (0,-a) .. (a,0)
  for (int i = 4; i >= 0; --i) add(p, u[i] * a, v[i] * a);         // (0.8a,0.6a) .. (0,a)
  for (int i = 1; i <= 5; ++i) add(p, -u[i] * a, v[i] * a);        // (-0.2a,..) .. (-a,0)
  for (int i = 4; i >= 0; --i) add(p, -u[i] * a, -v[i] * a);       // (-0.8a,-0.6a) .. (0,-a)
  return p;
}

Poly ellipse(double a, double h) {
  // These are half heights, 0.5 h sqrt(1 - u^2), at the matching u: u = 0.2 gives sqrt(0.24 h^2),
  // hence 24 / 100. So h is the full height, while a is half the width.
  const double r24 = std::sqrt(h * h * 24 / 100), r21 = std::sqrt(h * h * 21 / 100);
  const double r16 = std::sqrt(h * h * 16 / 100), r9 = std::sqrt(h * h * 9 / 100);
  const double u[] = {0, 0.2, 0.4, 0.6, 0.8, 1};
  const double v[] = {0.5 * h, r24, r21, r16, r9, 0};
  Poly p;
  for (int i = 0; i <= 5; ++i) add(p, u[i] * a, -v[i]);
  for (int i = 4; i >= 0; --i) add(p, u[i] * a, v[i]);
  for (int i = 1; i <= 5; ++i) add(p, -u[i] * a, v[i]);
  for (int i = 4; i >= 0; --i) add(p, -u[i] * a, -v[i]);
  return p;
}

Poly semicircle(double a) {
  Poly p;
  add(p, a, 0);
  add(p, 0.8 * a, 0.6 * a);
  add(p, 0.6 * a, 0.8 * a);
  add(p, 0.4 * a, 0.91651 * a);
  add(p, 0.2 * a, 0.97979 * a);
  add(p, 0, a);
  add(p, -0.2 * a, 0.97979 * a);
  add(p, -0.4 * a, 0.91651 * a);
  add(p, -0.6 * a, 0.8 * a);
  add(p, -0.8 * a, 0.6 * a);
  add(p, -a, 0);
  add(p, a, 0);
  return p;
}

Poly pentagon(double b) {
  const double P = 1.256637;
  Poly p;
  add(p, 0, 0);
  add(p, b, 0);
  add(p, b + b * std::cos(P), b * std::sin(P));
  add(p, b / 2, 2 * b * std::sin(P));
  add(p, -b * std::cos(P), b * std::sin(P));
  add(p, 0, 0);
  return p;
}

Poly hexagon(double b) {
  // The turn at each corner, pi / 3 cut to five decimals; with b = 1 the outline spans x from
  // about -0.5 to 1.5.
  const double H = 1.04719;
  Poly p;
  add(p, 0, 0);
  add(p, b, 0);
  add(p, b + b * std::cos(H), b * std::sin(H));
  add(p, b, 2 * b * std::sin(H));
  add(p, 0, 2 * b * std::sin(H));
  add(p, -b * std::cos(H), b * std::sin(H));
  add(p, 0, 0);
  return p;
}

Poly septagon(double b) {
  const double A1 = 0.89761, A2 = 1.34638, A3 = 0.34158;
  const double x3 = b + b * std::cos(A1), y3 = b * std::sin(A1);
  // A2 is measured from the negative x axis because this side leans back inward, hence the minus:
  // with b = 1, x goes from about 1.623 to 1.401.
  const double x4 = x3 - b * std::cos(A2), y4 = y3 + b * std::sin(A2);
  Poly p;
  add(p, 0, 0);
  add(p, b, 0);
  add(p, x3, y3);
  add(p, x4, y4);
  add(p, b / 2, y4 + b * std::sin(A3));
  add(p, b / 2 - b * std::cos(A3), y4);
  add(p, -b * std::cos(A1), y3);
  add(p, 0, 0);
  return p;
}

Poly octagon(double b) {
  const double Q = 0.78539;
  const double x3 = b + b * std::cos(Q), y3 = b * std::sin(Q);
  // A vertical side of length b stands on y3; with b = 1 the corner heights are about 0.707, 1.707
  // and 2.414.
  const double y4 = b + y3;
  const double y5 = b + 2 * b * std::sin(Q);
  const double x7 = -b * std::cos(Q);
  Poly p;
  add(p, 0, 0);
  add(p, b, 0);
  add(p, x3, y3);
  add(p, x3, y4);
  add(p, b, y5);
  add(p, 0, y5);
  add(p, x7, y4);
  add(p, x7, b * std::sin(Q));
  add(p, 0, 0);
  return p;
}

}  // namespace

std::vector<ShapePoint> shapePolygon(int rocktype, double a, double b, double c, double h) {
  Poly p;
  switch (rocktype) {
    case 1: case 3: return circle(a);
    case 2: return semicircle(a);
    case 4: return ellipse(a, h);
    case 5:
      // Here a is the offset of the top side and c its length: a = 1, b = 4, c = 2 puts the top
      // corners at x = 3 and x = 1.
      add(p, 0, 0); add(p, b, 0); add(p, a + c, h); add(p, a, h); add(p, 0, 0);
      return p;
    case 6:
      add(p, 0, 0); add(p, b, 0); add(p, a + b, h); add(p, a, h); add(p, 0, 0);
      return p;
    case 7:
      add(p, 0, 0); add(p, b, 0); add(p, b, b); add(p, 0, b); add(p, 0, 0);
      return p;
    case 8:
      add(p, 0, 0); add(p, b, 0); add(p, b, h); add(p, 0, h); add(p, 0, 0);
      return p;
    case 9:
      // The apex sits at x = a, measured from the left end of the base, not from its middle.
      add(p, 0, 0); add(p, b, 0); add(p, a, h); add(p, 0, 0);
      return p;
    case 10: return pentagon(b);
    case 11: return hexagon(b);
    case 12: return septagon(b);
    case 13: return octagon(b);
    default: return p;
  }
}

}  // namespace cragwend
