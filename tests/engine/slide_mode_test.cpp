// SPDX-License-Identifier: GPL-3.0-or-later
// Sliding: the friction acceleration, the start from rest, the holding test
// at the friction limit, the lift over a convex corner, leaving by whole
// metres, and the entries that end a slide at once.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine_fixture.h"
#include "support/recording_host.h"

namespace cragwend {
namespace {

// A 1 m square at rest with centre (x, y), its entry 1 (lower left) the
// contact vertex on segment k, after a step at index 4 whose recorded
// velocities were (5, -5); slidemode is then called at step 5.
void squareReadyToSlide(Project& p, const std::vector<Point>& slope, float mu, float x, float y, int k = 1) {
  test::SegmentProps props;
  props.friction = mu;
  test::placeSlope(p, slope, props);
  test::placeRock(p, 7, 0, 1);
  test::defaultSettings(p, 3000);
  test::startRock(p, x, y);
  CurrentRock& c = p.run.cur;
  for (int j = 1; j <= p.run.rock.nrockpoints; ++j) {
    c.xvertex(j) = x + p.run.rock.xrock(j);
    c.yvertex(j) = y + p.run.rock.yrock(j);
  }
  c.xstep(4) = x, c.ystep(4) = y, c.vxstep(4) = 5, c.vystep(4) = -5;
  ContactState& cs = p.run.contact;
  cs.vertexcontact = 1, cs.contactvertex = 1, cs.contactseg = static_cast<int16>(k);
  c.step = 5;
  c.mode = 3;
}

double speed(const CurrentRock& c, int s) { return std::hypot(c.vxstep(s), c.vystep(s)); }

// On a segment from (10, 60) to (110, 10), tan b = 0.5, with mu = 0.2 the
// block slides from rest with a = 9.81 (sin b - mu cos b) = 2.632 m/s^2
// along the segment, drawing its friction once. The recorded velocities of
// the step before the slide are replaced by rest. The slide leaves its
// segment on the first step whose leftmost vertex, rounded to whole metres
// at the start of the step, is past x = 110.
TEST(SlideMode, BlockSlidesWithCoulombFriction) {
  OpenProject p;
  // lower left vertex 1 mm above the segment's line at x = 29.5
  squareReadyToSlide(p, {{10, 60}, {110, 10}}, 0.2f, 30, 50.751f);
  const auto draws = p.rng.draws();
  slidemode(p);
  const CurrentRock& c = p.run.cur;
  EXPECT_EQ(c.mode, 1);
  EXPECT_EQ(p.rng.draws() - draws, 2u);
  EXPECT_EQ(c.vxstep(4), 0.0f);
  EXPECT_EQ(c.vystep(4), 0.0f);
  const double b = std::atan(0.5), a = 9.81 * (std::sin(b) - 0.2 * std::cos(b)), dt = 0.01;
  const int last = c.step;
  ASSERT_GT(last, 600);
  for (int s = 5; s <= last; ++s) {
    ASSERT_NEAR(speed(c, s), a * dt * (s - 4), 2e-4) << s;
    ASSERT_NEAR(c.vystep(s) / c.vxstep(s), -0.5, 1e-5) << s;
    ASSERT_EQ(c.wstep(s), 0.0f);
  }
  EXPECT_EQ(c.contactstep(last), 1);
  EXPECT_EQ(c.contactstep(last - 1), 0);
  // the leftmost vertex, half a metre left of the centre, before each step
  EXPECT_GT(std::nearbyint(c.xstep(last - 1) - 0.5), 110);
  EXPECT_LE(std::nearbyint(c.xstep(last - 2) - 0.5), 110);
}

// At exactly atan(mu) friction holds, on a segment rising by mu m per
// metre as on one falling so: the segment's rise over run in single
// precision equals mu, and the block stops without taking a step (on a
// 1:2 slope descending, the tangent of its direction angle would read
// 0.500000298 and let it creep). 2 % less friction lets it go, downhill.
TEST(SlideMode, BlockAtTheFrictionLimitHolds) {
  for (bool descending : {false, true}) {
    for (float mu : {0.2f, 0.25f, 0.3f, 0.5f, 0.6f, 0.75f, 1.0f}) {
      SCOPED_TRACE(testing::Message() << (descending ? "descending, mu " : "ascending, mu ") << mu);
      for (bool lessFriction : {false, true}) {
        OpenProject p;
        const float top = 10 + 40 * mu;
        const std::vector<Point> slope = descending ? std::vector<Point>{{10, top}, {50, 10}}
                                                    : std::vector<Point>{{10, 10}, {50, top}};
        squareReadyToSlide(p, slope, lessFriction ? mu * 0.98f : mu, descending ? 20 : 40, 60);
        slidemode(p);
        const CurrentRock& c = p.run.cur;
        if (lessFriction) {
          EXPECT_NE(c.mode, 4);
          ASSERT_GT(c.step, 5);
          if (descending) EXPECT_GT(c.vxstep(5), 0.0f);
          else EXPECT_LT(c.vxstep(5), 0.0f);
        } else {
          EXPECT_EQ(c.mode, 4);
          EXPECT_EQ(c.step, 5);
        }
      }
    }
  }
}

// Across a convex corner: a level segment to (20, 40), then a descending
// one (tan b = 0.5). The square stands on the level part with its lower
// right vertex over the descending segment; that vertex is the contact of
// segment 2, and its uphill neighbour, the lower left vertex at x = 19.8,
// lies below the line of segment 2 by d = 0.099 cos b. The first step lifts
// the block by 2 d along that segment's upward normal; sliding follows.
TEST(SlideMode, FirstStepLiftsABlockAcrossAConvexCorner) {
  OpenProject p;
  squareReadyToSlide(p, {{10, 40}, {20, 40}, {60, 20}}, 0.2f, 20.3f, 40.501f, 2);
  p.run.contact.contactvertex = 2;
  slidemode(p);
  const CurrentRock& c = p.run.cur;
  const double b = std::atan(0.5), o = 2 * 0.099 * std::cos(b);
  EXPECT_NEAR(c.xstep(5) - 20.3, o * std::sin(b), 1e-5);
  EXPECT_NEAR(c.ystep(5) - 40.501, o * std::cos(b), 1e-5);
  const double a = 9.81 * (std::sin(b) - 0.2 * std::cos(b)) * 0.01;
  EXPECT_NEAR(speed(c, 5), a, 1e-6);  // recorded, though the lift did the moving
  EXPECT_NEAR(c.xstep(6) - c.xstep(5), 2 * a * std::cos(b) * 0.01 * 1.005, 1e-6);
  EXPECT_GT(c.step, 6);
}

// Entries that end the slide at once: a level, vertical or leftward
// segment stops the rock (after the friction draws); no vertex contact ever
// recorded (segment 0) ends it silently with mode 5.
TEST(SlideMode, EntriesThatEndTheSlideAtOnce) {
  struct Case {
    const char* name;
    std::vector<Point> slope;
    int segment;
    int mode;
    unsigned draws;
  };
  const Case cases[] = {
      {"level", {{10, 40}, {50, 40}}, 1, 4, 2},
      {"vertical", {{10, 40}, {10, 80}}, 1, 4, 2},
      {"leftward", {{50, 40}, {10, 20}}, 1, 4, 2},
      {"no vertex contact yet", {{10, 60}, {110, 10}}, 0, 5, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    test::RecordingHost host;
    OpenProject p(&host);
    squareReadyToSlide(p, k.slope, 0.2f, 30, 70, k.segment);
    const auto draws = p.rng.draws();
    slidemode(p);
    EXPECT_EQ(p.run.cur.mode, k.mode);
    EXPECT_EQ(p.run.cur.step, 5);
    EXPECT_EQ(p.rng.draws() - draws, k.draws);
    EXPECT_TRUE(host.messages.empty());
  }
}

}  // namespace
}  // namespace cragwend
