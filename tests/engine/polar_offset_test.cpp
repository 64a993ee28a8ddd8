// SPDX-License-Identifier: GPL-3.0-or-later
// Polar offsets against the library's sine and cosine: the same bits for
// every radius and angle a rock can have, including the cases where the
// fast estimate must hand over to the library.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "engine/polar_offset.h"

namespace cragwend {
namespace {

// radius (cos, sin)(angle) as the engine once computed it, rounded to single.
void expectLibraryBits(float radius, float angle) {
  const double x = static_cast<double>(radius) * std::cos(static_cast<double>(angle));
  const double y = static_cast<double>(radius) * std::sin(static_cast<double>(angle));
  const PolarOffset o = polarOffset(radius, angle);
  ASSERT_TRUE(o.ok) << radius << " " << angle;
  ASSERT_EQ(std::bit_cast<std::uint32_t>(o.x), std::bit_cast<std::uint32_t>(static_cast<float>(x)))
      << "radius " << radius << " angle " << angle;
  ASSERT_EQ(std::bit_cast<std::uint32_t>(o.y), std::bit_cast<std::uint32_t>(static_cast<float>(y)))
      << "radius " << radius << " angle " << angle;
}

TEST(PolarOffset, SameBitsAsTheLibraryOverRandomAnglesAndRadii) {
  std::uint64_t s = 0x9e3779b97f4a7c15ULL;
  auto next = [&s] {
    s ^= s << 13, s ^= s >> 7, s ^= s << 17;
    return s;
  };
  auto uniform = [&](double lo, double hi) { return lo + (hi - lo) * static_cast<double>(next() >> 11) * 0x1p-53; };
  // Angles of a turning rock (a few turns either way, and long spins), radii
  // from millimetres to hundreds of metres.
  for (int i = 0; i < 2'000'000; ++i) {
    const double span = i % 4 == 0 ? 2e4 : (i % 4 == 1 ? 200 : 7);
    const auto angle = static_cast<float>(uniform(-span, span));
    const auto radius = static_cast<float>(std::exp(uniform(std::log(1e-3), std::log(500.0))));
    expectLibraryBits(radius, angle);
  }
}

TEST(PolarOffset, SameBitsNearTheAxesAndAtTheEdges) {
  // Every single within a few hundred ulps of multiples of pi/4, where sine
  // or cosine passes zero or the reduction changes quadrant.
  for (int q = -400; q <= 400; ++q) {
    const auto centre = static_cast<float>(q * 0.78539816339744830962);
    float a = centre;
    for (int i = 0; i < 300; ++i) a = std::nextafter(a, -1e9f);
    for (int i = 0; i < 600; ++i, a = std::nextafter(a, 1e9f))
      for (float radius : {0.5f, 1.0f, 0.70710678f, 3.3f}) expectLibraryBits(radius, a);
  }
  // Zeros of either sign, tiny and large angles, tiny and huge radii, the
  // quadrant constants of the engine, and the first angle past the fast range.
  const std::vector<float> angles = {0.0f, -0.0f, 1e-30f, -1e-30f, 1e-45f, 1.570796f, 3.141592f, 4.712388f,
                                     6.283184f, 99999.99f, 100000.0f, 100001.0f, -100001.0f, 1e20f, -3e38f};
  const std::vector<float> radii = {0.0f, -0.0f, 1e-45f, 1e-21f, 1e-19f, 0.25f, 1e30f, 3.4e38f, -2.0f};
  for (float a : angles)
    for (float r : radii) expectLibraryBits(r, a);
}

TEST(PolarOffset, NotANumberOrAnInfiniteRadiusIsNoOffset) {
  const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
  EXPECT_FALSE(polarOffset(1.0f, nan).ok);
  EXPECT_FALSE(polarOffset(1.0f, inf).ok);
  EXPECT_FALSE(polarOffset(nan, 0.5f).ok);
  EXPECT_FALSE(polarOffset(inf, 0.5f).ok);
}

}  // namespace
}  // namespace cragwend
