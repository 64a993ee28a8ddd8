// SPDX-License-Identifier: GPL-3.0-or-later
// Rolling and pivoting: the rolling accelerations of a disc and a sphere,
// resistance that stops a roll, the roll back after rolling uphill, and
// rigid turning about a vertex or a slope corner.
#include <gtest/gtest.h>

#include <cmath>

#include "engine_fixture.h"

namespace cragwend {
namespace {

// A segment from (10, 40) descending to (110, 10): tan b = 0.3.
const double kTanB = 0.3, kB = std::atan(kTanB);

// A round rock of radius 0.5 resting on that segment with its centre above
// x = 20, at rest but for the spin w0, after a vertex contact on segment 1;
// rollmode is then called at step 1.
void roundRockOnTheIncline(Project& p, int rocktype, float rollres, float w0) {
  test::SegmentProps props;
  props.rollres = rollres;
  test::placeSlope(p, {{10, 40}, {110, 10}}, props);
  test::placeRock(p, rocktype, 0.5);
  test::defaultSettings(p, 3000);
  const float x = static_cast<float>(20 + 0.5 * std::sin(kB));
  const float y = static_cast<float>(37 + 0.5 * std::cos(kB));
  test::startRock(p, x, y, 0, 0, w0);
  CurrentRock& c = p.run.cur;
  for (int j = 1; j <= p.run.rock.nrockpoints; ++j) {
    c.xvertex(j) = x + p.run.rock.xrock(j);
    c.yvertex(j) = y + p.run.rock.yrock(j);
  }
  ContactState& cs = p.run.contact;
  cs.vertexcontact = 1, cs.contactvertex = 1, cs.contactseg = 1;
  c.step = 1;
  c.mode = 2;
}

double speed(const CurrentRock& c, int s) { return std::hypot(c.vxstep(s), c.vystep(s)); }

// With no deviation the rolling speed changes by a dt at every step after
// the set-up step (1): downhill by a = g (sin b - L cos b), uphill (and from
// rest) by -g (sin b + L cos b), with g = 2/3 9.81 for a disc and 5/7 9.81 for a
// sphere. The rolling rock's velocity runs along the segment and its spin is
// speed / R. A disc started uphill is not stopped on its way up although
// its resistance brakes it there: it rolls back and off the lower end.
TEST(RollMode, RollingAcceleratesWithTheRollingFactor) {
  struct Case {
    const char* name;
    int rocktype;
    float w0;  // rad/s; positive turns counter-clockwise, uphill here
    double g;
  };
  const Case cases[] = {{"disc downhill", 1, 0, 2.0 / 3 * 9.81},
                        {"sphere downhill", 3, 0, 5.0 / 7 * 9.81},
                        {"disc uphill, then back", 1, 4, 2.0 / 3 * 9.81}};
  const double L = 0.1, dt = 0.01;
  const double down = std::sin(kB) - L * std::cos(kB), up = -(std::sin(kB) + L * std::cos(kB));
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    OpenProject p;
    roundRockOnTheIncline(p, k.rocktype, static_cast<float>(L), k.w0);
    rollmode(p);
    const CurrentRock& c = p.run.cur;
    EXPECT_EQ(c.mode, 1);  // off the lower end
    const int last = c.step;
    ASSERT_GT(last, 100);
    bool turnedBack = false;
    for (int s = 2; s <= last; ++s) {
      const double e = c.wstep(s) * 0.5;  // signed rolling speed, m/s
      const double before = c.wstep(s - 1) * 0.5;
      // change of w R per second; from rest (w R = 0) the uphill rule, the
      // last that applies, sets the first step
      const double expected = before >= 0 ? k.g * up : -k.g * down;
      ASSERT_NEAR((e - before) / dt, expected, 2e-3) << s;
      ASSERT_NEAR(speed(c, s), std::fabs(e), 1e-5) << s;
      ASSERT_NEAR(c.vystep(s) / c.vxstep(s), -kTanB, 1e-5) << s;
      turnedBack = turnedBack || (before > 0 && e <= 0);
    }
    EXPECT_EQ(turnedBack, k.w0 > 0);
    // It left where its contact point passed x = 110.
    const double xc = c.xstep(last) - 0.5 * std::sin(kB);
    EXPECT_GT(xc, 110);
    EXPECT_LT(xc - speed(c, last) * dt, 110);
  }
}

// A disc rolling down the segment whose resistance L = 0.4 is above tan b
// slows by g (L cos b - sin b) per second and stops on the step where its
// speed reaches 0; that step is not written.
TEST(RollMode, ResistanceStopsADownhillRoll) {
  OpenProject p;
  roundRockOnTheIncline(p, 1, 0.4f, -4);
  rollmode(p);
  const CurrentRock& c = p.run.cur;
  EXPECT_EQ(c.mode, 4);
  const double slowing = 2.0 / 3 * 9.81 * (0.4 * std::cos(kB) - std::sin(kB)) * 0.01;
  const int last = c.step - 1;  // the last step written
  for (int s = 3; s <= last; ++s) ASSERT_NEAR(speed(c, s - 1) - speed(c, s), slowing, 1e-4) << s;
  EXPECT_LT(speed(c, last), slowing);
  EXPECT_NEAR(last, 2.0 / slowing, 2);  // from 2 m/s
  EXPECT_GT(c.xstep(last), c.xstep(2));
  EXPECT_EQ(c.xstep(c.step), 0.0f);
}

// A 1 m square standing on its lower left vertex, 1 mm above a level
// segment, pivots about it counter-clockwise with w0 = 2 rad/s. Its centre
// turns about the vertex at the vertex's radius; while the spin keeps its
// sign, 1/2 Ip w^2 + M g y is conserved (Ip = I + M rho^2); too slow to tip
// over, it swings back and strikes the segment with its right vertex.
TEST(RollMode, PivotTurnsAboutTheVertexConservingEnergy) {
  OpenProject p;
  test::placeSlope(p, {{10, 20}, {50, 20}});
  test::placeRock(p, 7, 0, 1);
  test::defaultSettings(p, 500);
  test::startRock(p, 30, 20.501f, 0, 0, 2);
  CurrentRock& c = p.run.cur;
  const RockBody& rb = p.run.rock;
  for (int j = 1; j <= rb.nrockpoints; ++j) {
    c.xvertex(j) = 30 + rb.xrock(j);
    c.yvertex(j) = 20.501f + rb.yrock(j);
  }
  ContactState& cs = p.run.contact;
  cs.vertexcontact = 1, cs.contactvertex = 1, cs.contactseg = 1;
  c.step = 1;
  c.mode = 2;
  rollmode(p);
  EXPECT_EQ(p.run.contact.contactvertex, 2);  // the impact that ended the swing
  const int last = c.step - 1;  // step c.step is the impact's
  ASSERT_GT(last, 10);
  const double M = rb.rockmass, rho = rb.vertexradius(1), ip = rb.rockinertia + M * rho * rho;
  const Point pivot{29.5f, 20.001f};
  auto energy = [&](int s) { return 0.5 * ip * c.wstep(s) * c.wstep(s) + M * 9.81 * c.ystep(s); };
  bool swungBack = false;
  for (int s = 1; s <= last; ++s) {
    const double dx = c.xstep(s) - pivot.x, dy = c.ystep(s) - pivot.y;
    ASSERT_NEAR(std::hypot(dx, dy), rho, 1e-4) << s;
    // the centre moves at right angles to the lever: v = w x (G - P)
    ASSERT_NEAR(c.vxstep(s), -c.wstep(s) * dy, 1e-3) << s;
    ASSERT_NEAR(c.vystep(s), c.wstep(s) * dx, 1e-3) << s;
    if (s >= 2 && (c.wstep(s) > 0) == (c.wstep(s - 1) > 0)) {
      // J, of 4.4e5: the single-precision height alone is good to 0.04 J
      ASSERT_NEAR(energy(s), energy(s - 1), 0.5) << s;
    }
    swungBack = swungBack || c.wstep(s) < 0;
  }
  EXPECT_TRUE(swungBack);
}

// A small disc pivoting clockwise about a ridge corner 0.5 m from its centre
// leaves the corner once its centre drops below it, with its horizontal
// velocity set to 0, and flies on.
TEST(RollMode, CornerPivotLeavesBelowTheCorner) {
  OpenProject p;
  test::placeSlope(p, {{10, 10}, {20, 20}, {30, 10}});
  test::placeRock(p, 1, 0.2);
  test::defaultSettings(p, 500);
  const float x = static_cast<float>(20 + 0.5 * std::cos(M_PI / 3)), y = static_cast<float>(20 + 0.5 * std::sin(M_PI / 3));
  test::startRock(p, x, y, 0, 0, -3);
  CurrentRock& c = p.run.cur;
  for (int j = 1; j <= p.run.rock.nrockpoints; ++j) {
    c.xvertex(j) = x + p.run.rock.xrock(j);
    c.yvertex(j) = y + p.run.rock.yrock(j);
  }
  ContactState& cs = p.run.contact;
  cs.vertexcontact = 0, cs.cornercontact = 1, cs.contactcorner = 2;
  c.step = 1;
  c.mode = 2;
  rollmode(p);
  EXPECT_EQ(c.mode, 1);
  const int last = c.step;
  EXPECT_LT(c.ystep(last), 20);
  EXPECT_GE(c.ystep(last - 1), 20);
  EXPECT_EQ(c.vxstep(last), 0.0f);
  for (int s = 1; s <= last; ++s) ASSERT_NEAR(std::hypot(c.xstep(s) - 20, c.ystep(s) - 20), 0.5, 1e-5) << s;
}

}  // namespace
}  // namespace cragwend
