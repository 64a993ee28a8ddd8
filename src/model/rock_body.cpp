// SPDX-License-Identifier: GPL-3.0-or-later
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
#include <vector>

#include "model/rock_shapes.h"
#include "model/rock_sources.h"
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

namespace {

constexpr int kSphere = 3;
constexpr int kUserDefined = 14;
constexpr double kSphereVolume = 4.1887894;  // 4/3 pi, as the rock shape window takes it

float toSingle(double v) { return static_cast<float>(v); }

}  // namespace

bool populationBody(const RockPopulation& pop, RockBody& rb) {
  rb = RockBody{};
  rb.rocktype = static_cast<int16>(pop.rocktype);
  rb.rocktypechosen = 1;
  rb.rockdensity = toSingle(pop.density);
  std::vector<ShapePoint> poly;
  if (pop.rocktype == kUserDefined) {
    for (const SourcePoint& q : pop.polygon) poly.push_back({toSingle(q.x), toSingle(q.y)});
    if (!poly.empty()) poly.push_back(poly.front());
  } else {
    poly = shapePolygon(pop.rocktype, pop.a, pop.b, pop.c, pop.h);
  }
  if (poly.empty() || poly.size() > static_cast<size_t>(kPolygonCapacity)) return false;
  rb.nrockpoints = static_cast<int16>(poly.size());
  for (size_t j = 0; j < poly.size(); ++j) {
    rb.xrock(static_cast<int>(j) + 1) = poly[j].x;
    rb.yrock(static_cast<int>(j) + 1) = poly[j].y;
  }
  if (!computeRockBody(rb, pop.thickness)) return false;
  if (pop.rocktype == kSphere) {
    rb.rockmass = toSingle(rb.rockdensity * kSphereVolume * pop.a * pop.a * pop.a);
    rb.rockinertia = toSingle(0.4 * rb.rockmass * pop.a * pop.a);
  }
  rb.roundradius = pop.a;
  return std::isfinite(rb.rockmass) && std::isfinite(rb.rockinertia) && rb.rockmass > 0;
}

RockBody scaledBody(const RockBody& base, double s) {
  RockBody rb = base;
  if (s == 1) return rb;
  auto len = [s](float v) { return toSingle(v * s); };
  for (int j = 1; j <= rb.nrockpoints && j <= kPolygonCapacity; ++j) {
    rb.xrock(j) = len(base.xrock(j));
    rb.yrock(j) = len(base.yrock(j));
    rb.xrockrot(j) = len(base.xrockrot(j));
    rb.yrockrot(j) = len(base.yrockrot(j));
    rb.vertexradius(j) = len(base.vertexradius(j));
    rb.rocktriarea(j) = toSingle(base.rocktriarea(j) * s * s);
  }
  rb.xrockcentroid = len(base.xrockcentroid);
  rb.yrockcentroid = len(base.yrockcentroid);
  rb.rockarea = toSingle(base.rockarea * s * s);
  const bool sphere = base.rocktype == kSphere;
  rb.rockmass = toSingle(base.rockmass * (sphere ? s * s * s : s * s));
  rb.rockinertia = toSingle(base.rockinertia * (sphere ? std::pow(s, 5) : s * s * s * s));
  rb.roundradius = base.roundradius * s;
  return rb;
}

}  // namespace cragwend
