// SPDX-License-Identifier: GPL-3.0-or-later
// A side lying on a segment: sliding under Coulomb friction, holding at
// the friction limit, tipping over its lower edge where the slope's push
// would leave the side, and a block sliding over a convex edge.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine_fixture.h"

namespace cragwend {
namespace {

// A rectangle b wide and h high lying on its bottom side on segment 1 of
// the slope, which falls to the right at tan(t), at rest with the middle
// of its side at x; held as a side on the segment.
void blockOnItsSide(Project& p, const std::vector<Point>& slope, float mu, double x, double b = 1, double h = 1,
                    double v = 0) {
  test::SegmentProps props;
  props.friction = mu;
  test::placeSlope(p, slope, props);
  test::placeRock(p, b == h ? 7 : 8, 0, b, h);
  test::defaultSettings(p, 3000);
  const SlopeState& s = p.run.slope;
  const double t = std::atan2(s.yslope(1) - s.yslope(2), s.xslope(2) - s.xslope(1));
  const double y = s.yslope(1) - (x - s.xslope(1)) * std::tan(t);
  const double cx = x + 0.5 * h * std::sin(t), cy = y + 0.5 * h * std::cos(t);
  test::startRock(p, static_cast<float>(cx), static_cast<float>(cy));
  test::placeMotion(p, {cx, cy, v * std::cos(t), -v * std::sin(t), 0, -t});
  ASSERT_EQ(test::holdFace(p, 1, 1, 2), 3);
}

double speed(const CurrentRock& c, int s) { return std::hypot(c.vxstep(s), c.vystep(s)); }

// On a 1:2 slope with mu = 0.2 the block slides from rest at
// a = 9.81 (sin t - mu cos t) = 2.632 m/s^2 along the segment, without
// turning: its speed at time T is a T and its path a T^2 / 2 (exact for
// any step), until it has left its segment.
TEST(SlideMode, BlockSlidesWithCoulombFriction) {
  OpenProject p;
  blockOnItsSide(p, {{10, 60}, {110, 10}, {150, 10}}, 0.2f, 30);
  const double t = std::atan(0.5), a = 9.81 * (std::sin(t) - 0.2 * std::cos(t)), dt = 0.01;
  slidemode(p);
  const CurrentRock& c = p.run.cur;
  const int last = c.step - 1;
  ASSERT_GT(last, 100);
  for (int s = 1; s <= last; ++s) {
    const double T = s * dt;
    ASSERT_NEAR(speed(c, s), a * T, 1e-4 + 1e-5 * a * T) << s;
    const double path = 0.5 * a * T * T;  // m; single-precision positions are good to about 1e-5 of it
    ASSERT_NEAR(std::hypot(c.xstep(s) - c.xstep(0), c.ystep(s) - c.ystep(0)), path, 1e-4 + 1e-5 * path) << s;
    ASSERT_EQ(c.wstep(s), 0.0f);
    ASSERT_NEAR(c.vystep(s) / c.vxstep(s), -0.5, 1e-5) << s;
  }
  EXPECT_NE(c.mode, 3);
}

// At exactly atan(mu) friction holds, on a segment rising by mu m per
// metre as on one falling so: the segment's rise over run in single
// precision equals mu, and the block rests without moving (on a 1:2 slope
// descending, the tangent of its direction angle would read 0.500000298
// and let it creep). 2 % less friction lets it go, downhill.
TEST(SlideMode, BlockAtTheFrictionLimitHolds) {
  struct Case {
    const char* name;
    std::vector<Point> slope;
    float mu;
    bool holds;
  };
  const Case cases[] = {
      {"falling, mu = tan", {{10, 60}, {110, 10}}, 0.5f, true},
      {"rising, mu = tan", {{10, 10}, {110, 60}}, 0.5f, true},
      {"falling, 2 % less friction", {{10, 60}, {110, 10}}, 0.49f, false},
      {"rising, 2 % less friction", {{10, 10}, {110, 60}}, 0.49f, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    OpenProject p;
    blockOnItsSide(p, k.slope, k.mu, 50);
    const double x0 = p.run.cur.xstep(0);
    slidemode(p);
    const CurrentRock& c = p.run.cur;
    if (k.holds) {
      EXPECT_EQ(c.mode, 4);
      EXPECT_EQ(c.step, 2);  // rests at once, where it lay
      EXPECT_NEAR(c.xstep(1), x0, 1e-4);
    } else {
      EXPECT_GT(c.step, 10);
      const bool falling = k.slope[1].y < k.slope[0].y;
      EXPECT_EQ(c.xstep(5) > x0, falling);  // downhill
    }
  }
}

// Friction that holds a block does not hold it up where its weight falls
// outside its side: a 1 m cube holds on 40 degrees (its weight falls
// within the side until 45), a block 1 m wide and 3 m high held on 30
// degrees (tan 30 = 0.58 < mu = 0.9) tips over its lower edge (its weight
// leaves the side at atan(1/3) = 18.4 degrees) and pivots on the lower
// vertex of its side.
TEST(SlideMode, ABlockTipsWhereItsWeightLeavesItsSide) {
  struct Case {
    const char* name;
    double degrees, h;
    int mode, pivot;
  };
  const Case cases[] = {{"cube on 40 degrees", 40, 1, 4, 0}, {"tall block on 30 degrees", 30, 3, 2, 2}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    OpenProject p;
    const float drop = static_cast<float>(100 * std::tan(k.degrees * M_PI / 180));
    blockOnItsSide(p, {{10, 10 + drop}, {110, 10}}, 0.9f, 50, 1, k.h);
    slidemode(p);
    EXPECT_EQ(p.run.cur.mode, k.mode);
    if (k.pivot) {
      EXPECT_EQ(p.run.contact.held.kind, HeldContact::Kind::Pivot);
      EXPECT_EQ(p.run.contact.held.vertex, k.pivot);
    }
  }
}

// A block sliding along level ground towards a convex edge, where the
// slope falls away at 30 degrees: it slides on while its weight is carried
// by the part of its side still over the level segment, then tips over the
// edge, pivoting on the slope corner, and ends on the lower slope.
TEST(SlideMode, ABlockSlidingOverAnEdgeTipsOverIt) {
  OpenProject p;
  blockOnItsSide(p, {{10, 20}, {30, 20}, {60, 20 - 30 * 0.57735f}, {120, 2.68f}, {121, 40}}, 0.5f, 28, 1, 1, 5);
  test::runModes(p);
  const CurrentRock& c = p.run.cur;
  EXPECT_EQ(c.mode, 4);
  // While it slides over the edge its centre stays above the level part.
  int firstOff = 1;
  while (firstOff < c.step && c.contactstep(firstOff) == 1 && c.ystep(firstOff) > 20.49f) ++firstOff;
  EXPECT_GT(c.xstep(firstOff - 1), 29.5f);
  EXPECT_GT(c.xstep(c.step - 2), 31);  // beyond the edge
}

}  // namespace
}  // namespace cragwend
