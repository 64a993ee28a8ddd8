// SPDX-License-Identifier: GPL-3.0-or-later
// Segment geometry of the default slope, and the degenerate cases.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/slope_geometry.h"
#include "model/run_state.h"

namespace cragwend {
namespace {

// Checks the length, slope and direction worked out for each segment of a slope line. slopeOf
// builds the input: n points give n - 1 segments, with points and segments counted from 1, so it
// needs at least one point. computeSlopeGeometry then fills the segment arrays of that same state,
// which the tests read back.
SlopeState slopeOf(std::initializer_list<std::pair<float, float>> points) {
  SlopeState s;
  s.nslopepoints = static_cast<int16>(points.size());
  s.nsegments = static_cast<int16>(points.size() - 1);
  s.xslope.redim(1, s.nslopepoints);
  s.yslope.redim(1, s.nslopepoints);
  int i = 1;
  for (auto [x, y] : points) {
    s.xslope(i) = x;
    s.yslope(i) = y;
    ++i;
  }
  return s;
}

TEST(SlopeGeometry, DefaultSlopeSegmentTable) {
  SlopeState s = slopeOf({{10, 80}, {10, 70}, {50, 45}, {53, 25}, {80, 25}, {90, 35}, {100, 25},
                          {110, 25}, {130, 20}, {160, 15}, {160, 80}, {10, 80}});
  computeSlopeGeometry(s);
  struct Row { float dx, dy, atn, angle, length; };
  // segangle runs from 0 up to 2 pi: the second segment has atan(-25 / 40) = -0.558599, and adding
  // 2 pi gives 5.724585. Vertical segments have no quotient, so both angles take 3/2 pi going down
  // and pi / 2 going up.
  const Row expected[] = {
      {0, -10, 4.712388f, 4.712388f, 10},         {40, -25, -0.558599f, 5.724585f, 47.1699f},
      {3, -20, -1.421906f, 4.861278f, 20.2237f},  {27, 0, 0, 0, 27},
      {10, 10, 0.785398f, 0.785398f, 14.1421f},   {10, -10, -0.785398f, 5.497786f, 14.1421f},
      {10, 0, 0, 0, 10},                          {20, -5, -0.244979f, 6.038205f, 20.6155f},
      {30, -5, -0.165149f, 6.118035f, 30.4138f},  {0, 65, 1.570796f, 1.570796f, 65},
      {-150, 0, 3.141592f, 3.141592f, 150},
  };
  ASSERT_EQ(s.segangle.hi(), 11);
  for (int i = 1; i <= 11; ++i) {
    // The table counts from 0 and the segments from 1.
    const Row& r = expected[i - 1];
    // Differences of small whole numbers are exact in single precision, so only the angles and
    // lengths need a tolerance.
    EXPECT_EQ(s.segdx(i), r.dx) << i;
    EXPECT_EQ(s.segdy(i), r.dy) << i;
    EXPECT_NEAR(s.segatn(i), r.atn, 5e-7) << i;
    EXPECT_NEAR(s.segangle(i), r.angle, 5e-7) << i;
    EXPECT_NEAR(s.seglength(i), r.length, 5e-5) << i;
  }
  // The last segment runs back leftwards and takes pi as held in single precision.
  EXPECT_EQ(s.segangle(11), 3.141592f);
}

// Both differences are 0 here, and a plain dy / dx would be 0 / 0, a NaN that spreads into
// whatever uses the angle. The segment must hold plain zeros instead.
TEST(SlopeGeometry, RepeatedPointGivesAZeroSegment) {
  SlopeState s = slopeOf({{10, 20}, {10, 20}, {30, 10}});
  computeSlopeGeometry(s);
  EXPECT_EQ(s.segdx(1), 0);
  EXPECT_EQ(s.segdy(1), 0);
  EXPECT_EQ(s.segatn(1), 0);
  EXPECT_EQ(s.segangle(1), 0);
  EXPECT_EQ(s.seglength(1), 0);
}

TEST(SlopeGeometry, LeftwardSegmentsLieBetweenHalfPiAndThreeHalfPi) {
  // Leftward segments add pi to the arctangent: (-10, 10) gives -pi/4 + pi = 2.356, and (-10, -15)
  // gives 0.983 + pi = 4.124.
  SlopeState s = slopeOf({{50, 10}, {40, 20}, {30, 5}});
  computeSlopeGeometry(s);
  for (int i = 1; i <= 2; ++i) {
    EXPECT_GT(s.segangle(i), 1.570796f);
    EXPECT_LT(s.segangle(i), 4.712388f);
  }
}

}  // namespace
}  // namespace cragwend
