// SPDX-License-Identifier: GPL-3.0-or-later
// Net capture: which crossings a net acts on, stopping and breaking
// through, and how flight and sliding go on after a break-through.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/net_capture.h"
#include "engine_fixture.h"

namespace cragwend {
namespace {

double energy(const Project& p, int s) {
  const CurrentRock& c = p.run.cur;
  const double M = p.run.rock.rockmass, I = p.run.rock.rockinertia;
  return 0.5 * M * (c.vxstep(s) * c.vxstep(s) + c.vystep(s) * c.vystep(s)) + 0.5 * I * c.wstep(s) * c.wstep(s);
}

// A rock of M = 2000 kg and I = 500 kg m^2 with v = (3, 0) and w = 2 carries
// E = 9000 + 1000 = 10000 J. Its centre moves from `from` (step 4) to `to`
// (step 5); net 1 stands at x = 20 from y = 10 to y = 20.
TEST(NetCapture, StopBreakThroughOrPass) {
  struct Case {
    const char* name;
    Point from, to;
    int32 capacity;
    bool broken;          // net 1 already broken through by this rock
    bool secondNet;       // a strong net 2 crossed in the same step
    NetPass::Outcome outcome;
    double energyLeft;    // J
  };
  using O = NetPass::Outcome;
  const Point left{19.9f, 15}, right{20.1f, 15};
  const Case cases[] = {
      {"less energy than the capacity: caught", left, right, 10001, false, false, O::Stopped, 10000},
      {"energy equal to the capacity: through, at rest", left, right, 10000, false, false, O::BrokeThrough, 0},
      {"more energy: through with E - capacity", left, right, 6000, false, false, O::BrokeThrough, 4000},
      {"right to left", right, left, 6000, false, false, O::BrokeThrough, 4000},
      {"path ending on the net", left, {20, 15}, 6000, false, false, O::BrokeThrough, 4000},
      {"above the top", {19.9f, 20.5f}, {20.1f, 20.5f}, 10001, false, false, O::None, 10000},
      {"below the base", {20.1f, 9.5f}, {19.9f, 9.5f}, 10001, false, false, O::None, 10000},
      {"broken net passes freely and hides net 2", left, right, 10001, true, true, O::None, 10000},
      {"net 2 acts when net 1 is not crossed", {20.02f, 15}, {20.1f, 15}, 10001, false, true, O::Stopped, 10000},
      // The nets window does not check its numbers; a net cannot give energy.
      {"negative capacity absorbs nothing", left, right, -500, false, false, O::BrokeThrough, 10000},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    OpenProject p;
    test::placeSlope(p, {{10, 5}, {50, 5}});
    test::placeNet(p, {20, 10}, {20, 20}, k.capacity);
    if (k.secondNet) test::placeNet(p, {20.05f, 10}, {20.05f, 20}, 1000000);
    test::placeRock(p, 7, 0, 1);
    p.run.rock.rockmass = 2000, p.run.rock.rockinertia = 500;
    test::defaultSettings(p, 10);
    test::startRock(p, 0, 0);
    p.run.targets.nethit(1) = k.broken ? 1 : 0;
    RockMotion& m = p.run.contact.now;
    m = {k.to.x, k.to.y, k.to.x > k.from.x ? 3.0 : -3.0, 0, 2, 0};
    const NetPass out = passnet(p, k.from.x, k.from.y);
    EXPECT_EQ(out.outcome, k.outcome);
    const double left = 0.5 * 2000 * (m.vx * m.vx + m.vy * m.vy) + 0.5 * 500 * m.w * m.w;
    EXPECT_NEAR(left, k.energyLeft, 0.01);
    if (k.outcome == O::BrokeThrough) {
      EXPECT_EQ(p.run.targets.nethit(1), 1);
      EXPECT_NEAR(m.w, 2 * out.factor, 1e-12);  // spin scaled with the velocities
    } else {
      EXPECT_EQ(p.run.targets.nethit(1), k.broken ? 1 : 0);
    }
  }
}

// A disc flying to the right through a net goes on from the crossing with
// its velocities scaled: from the crossing step on, x = xc + vx' T and
// y = yc + vy' T - 4.905 T^2 with T counted from the crossing; the energy
// left there is E - capacity.
TEST(NetCapture, FlightGoesOnFromTheCrossing) {
  OpenProject p;
  test::placeSlope(p, {{10, 5}, {100, 5}});
  test::placeNet(p, {20, 10}, {20, 50}, 40000);
  test::placeRock(p, 1, 0.5);
  test::defaultSettings(p, 60);
  test::startRock(p, 15, 30, 10, 2, 1);
  const CurrentRock& c = p.run.cur;
  test::runModes(p);  // flies on to the step limit
  int sc = 1;
  while (c.xstep(sc) < 20) ++sc;
  // The state the crossing step had before the net: one step of fall more.
  const double vyUnscaled = c.vystep(sc - 1) - 9.81 * 0.01;
  const double eUnscaled = 0.5 * p.run.rock.rockmass * (100 + vyUnscaled * vyUnscaled) + 0.5 * p.run.rock.rockinertia;
  EXPECT_NEAR(energy(p, sc), eUnscaled - 40000, 5);
  const double f = std::sqrt((eUnscaled - 40000) / eUnscaled);
  EXPECT_NEAR(c.vxstep(sc), 10 * f, 1e-3);
  EXPECT_NEAR(c.wstep(sc), f, 1e-4);
  float t = 0.01f;
  for (int s = sc + 1; s <= 60; ++s, t += 0.01f) {
    ASSERT_NEAR(c.xstep(s), c.xstep(sc) + c.vxstep(sc) * t, 1e-4) << s;
    ASSERT_NEAR(c.ystep(s), c.ystep(sc) + c.vystep(sc) * t - 4.905 * t * t, 1e-4) << s;
    ASSERT_FLOAT_EQ(c.wstep(s), c.wstep(sc));
  }
}

// A block sliding on its side through a net carries its scaled speed on:
// the speed at the crossing is sqrt((E - C) / E) times the unscaled one,
// and the next step adds a dt to it.
TEST(NetCapture, SlideGoesOnWithTheScaledSpeed) {
  OpenProject p;
  test::SegmentProps props;
  props.friction = 0.2f;
  test::placeSlope(p, {{10, 60}, {110, 10}}, props);
  test::placeNet(p, {60, 30}, {60, 40}, 20000);
  test::placeRock(p, 7, 0, 1);
  test::defaultSettings(p, 3000);
  // On its side on the 1:2 slope, at rest, its lower edge on the segment.
  const double b = std::atan(0.5);
  const double x = 30 + 0.5 * std::sin(b), y = 50 + 0.5 * std::cos(b);
  test::startRock(p, static_cast<float>(x), static_cast<float>(y));
  test::placeMotion(p, {x, y, 0, 0, 0, -b});
  ASSERT_EQ(test::holdFace(p, 1, 1, 2), 3);
  const CurrentRock& c = p.run.cur;
  test::runModes(p);
  int sc = 1;
  while (c.xstep(sc) < 60) ++sc;
  const double adt = 9.81 * (std::sin(b) - 0.2 * std::cos(b)) * 0.01;
  auto speed = [&](int s) { return std::hypot(c.vxstep(s), c.vystep(s)); };
  const double unscaled = speed(sc - 1) + adt;
  const double e = 0.5 * p.run.rock.rockmass * unscaled * unscaled;
  ASSERT_GT(e, 20000);
  EXPECT_NEAR(speed(sc), unscaled * std::sqrt((e - 20000) / e), 1e-4);
  EXPECT_NEAR(speed(sc + 1), speed(sc) + adt, 1e-5);
}

}  // namespace
}  // namespace cragwend
