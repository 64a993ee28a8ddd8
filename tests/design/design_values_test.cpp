// SPDX-License-Identifier: GPL-3.0-or-later
// Percentiles, sample statistics and the height above the slope.
#include <gtest/gtest.h>

#include <cmath>

#include "model/run_state.h"
#include "results/bounce_height.h"
#include "results/statistics.h"

namespace cragwend {
namespace {

TEST(Statistics, PercentilesInterpolateBetweenClosestRanks) {
  // Sorted: 1 2 3 4 10. h = 4 p; p50 -> v[2] = 3; p90 -> h = 3.6 -> 4 + 0.6 * 6 = 7.6;
  // p95 -> h = 3.8 -> 4 + 0.8 * 6 = 8.8; p98 -> h = 3.92 -> 9.52.
  const SampleStats s = describe({10, 2, 4, 1, 3});
  EXPECT_EQ(s.count, 5);
  EXPECT_DOUBLE_EQ(s.mean, 4.0);
  EXPECT_NEAR(s.stddev, std::sqrt(50.0 / 4.0), 1e-12);  // squared deviations sum to 50
  EXPECT_DOUBLE_EQ(s.p50, 3.0);
  EXPECT_NEAR(s.p90, 7.6, 1e-12);
  EXPECT_NEAR(s.p95, 8.8, 1e-12);
  EXPECT_NEAR(s.p98, 9.52, 1e-12);
  EXPECT_DOUBLE_EQ(s.min, 1);
  EXPECT_DOUBLE_EQ(s.max, 10);
}

TEST(Statistics, SmallAndEmptySamples) {
  EXPECT_FALSE(percentile({}, 50));
  EXPECT_EQ(describe({}).count, 0);
  const SampleStats one = describe({7});
  EXPECT_DOUBLE_EQ(one.p95, 7);
  EXPECT_DOUBLE_EQ(one.stddev, 0);
  EXPECT_DOUBLE_EQ(*percentile({1, 2}, 50), 1.5);
  EXPECT_DOUBLE_EQ(*percentile({1, 2}, 100), 2);
}

SlopeState profile(std::initializer_list<std::pair<float, float>> pts) {
  SlopeState s;
  s.nslopepoints = static_cast<int16>(pts.size());
  s.xslope.redim(1, s.nslopepoints);
  s.yslope.redim(1, s.nslopepoints);
  int i = 1;
  for (auto [x, y] : pts) {
    s.xslope(i) = x;
    s.yslope(i++) = y;
  }
  return s;
}

TEST(BounceHeight, HeightAboveTheSlopeBeneath) {
  // A segment falling from (0, 20) to (20, 10): at x = 8 the slope is at 16.
  const SlopeState s = profile({{0, 20}, {20, 10}, {40, 10}});
  EXPECT_NEAR(*heightAboveSlope(s, 8, 19), 3.0f, 1e-5f);
  EXPECT_NEAR(*heightAboveSlope(s, 30, 10.5f), 0.5f, 1e-6f);
  EXPECT_FALSE(heightAboveSlope(s, 50, 10));
}

TEST(BounceHeight, OverhangTakesTheNearestPartBelow) {
  // The profile runs out to x = 30 at y = 20 and back to x = 10 at y = 30 (an
  // overhang), then up a cliff: at x = 20 parts lie at 15 (below), 25 (the
  // overhang's underside) and 30.
  const SlopeState s = profile({{0, 10}, {30, 20}, {10, 30}, {10, 40}});
  const float yAt20 = 10 + 20 * 10 / 30.0f;  // 16.67 on the first segment
  const float yOver = 25;                     // on the second segment, half way
  EXPECT_NEAR(*heightAboveSlope(s, 20, 20), 20 - yAt20, 1e-4f);  // under the overhang
  EXPECT_NEAR(*heightAboveSlope(s, 20, 27), 27 - yOver, 1e-4f);  // on top of it
  EXPECT_NEAR(*heightAboveSlope(s, 20, 12), 12 - yAt20, 1e-4f);  // beneath everything: negative
}

}  // namespace
}  // namespace cragwend
