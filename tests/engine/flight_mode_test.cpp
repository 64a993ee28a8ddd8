// SPDX-License-Identifier: GPL-3.0-or-later
// Free flight: the sampled parabola, the step limit, contacts at the very
// start, the bounce-distance rule of round rocks and the marks on the run
// plot.
#include <gtest/gtest.h>

#include <cmath>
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

// A rock thrown to the right beyond the lower end of a one-segment profile
// never meets the slope again. Its stored steps are the parabola
//   x = vx0 T + x0, y = vy0 T - 4.905 T^2 + y0, vy = vy0 - 9.81 T
// at T = s dt; an integrated path would drift from it by about
// g dt T / 2 = 0.03 m by the last step, far beyond the 1e-4 m allowed for
// single-precision rounding. At the step limit the write past maxarray ends
// the rock with "Time Out Error". A disc keeps its orientation in flight
// whatever its spin; a square turns by w dt at every step, step 0 included.
TEST(FlightMode, ThrownBeyondTheProfileFollowsTheParabolaUntilTheStepLimit) {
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
    test::setSlopeRecord(p, {{10, 60}, {50, 20}});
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
    ASSERT_EQ(p.results.nsteps(1), 60);
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(host.messages[0].text, "Time Out Error");
    EXPECT_TRUE(host.messages[0].information);
    float t = 0;
    for (int s = 0; s <= 60; ++s) {
      EXPECT_NEAR(p.results.xhist(s, 1), 10 * t + 45, 1e-4) << s;
      EXPECT_NEAR(p.results.yhist(s, 1), 5 * t - 4.905 * t * t + 40, 1e-4) << s;
      EXPECT_NEAR(p.results.vyhist(s, 1), 5 - 9.81 * t, 1e-5) << s;
      EXPECT_FLOAT_EQ(p.results.vxhist(s, 1), 10.0f);
      EXPECT_FLOAT_EQ(p.results.whist(s, 1), 3.0f);
      t += 0.01f;
    }
    // The final outline is the last completed step's: entry 1 turned by
    // 61 steps of w dt about the centre.
    const RockBody& rb = p.run.rock;
    const double dx = p.results.xrockfinal(1, 1) - p.results.xhist(60, 1);
    const double dy = p.results.yrockfinal(1, 1) - p.results.yhist(60, 1);
    EXPECT_NEAR(std::hypot(dx, dy), rb.vertexradius(1), 1e-5);
    const double turned = std::remainder(std::atan2(dy, dx) - rb.vertexangle0(1), 2 * M_PI);
    EXPECT_NEAR(turned, std::remainder(61 * k.turnPerStep, 2 * M_PI), 1e-4);
  }
}

// A rock that touches the slope at once cannot be taken back a step, and an
// impact before step 3 has no contact history to read: either ends the rock
// with mode 5.
TEST(FlightMode, ContactsAtTheStartEndTheRock) {
  struct Case {
    const char* name;
    std::vector<Point> slope;
    int rocktype;
    double a, b;
    Point start;
    float vy;
    std::vector<std::string> messages;
  };
  const std::vector<std::string> timeOut{"Time Out Error"};
  const Case cases[] = {
      // The disc's lowest entry (0, -a) lies exactly on the segment.
      {"vertex on the slope at step 0", {{10, 20}, {50, 20}}, 1, 0.5, 0, {30, 20.5f}, 0, timeOut},
      // The square's bottom edge runs 0.1 m below a ridge, across it.
      {"slope corner inside the rock at step 0", {{10, 10}, {20, 20}, {30, 10}}, 7, 0, 2, {20, 20.9f}, 0, timeOut},
      {"impact at step 1", {{10, 20}, {50, 20}}, 1, 0.5, 0, {30, 20.52f}, -3,
       {"rock is too close to the slope", "Time Out Error"}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    test::RecordingHost host;
    OpenProject p(&host);
    test::placeSlope(p, k.slope);
    test::placeRock(p, k.rocktype, k.a, k.b);
    test::defaultSettings(p, 100);
    test::startRock(p, k.start.x, k.start.y, 0, k.vy);
    EXPECT_EQ(test::runModes(p), 5);
    EXPECT_EQ(host.texts(), k.messages);
    for (const Message& m : host.messages) EXPECT_TRUE(m.information) << m.text;
  }
}

// A disc dropped from rest onto a level segment without ledge deviation
// bounces straight up; its second bounce lands where the first did, closer
// than its radius, so it starts rolling without a message (the contact
// history alone would have chosen another flight). Entering rolling draws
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
  EXPECT_EQ(modes, (std::vector<int>{1, 1, 2}));
  EXPECT_TRUE(host.messages.empty());
  EXPECT_EQ(p.run.contact.nbounces, 2);
  EXPECT_FLOAT_EQ(p.run.contact.xbounce, p.run.contact.xbounceprev);
  EXPECT_LT(p.run.contact.bouncedist, 0.1f);  // the restored heights differ by less than a step
  const PlotSurface& plot = p.surfaces.Form1_Picture1;
  EXPECT_EQ(countOps(plot, DrawOp::Kind::Line, colour::red), 20);
  // Both vertex impacts are marked at the contact vertex, (30, 20) above the
  // segment by at most one step's fall.
  int marks = 0;
  for (const DrawOp& op : plot.ops()) {
    if (op.kind != DrawOp::Kind::Circle || !(op.colour == colour::black)) continue;
    ++marks;
    EXPECT_FLOAT_EQ(op.x1, 30.0f);
    EXPECT_NEAR(op.y1, 20.0f, 0.1);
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
