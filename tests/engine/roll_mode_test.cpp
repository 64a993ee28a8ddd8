// SPDX-License-Identifier: GPL-3.0-or-later
// Rolling and pivoting: the rolling accelerations of a disc and a sphere,
// resistance that stops a roll at the distance its energy allows, a pivot
// that keeps its point and its energy, and pivots that leave their point
// where the slope would have to pull.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/impact_response.h"
#include "engine_fixture.h"

namespace cragwend {
namespace {

// A segment from (10, 40) descending to (110, 10): tan b = 0.3.
const double kTanB = 0.3, kB = std::atan(kTanB);

// A round rock of radius 0.5 on that segment, its contact point at x = 20,
// rolling downhill at speed v (negative: uphill), held as rolling.
void roundRockOnTheIncline(Project& p, int rocktype, float rollres, double v, float dt = 0.01f) {
  test::SegmentProps props;
  props.rollres = rollres;
  test::placeSlope(p, {{10, 40}, {110, 10}}, props);
  test::placeRock(p, rocktype, 0.5);
  test::defaultSettings(p, 3000);
  p.run.settings.dt = dt;
  const double R = p.run.rock.vertexradius(1);
  const double x = 20 + R * std::sin(kB), y = 37 + R * std::cos(kB);
  test::startRock(p, static_cast<float>(x), static_cast<float>(y));
  const double tx = std::cos(kB), ty = -std::sin(kB);
  test::placeMotion(p, {x, y, v * tx, v * ty, -v / R, 0});
  ASSERT_EQ(test::holdRolling(p, 1), 2);
}

double speed(const CurrentRock& c, int s) { return std::hypot(c.vxstep(s), c.vystep(s)); }
double downhill(const CurrentRock& c, int s) { return c.vxstep(s) > 0 ? speed(c, s) : -speed(c, s); }

// Without resistance a disc rolls down from rest at 2/3 g sin b and a
// sphere at 5/7 g sin b: its speed at time t is that times t, its path
// along the segment that times t^2 / 2 (exact for any step). Its velocity
// runs along the segment and its spin is -v / R. A disc started uphill
// against resistance L = 0.1 slows at g (sin b + L cos b), turns and rolls
// back down at g (sin b - L cos b). Every roll ends at the profile's end.
TEST(RollMode, RollingFollowsTheRollingFactor) {
  struct Case {
    const char* name;
    int rocktype;
    float L;
    double v0, g;  // m/s downhill; the rolling factor, m/s^2
  };
  const Case cases[] = {{"disc from rest", 1, 0, 0, 2.0 / 3 * 9.81},
                        {"sphere from rest", 3, 0, 0, 5.0 / 7 * 9.81},
                        {"disc uphill, then back", 1, 0.1f, -4, 2.0 / 3 * 9.81}};
  const double dt = 0.01;
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    OpenProject p;
    roundRockOnTheIncline(p, k.rocktype, k.L, k.v0);
    rollmode(p);
    const CurrentRock& c = p.run.cur;
    EXPECT_EQ(c.mode, 1);  // off the profile's lower end
    const int last = c.step - 1;
    ASSERT_GT(last, 100);
    const double up = k.g * (std::sin(kB) + k.L * std::cos(kB)), down = k.g * (std::sin(kB) - k.L * std::cos(kB));
    const double turn = -k.v0 / up;  // s, when the uphill roll comes to rest
    const double R = p.run.rock.vertexradius(1);
    for (int s = 1; s < last; ++s) {
      const double t = s * dt;
      const double v = t < turn ? k.v0 + up * t : down * (t - turn);
      ASSERT_NEAR(downhill(c, s), v, 1e-4 + 1e-5 * std::fabs(v)) << s;
      ASSERT_NEAR(c.vystep(s) / c.vxstep(s), -kTanB, 1e-5) << s;
      ASSERT_NEAR(c.wstep(s), -downhill(c, s) / R, 1e-4) << s;
    }
    if (k.v0 == 0) {
      // x of the contact point, 20 + (a t^2 / 2) cos b
      const double t = (last - 1) * dt;
      EXPECT_NEAR(c.xstep(last - 1) - R * std::sin(kB), 20 + 0.5 * down * t * t * std::cos(kB), 1e-3);
    }
  }
}

// Resistance L = 0.4 above tan b stops a disc rolling down at 2 m/s where
// its speed runs out: after v^2 / (2 a) along the segment, a = g (L cos b -
// sin b), whatever the step; the rock ends at rest there.
TEST(RollMode, ResistanceStopsARollWhereItsSpeedRunsOut) {
  const double a = 2.0 / 3 * 9.81 * (0.4 * std::cos(kB) - std::sin(kB)), distance = 2.0 * 2.0 / (2 * a);
  for (float dt : {0.02f, 0.01f, 0.0025f}) {
    SCOPED_TRACE(dt);
    OpenProject p;
    roundRockOnTheIncline(p, 1, 0.4f, 2, dt);
    rollmode(p);
    const CurrentRock& c = p.run.cur;
    EXPECT_EQ(c.mode, 4);
    const int last = c.step - 1;
    EXPECT_EQ(speed(c, last), 0.0f);
    const double rolled = std::hypot(c.xstep(last) - c.xstep(0), c.ystep(last) - c.ystep(0));
    EXPECT_NEAR(rolled, distance, 1e-4);
    EXPECT_NEAR(last * dt, 2 / a, dt);
  }
}

// A 1 m square standing on its lower left vertex, 1 mm above a level
// segment, turning about that vertex at w0 = 2 rad/s counter-clockwise.
void squareOnItsVertex(Project& p, double w0, float friction) {
  test::SegmentProps props;
  props.friction = friction;
  props.rollres = 0;
  test::placeSlope(p, {{10, 20}, {50, 20}}, props);
  test::placeRock(p, 7, 0, 1);
  test::defaultSettings(p, 500);
  test::startRock(p, 30, 20.501f);
  // v = w z x (G - P), G - P = (0.5, 0.5)
  test::placeMotion(p, {30, 20.501, -0.5 * w0, 0.5 * w0, w0, 0});
  ASSERT_EQ(test::holdVertexPivot(p, 1, 1), 2);
}

// The pivot turns the square about the vertex, which stays where it stood;
// without rolling resistance 1/2 Ip w^2 + M g y stays what it was (Ip = I +
// M rho^2). Too slow to tip over, it swings back until its right vertex
// strikes the segment.
TEST(RollMode, APivotKeepsItsPointAndItsEnergy) {
  OpenProject p;
  squareOnItsVertex(p, 2, 1);
  rollmode(p);
  const CurrentRock& c = p.run.cur;
  const RockBody& rb = p.run.rock;
  const int last = c.step - 1;
  ASSERT_GT(last, 10);
  const double M = rb.rockmass, rho = rb.vertexradius(1), ip = rb.rockinertia + M * rho * rho;
  const double px = 29.5, py = 20.001;
  auto energy = [&](int s) { return 0.5 * ip * c.wstep(s) * c.wstep(s) + M * 9.81 * c.ystep(s); };
  bool swungBack = false;
  for (int s = 1; s < last; ++s) {
    const double dx = c.xstep(s) - px, dy = c.ystep(s) - py;
    ASSERT_NEAR(std::hypot(dx, dy), rho, 1e-5) << s;
    // the centre moves at right angles to the lever: v = w z x (G - P)
    ASSERT_NEAR(c.vxstep(s), -c.wstep(s) * dy, 1e-4) << s;
    ASSERT_NEAR(c.vystep(s), c.wstep(s) * dx, 1e-4) << s;
    // J, of 4.4e5: the single-precision height alone is good to 0.04 J
    ASSERT_NEAR(energy(s), energy(0), 0.1) << s;
    swungBack = swungBack || c.wstep(s) < 0;
  }
  EXPECT_TRUE(swungBack);
  EXPECT_EQ(p.run.contact.contactvertex, 2);  // the impact that ended the swing
}

// A square turning fast about its vertex would need the ground to pull it
// down (w^2 rho beyond g): it leaves the vertex and flies at once, its
// motion unchanged.
TEST(RollMode, APivotThatTheGroundWouldHaveToHoldDownFlies) {
  OpenProject p;
  squareOnItsVertex(p, 8, 1);
  rollmode(p);
  const CurrentRock& c = p.run.cur;
  EXPECT_EQ(c.mode, 1);
  EXPECT_EQ(c.step, 1);
  EXPECT_NEAR(p.run.contact.now.w, 8, 1e-4);
}

// A disc set rolling over a ridge corner from the top pivots about it and
// leaves it where the normal force vanishes: with Ip = I + M R^2,
//   1/2 Ip w^2 = M g R (1 - cos t)  and  M w^2 R = M g cos t
// give cos t = 2 M R^2 / (Ip + 2 M R^2) (4/7, t = 55 degrees, for a
// uniform disc), before it could come to rest on the far side, which falls
// away at 84 degrees. Over a ridge of 45 degrees each way it rolls on down
// the far side instead.
TEST(RollMode, ADiscRollingOverARidgeLeavesWhereTheGroundWouldPull) {
  OpenProject p;
  test::SegmentProps props;
  props.rollres = 0;
  test::placeSlope(p, {{10, 10}, {20, 20}, {21, 10}}, props);
  test::placeRock(p, 1, 0.5);
  test::defaultSettings(p, 5000);
  p.run.settings.dt = 0.001f;
  const RockBody& rb = p.run.rock;
  const double R = rb.vertexradius(1);
  const double t0 = 0.02;  // rad past the top, at rest
  const double x = 20 + R * std::sin(t0), y = 20 + R * std::cos(t0);
  test::startRock(p, static_cast<float>(x), static_cast<float>(y));
  test::placeMotion(p, {x, y, 0, 0, 0, 0});
  ASSERT_EQ(test::holdCornerPivot(p, 2, 0), 2);
  rollmode(p);
  const CurrentRock& c = p.run.cur;
  EXPECT_EQ(c.mode, 1) << c.endreason;
  const double M = rb.rockmass, ip = rb.rockinertia + M * R * R;
  const double expected = 2 * M * R * R / (ip + 2 * M * R * R);
  const RockMotion& m = p.run.contact.now;
  EXPECT_NEAR((m.y - 20) / R, expected, 2e-3);
  EXPECT_NEAR(std::hypot(m.x - 20, m.y - 20), R, 1e-5);

  OpenProject q;
  test::placeSlope(q, {{10, 10}, {20, 20}, {30, 10}}, props);
  test::placeRock(q, 1, 0.5);
  test::defaultSettings(q, 5000);
  test::startRock(q, static_cast<float>(x), static_cast<float>(y));
  test::placeMotion(q, {x, y, 0, 0, 0, 0});
  ASSERT_EQ(test::holdCornerPivot(q, 2, 0), 2);
  rollmode(q);
  // It rolled down the far side to the profile's end: its centre R above that line.
  const CurrentRock& cq = q.run.cur;
  const int lastq = cq.step - 1;
  EXPECT_GT(cq.xstep(lastq), 28);
  EXPECT_NEAR((cq.xstep(lastq) - 20 + cq.ystep(lastq) - 20) / std::sqrt(2.0), R, 1e-4);
}

}  // namespace
}  // namespace cragwend

namespace cragwend {
namespace {

// A square standing at rest on its lowest vertex, turned 20 degrees, 1 mm
// above level ground: without friction the vertex slides out as the square
// falls, with 1/2 M v^2 + 1/2 I w^2 + M g y kept (no force does work: the
// ground pushes at right angles to the vertex's path); with friction 0.2
// (too little to hold it) the slide takes energy, step by step, and the
// vertex slides the other way far less.
TEST(RollMode, AVertexSlidingOnTheGroundKeepsOrLosesEnergyAsItShould) {
  for (float mu : {0.0f, 0.2f}) {
    SCOPED_TRACE(mu);
    OpenProject p;
    test::SegmentProps props;
    props.friction = mu, props.rollres = 0;
    test::placeSlope(p, {{0, 10}, {60, 10}}, props);
    test::placeRock(p, 7, 0, 1);
    test::defaultSettings(p, 500);
    const double turn = 20 * M_PI / 180;
    test::startRock(p, 30, 10.642f);
    test::placeMotion(p, {30, 10.642, 0, 0, 0, turn});
    ASSERT_EQ(test::holdVertexPivot(p, 1, 1), 2);
    rollmode(p);
    const CurrentRock& c = p.run.cur;
    const RockBody& rb = p.run.rock;
    const int last = c.step - 1;
    ASSERT_GT(last, 10);
    auto energy = [&](int s) {
      return 0.5 * rb.rockmass * (c.vxstep(s) * c.vxstep(s) + c.vystep(s) * c.vystep(s)) +
             0.5 * rb.rockinertia * c.wstep(s) * c.wstep(s) + rb.rockmass * 9.81 * c.ystep(s);
    };
    for (int s = 1; s < last; ++s) {
      if (mu == 0) {
        ASSERT_NEAR(energy(s), energy(0), 2) << s;  // J of 2.3e5
      } else {
        ASSERT_LE(energy(s), energy(s - 1) + 0.5) << s;
      }
    }
    if (mu > 0) {
      EXPECT_LT(energy(last - 1), energy(0) - 100);
    }
  }
}

}  // namespace
}  // namespace cragwend
