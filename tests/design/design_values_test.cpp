// SPDX-License-Identifier: GPL-3.0-or-later
// Percentiles, sample statistics and the height above the slope, by a scan
// of every segment and by the per-metre index of the rock digests.
#include <gtest/gtest.h>

#include <cmath>

#include "model/run_state.h"
#include "results/bounce_height.h"
#include "results/rock_digest.h"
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

// The indexed height is the scan's, bit for bit, on profiles with an
// overhang, a cliff, points on whole metres, a descent to the left and a
// slope too long to index, at points on and between metres, on bin edges,
// beyond both ends and at a non-number.
TEST(BounceHeight, IndexedHeightIsTheScansHeight) {
  const std::vector<SlopeState> profiles{
      profile({{0, 10}, {30, 20}, {10, 30}, {10, 40}}),
      profile({{-3.5f, 50}, {2, 40}, {2, 30}, {7.25f, 29}, {7.25f, 28}, {12, 12}}),
      profile({{40, 0}, {20, 5}, {0.5f, 30}}),
      profile({{0, 100}, {150000, 0}})};
  const std::vector<float> xs{-4, -3.5f, -0.01f, 0, 0.5f, 1, 1.999f, 2, 7.25f, 10, 11.5f, 20, 29.99f, 30, 31,
                              40, 75000.5f, 150000, std::nanf("")};
  for (size_t i = 0; i < profiles.size(); ++i) {
    const DigestLayout l = makeDigestLayout({}, &profiles[i], {});
    EXPECT_EQ(l.index.empty(), i == 3);
    for (float x : xs)
      for (float y : {-5.0f, 11.0f, 26.0f, 35.0f, 60.0f}) {
        SCOPED_TRACE(testing::Message() << "profile " << i << " at " << x << ", " << y);
        const auto scan = heightAboveSlope(profiles[i], x, y), indexed = heightAbove(l, x, y);
        ASSERT_EQ(scan.has_value(), indexed.has_value());
        if (scan && !std::isnan(*scan)) {
          EXPECT_EQ(*scan, *indexed);
        }
      }
  }
}

}  // namespace
}  // namespace cragwend
