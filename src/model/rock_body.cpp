// Rock body computation: area, centroid, vertex polar form, mass and inertia.
//
// Compute rock body sums the triangles (centroid-free origin, entry j,
// entry j+1) for the area and centroid, then, with the polygon centred, the
// polar moment of each triangle (centroid, entry i, entry i+1):
//   I_i = r q^3 / 12 + r q (r^2 + p r + p^2) / 12
// where entry i lies at distance r on the x axis of a rotated frame and
// entry i+1 is (p, q) in that frame; times density and thickness (kg m^2).
#include "model/rock_body.h"

#include <algorithm>
#include <cmath>

#include "model/run_state.h"

namespace cragwend {

float polarAngle(float x, float y, float unchanged) {
  if (x > 0 && y > 0) return static_cast<float>(std::atan(static_cast<double>(y / x)));
  if (x < 0 && y > 0) return static_cast<float>(std::atan(static_cast<double>(y / x)) + kPi);
  if (x < 0 && y < 0) return static_cast<float>(std::atan(static_cast<double>(y / x)) + kPi);
  if (x > 0 && y < 0) return static_cast<float>(std::atan(static_cast<double>(y / x)) + kTwoPi);
  if (x == 0 && y > 0) return kHalfPi;
  if (x == 0 && y < 0) return kThreeHalfPi;
  if (x > 0 && y == 0) return 0.0f;
  if (x < 0 && y == 0) return kPi;
  return unchanged;
}

bool computeRockBody(RockBody& rb, double thickness) {
  const int n = rb.nrockpoints;
  if (n > kPolygonCapacity || n < 1) return false;
  float area = 0.0f;
  double sx = 0.0, sy = 0.0;
  PolygonArray tri;
  for (int j = 1; j <= n - 1; ++j) {
    const double xj = rb.xrock(j), yj = rb.yrock(j), xk = rb.xrock(j + 1), yk = rb.yrock(j + 1);
    tri(j) = static_cast<float>(0.5 * (xj * yk - xk * yj));
    area += tri(j);
    sy += tri(j) * (yj + yk) / 3.0;
    sx += tri(j) * (xj + xk) / 3.0;
  }
  if (area == 0.0f) return false;  // no centroid: the caller refuses the shape
  rb.rocktriarea = tri;
  rb.rockarea = area;
  rb.xrockcentroid = static_cast<float>(sx / area);
  rb.yrockcentroid = static_cast<float>(sy / area);
  for (int j = 1; j <= n; ++j) {
    rb.xrock(j) = rb.xrock(j) - rb.xrockcentroid;
    rb.yrock(j) = rb.yrock(j) - rb.yrockcentroid;
  }
  for (int j = 1; j <= n; ++j) {
    const double x = rb.xrock(j), y = rb.yrock(j);
    rb.vertexradius(j) = static_cast<float>(std::sqrt(x * x + y * y));
    rb.xrockrot(j) = rb.xrock(j);
    rb.yrockrot(j) = rb.yrock(j);
  }
  for (int j = 1; j <= n; ++j) rb.vertexangle0(j) = polarAngle(rb.xrockrot(j), rb.yrockrot(j), rb.vertexangle0(j));
  for (int j = 1; j <= n; ++j) rb.vertexangle(j) = rb.vertexangle0(j);

  float inertia = 0.0f;
  for (int i = 1; i <= n - 1; ++i) {
    const double xi = rb.xrock(i), yi = rb.yrock(i), xk = rb.xrock(i + 1), yk = rb.yrock(i + 1);
    const double r = std::sqrt(xi * xi + yi * yi);
    const double theta = rb.vertexangle0(i);
    const double p = xk * std::cos(theta) + yk * std::sin(theta);
    const double q = -xk * std::sin(theta) + yk * std::cos(theta);
    inertia = static_cast<float>(
        inertia + (r * q * q * q / 12.0 + r * q * (r * r + p * r + p * p) / 12.0) * rb.rockdensity * thickness);
  }
  rb.rockinertia = inertia;
  rb.rockmass = static_cast<float>(static_cast<double>(rb.rockdensity) * rb.rockarea * thickness);
  return true;
}

}  // namespace cragwend
