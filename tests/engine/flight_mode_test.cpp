// SPDX-License-Identifier: GPL-3.0-or-later
// Free flight: the sampled parabola, the step limit, leaving the profile,
// contacts at the very start, the bounce-distance rule of round rocks and
// the marks on the run plot.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine_fixture.h"
#include "run/run_driver.h"
#include "support/recording_host.h"

namespace cragwend {
namespace {

namespace fs = field::frmstartposition;

int countOps(const PlotSurface& s, DrawOp::Kind kind, Rgb colour) {
  int n = 0;
  for (const DrawOp& op : s.ops()) n += op.kind == kind && op.colour == colour;
  return n;
}

// A rock thrown to the right over a slope never meets it again. Its stored
// steps are the parabola
//   x = vx0 T + x0, y = vy0 T - 4.905 T^2 + y0, vy = vy0 - 9.81 T
// at T = s dt; an integrated path would drift from it by about
// g dt T / 2 = 0.03 m by the last step, far beyond the 1e-4 m allowed for
// single-precision rounding. At the step limit the write past maxarray ends
// the rock with "Time Out Error", its final outline that of its last stored
// step. A disc keeps its orientation in flight whatever its spin; a square
// turns by w dt at every step.
TEST(FlightMode, ThrownOverTheSlopeFollowsTheParabolaUntilTheStepLimit) {
  struct Case {
    int rocktype;
    const char *a, *b;
    double turnPerStep;  // rad
  };
  const double w0 = 3.0, dt = 0.01;
  const Case cases[] = {{1, "0.5", "", 0.0}, {7, "", "1", w0 * dt}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.rocktype);
    test::RecordingHost host;
    OpenProject p(&host);
    test::setSlopeRecord(p, {{10, 60}, {50, 20}, {100, 10}});
    p.record.setText(fs::Text5, "45");
    p.record.setText(fs::Text6, "40");
    p.record.setText(fs::Text7, "10");
    p.record.setText(fs::Text8, "5");
    p.record.setText(fs::Text10, "3");
    test::confirmAll(p, k.rocktype, k.a, k.b);
    p.record.setText(field::frmadvanced::Text12, "60");
    p.record.setText(field::Form1::Text24, "1");
    p.record.setChecked(field::Form1::Check1, 1, false);
    ASSERT_EQ(dropRock(p).status, RunOutcome::Status::Completed);

    EXPECT_EQ(p.results.endmode(1), 5);
    EXPECT_EQ(p.results.endreason(1), kTimeOut);
    ASSERT_EQ(p.results.nsteps(1), 60);
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(host.messages[0].text, "Time Out Error");
    EXPECT_TRUE(host.messages[0].information);
    for (int s = 0; s <= 60; ++s) {
      const double t = s * dt;
      EXPECT_NEAR(p.results.xhist(s, 1), 10 * t + 45, 1e-4) << s;
      EXPECT_NEAR(p.results.yhist(s, 1), 5 * t - 4.905 * t * t + 40, 1e-4) << s;
      EXPECT_NEAR(p.results.vyhist(s, 1), 5 - 9.81 * t, 1e-5) << s;
      EXPECT_FLOAT_EQ(p.results.vxhist(s, 1), 10.0f);
      EXPECT_FLOAT_EQ(p.results.whist(s, 1), 3.0f);
    }
    // The final outline is the last stored step's: entry 1 turned by 60
    // steps of w dt about the centre.
    const RockBody& rb = p.run.rock;
    const double dx = p.results.xrockfinal(1, 1) - p.results.xhist(60, 1);
    const double dy = p.results.yrockfinal(1, 1) - p.results.yhist(60, 1);
    EXPECT_NEAR(std::hypot(dx, dy), rb.vertexradius(1), 1e-5);
    const double turned = std::remainder(std::atan2(dy, dx) - rb.vertexangle0(1), 2 * M_PI);
    EXPECT_NEAR(turned, std::remainder(60 * k.turnPerStep, 2 * M_PI), 1e-4);
  }
}

// A rock thrown beyond the profile's lower end ends as soon as no part of it
// can reach the profile again (its centre beyond the end by more than its
// own size): it has left the profile, with no message, long before its step
// limit.
TEST(FlightMode, ThrownBeyondTheProfileLeavesIt) {
  test::RecordingHost host;
  OpenProject p(&host);
  test::placeSlope(p, {{10, 60}, {50, 20}});
  test::placeRock(p, 7, 0, 1);
  test::defaultSettings(p, 2000);
  test::startRock(p, 45, 40, 10, 5, 3);
  EXPECT_EQ(test::runModes(p), 5);
  const CurrentRock& c = p.run.cur;
  EXPECT_EQ(c.endreason, kLeftProfile);
  const double reach = p.run.rock.vertexradius(1);
  const int last = c.step - 2;
  EXPECT_GT(c.xstep(last), 50 + reach);
  EXPECT_LT(c.xstep(last - 1), 50 + reach);
  EXPECT_TRUE(host.messages.empty());
}

// A rock placed with a slope corner inside it cannot start: it ends at once
// with mode 5 ("Time Out Error", as there is no step before its start). One
// whose lowest vertex lies exactly on the slope rests on it: it settles
// where it stands.
TEST(FlightMode, ARockPlacedInTheSlopeEndsAtOnceAndOneOnItRests) {
  struct Case {
    const char* name;
    std::vector<Point> slope;
    int rocktype;
    double a, b;
    Point start;
    int mode;
    std::vector<std::string> messages;
  };
  const Case cases[] = {
      // The square's bottom edge runs 0.1 m below a ridge, across it.
      {"slope corner inside the rock", {{10, 10}, {20, 20}, {30, 10}}, 7, 0, 2, {20, 20.9f}, 5, {"Time Out Error"}},
      // The disc's lowest entry (0, -a) lies exactly on the segment.
      {"vertex on the slope", {{10, 20}, {50, 20}}, 1, 0.5, 0, {30, 20.5f}, 4, {}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    test::RecordingHost host;
    OpenProject p(&host);
    test::placeSlope(p, k.slope);
    test::placeRock(p, k.rocktype, k.a, k.b);
    test::defaultSettings(p, 100);
    test::startRock(p, k.start.x, k.start.y);
    EXPECT_EQ(test::runModes(p), k.mode);
    EXPECT_EQ(host.texts(), k.messages);
    if (k.mode == 4) {
      EXPECT_NEAR(p.run.cur.xstep(p.run.cur.step - 2), k.start.x, 1e-5);
    }
  }
}

// A disc dropped from rest onto a level segment without ledge deviation
// bounces straight up; its second bounce lands where the first did, closer
// than its radius, so it starts rolling without a message. Entering rolling draws
// its outline in red although nothing is animated, and the level roll with
// no spin stops at once.
TEST(FlightMode, RoundRockBouncingInPlaceStartsRolling) {
  test::RecordingHost host;
  OpenProject p(&host);
  test::placeSlope(p, {{10, 20}, {50, 20}});
  test::placeRock(p, 1, 0.5);
  test::defaultSettings(p, 2000);
  test::startRock(p, 30, 22.5f);
  std::vector<int> modes;
  EXPECT_EQ(test::runModes(p, &modes), 4);
  EXPECT_EQ(modes, (std::vector<int>{1, 2}));
  EXPECT_TRUE(host.messages.empty());
  EXPECT_EQ(p.run.contact.nbounces, 2);
  EXPECT_FLOAT_EQ(p.run.contact.xbounce, p.run.contact.xbounceprev);
  EXPECT_LT(p.run.contact.bouncedist, 1e-3f);  // both bounces met the slope where it is
  const PlotSurface& plot = p.surfaces.Form1_Picture1;
  EXPECT_EQ(countOps(plot, DrawOp::Kind::Line, colour::red), 20);
  // Both vertex impacts are marked at the contact vertex, (30, 20) within
  // the contact tolerance.
  int marks = 0;
  for (const DrawOp& op : plot.ops()) {
    if (op.kind != DrawOp::Kind::Circle || !(op.colour == colour::black)) continue;
    ++marks;
    EXPECT_FLOAT_EQ(op.x1, 30.0f);
    EXPECT_NEAR(op.y1, 20.0f, 1e-3);
    EXPECT_FLOAT_EQ(op.x2, 0.1f);
  }
  EXPECT_EQ(marks, 2);
}

// Animation draws the centre of every flight step in magenta and the
// restored outline at every impact in blue; without it only the impact
// marks (and the red outlines of rolling) are drawn.
TEST(FlightMode, AnimationMarksTheFlight) {
  for (bool animate : {false, true}) {
    SCOPED_TRACE(animate);
    OpenProject p;
    test::confirmAll(p);
    test::gatherForRun(p);
    p.run.settings.maxarray = 400;
    p.run.settings.animate = animate ? 1 : 0;
    test::startRock(p, 25, 70);
    test::runModes(p);
    const PlotSurface& plot = p.surfaces.Form1_Picture1;
    const int magenta = countOps(plot, DrawOp::Kind::Circle, colour::magenta);
    const int blue = countOps(plot, DrawOp::Kind::Line, colour::blue);
    const int impacts = countOps(plot, DrawOp::Kind::Circle, colour::black);
    EXPECT_GE(impacts, 2);  // the disc meets segment 2 at step 134 and bounces on
    if (animate) {
      EXPECT_GE(magenta, 300);
      EXPECT_EQ(blue, 20 * impacts);
    } else {
      EXPECT_EQ(magenta, 0);
      EXPECT_EQ(blue, 0);
    }
  }
}

}  // namespace
}  // namespace cragwend

namespace cragwend {
namespace {

// A rock dropped from rest onto level ground rebounds to en^2 of its drop
// (the contact point's normal velocity reversed and scaled by en), within
// 1 % at the default step: a disc on its lowest vertex, a square flat on
// its side.
TEST(FlightMode, ABounceReachesEnSquaredOfItsDrop) {
  struct Case {
    const char* name;
    int rocktype;
    double a, b;
    float en;
  };
  const Case cases[] = {{"disc, en 0.5", 1, 0.5, 0, 0.5f}, {"disc, en 0.8", 1, 0.5, 0, 0.8f},
                        {"square, en 0.7", 7, 0, 1, 0.7f}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    OpenProject p;
    test::SegmentProps props;
    props.en = k.en;
    test::placeSlope(p, {{0, 10}, {60, 10}}, props);
    test::placeRock(p, k.rocktype, k.a, k.b);
    test::defaultSettings(p, 400);
    const double lowest = k.rocktype == 1 ? k.a : 0.5, drop = 3;
    test::startRock(p, 30, static_cast<float>(10 + lowest + drop));
    test::runModes(p);
    const CurrentRock& c = p.run.cur;
    int s = 1;
    while (c.vystep(s) < 0) ++s;  // past the impact
    double apex = c.ystep(s);
    while (c.vystep(s) > 0) apex = std::max(apex, static_cast<double>(c.ystep(++s)));
    // The highest stored step lies within half a step of the apex: 9.81 (dt/2)^2 / 2 below it at most.
    EXPECT_NEAR(apex - 10 - lowest, k.en * k.en * drop, 0.01 * k.en * k.en * drop);
  }
}

}  // namespace
}  // namespace cragwend
