// SPDX-License-Identifier: GPL-3.0-or-later
// Soundness of the contact physics over whole rocks: impacts never give a
// rock energy, flat landings meet the slope with the whole face, the
// vertex numbering decides nothing, a rock without spin on a pivot is
// turned by its weight, a block dropped corner first onto a steep slope
// tips onto its side and slides, and a rock lying still in contact is
// stopped rather than abandoned.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/rest_rule.h"
#include "engine_fixture.h"
#include "files/project_files.h"
#include "model/rock_body.h"
#include "run/run_driver.h"

namespace cragwend {
namespace {

// Keeps every energy exchange the engine reports.
class EnergyLog : public NullEngineSink {
 public:
  void energyExchange(const EnergyExchange& e) override { exchanges.push_back(e); }
  std::vector<EnergyExchange> exchanges;
};

// Every impact of 100 rocks of each example leaves the rock at most the
// kinetic energy it had (single-precision values, relative 1e-6), and no
// rock of them is abandoned.
TEST(ContactPhysics, ImpactsNeverGiveEnergy) {
  int impacts = 0;
  for (const char* name : {"disc", "square", "octagon", "drawn-rock", "nets-and-analysis"}) {
    SCOPED_TRACE(name);
    OpenProject p;
    const Verdict v = openProject(p, std::string(CRAGWEND_SOURCE_DIR) + "/examples/" + name + ".rox");
    ASSERT_TRUE(v.done) << v.message.text;
    p.record.setText(field::Form1::Text24, "100");
    p.record.setChecked(field::Form1::Check1, 1, false);
    std::string reason;
    ASSERT_TRUE(prepareRun(p, reason)) << reason;
    EnergyLog log;
    EngineContext ctx{p.run, p.rng, log};
    for (int k = 1; k <= 100; ++k) {
      startRock(p.run);
      ASSERT_TRUE(runModes(ctx));
      EXPECT_EQ(p.run.cur.mode, 4) << "rock " << k;
    }
    for (const EnergyExchange& e : log.exchanges) {
      ++impacts;
      ASSERT_LE(e.after, e.before * (1 + 1e-6) + 1e-6) << "impact at step " << e.step;
    }
  }
  EXPECT_GT(impacts, 1000);
}

// Level ground from x = 0 to 60 at y = 10, default coefficients, no deviations.
void levelGround(Project& p, const test::SegmentProps& props = {}) {
  test::placeSlope(p, {{0, 10}, {60, 10}}, props);
  test::defaultSettings(p, 5000);
}

// A square and an octagon dropped from rest with a side down meet the
// ground with the whole side: they rebound straight up without spin and
// come to rest where they fell.
TEST(ContactPhysics, FlatLandingsReboundVertically) {
  struct Case {
    const char* name;
    int rocktype;
    double b;
  };
  for (const Case& k : {Case{"square", 7, 1.0}, Case{"octagon", 13, 0.4}}) {
    SCOPED_TRACE(k.name);
    OpenProject p;
    levelGround(p);
    test::placeRock(p, k.rocktype, 0, k.b);
    test::startRock(p, 30, 13);
    const float lowest = 13 + *std::min_element(&p.run.rock.yrock(1), &p.run.rock.yrock(1) + p.run.rock.nrockpoints);
    ASSERT_GT(lowest, 10);
    EXPECT_EQ(test::runModes(p), 4);
    const CurrentRock& c = p.run.cur;
    int first = 1;
    while (c.contactstep(first) == 0) ++first;
    EXPECT_LT(std::fabs(c.vxstep(first)), 1e-3);
    EXPECT_LT(std::fabs(c.wstep(first)), 1e-3);
    EXPECT_GT(c.vystep(first), 0);  // up again
    EXPECT_NEAR(c.xstep(c.step - 2), 30, 1e-3);
    EXPECT_NEAR(c.ystep(c.step - 2) - 10, 13 - lowest, 1e-3);  // on its side
  }
}

// The drawn rock of the examples, its vertex list started at each of its
// five corners in turn, dropped with no deviations onto a slope, and flat
// onto level ground (its long side down, two vertices meeting the ground
// at once): where the list starts decides nothing, every start ends
// exactly where the first does.
TEST(ContactPhysics, WhereTheVertexListStartsDecidesNothing) {
  const std::vector<Point> corners = {{0, 0}, {1.2f, 0}, {1.6f, 0.7f}, {0.9f, 1.3f}, {0.1f, 0.9f}};
  const std::vector<Point> slope = {{0, 40}, {30, 25}, {45, 20}, {60, 12}, {100, 10}, {160, 10}, {170, 30}};
  const std::vector<Point> level = {{0, 10}, {60, 10}};
  for (const auto* ground : {&slope, &level}) {
    SCOPED_TRACE(ground == &slope ? "slope" : "level");
    std::vector<Point> ends;
    float inertia = 0;
    for (size_t start = 0; start < corners.size(); ++start) {
      SCOPED_TRACE(start);
      OpenProject p;
      test::placeSlope(p, *ground);
      test::defaultSettings(p, 5000);
      RockBody& rb = p.run.rock;
      rb.rocktype = 14;
      rb.rockdensity = 2600;
      rb.nrockpoints = 6;
      for (int j = 1; j <= 6; ++j) {
        const Point q = corners[(start + static_cast<size_t>(j) - 1) % corners.size()];
        rb.xrock(j) = q.x, rb.yrock(j) = q.y;
      }
      ASSERT_TRUE(computeRockBody(rb, 1.0));
      // The moment of inertia is summed in single precision in list order,
      // so its last bit differs between starts; over a hundred metres of
      // bouncing that alone moves the end by centimetres. The same inertia
      // for every start leaves only the engine's own use of the numbering.
      if (start == 0) inertia = rb.rockinertia;
      EXPECT_NEAR(rb.rockinertia, inertia, 1e-6 * inertia);
      rb.rockinertia = inertia;
      test::startRock(p, ground == &slope ? 5 : 30, ground == &slope ? 45 : 12);
      EXPECT_EQ(test::runModes(p), 4);
      ends.push_back({p.run.cur.xstep(p.run.cur.step - 2), p.run.cur.ystep(p.run.cur.step - 2)});
      EXPECT_EQ(ends.back().x, ends.front().x);
      EXPECT_EQ(ends.back().y, ends.front().y);
    }
  }
}

// With deviations of the ledge and the coefficients, octagons dropped from
// rest onto level ground scatter to both sides of the drop point about
// equally.
TEST(ContactPhysics, OctagonsOnLevelGroundScatterToBothSides) {
  test::SegmentProps props;
  props.endev = props.etdev = 0.1f;
  props.ledgedev = 5;
  OpenProject p;
  levelGround(p, props);
  test::placeRock(p, 13, 0, 0.4);
  int left = 0, right = 0;
  for (int k = 0; k < 200; ++k) {
    test::startRock(p, 30, 12);
    EXPECT_EQ(test::runModes(p), 4);
    const float x = p.run.cur.xstep(p.run.cur.step - 2);
    if (x < 30 - 1e-3) ++left;
    if (x > 30 + 1e-3) ++right;
  }
  // 200 fair coins: each side within 3.5 standard deviations of 100
  EXPECT_GT(left, 75);
  EXPECT_GT(right, 75);
}

// Squares on a long uniform slope steeper than atan(mu) slide down it: the
// sliding speed grows by a = 9.81 (sin t - mu cos t) per second (t the
// inclination), within 1 %, over more than a second. Dropped onto it
// without restitution, it meets the slope with its side and slides; laid
// at rest on its side on 40 degrees (short of tipping over its lower edge
// at 45), it slides.
TEST(ContactPhysics, BlocksSlideWithCoulombFriction) {
  struct Case {
    const char* name;
    double degrees;
    float mu, en, et;
    bool dropped;  // else laid on its side, held there
  };
  const Case cases[] = {{"dropped, no restitution, 30 degrees", 30, 0.3f, 0, 0, true},
                        {"at rest on its side, 40 degrees", 40, 0.5f, 0, 0.5f, false}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    const double t = k.degrees * M_PI / 180;
    OpenProject p;
    test::SegmentProps props;
    props.en = k.en, props.et = k.et, props.friction = k.mu;
    const float drop = static_cast<float>(200 * std::tan(t));
    test::placeSlope(p, {{0, 10 + drop}, {200, 10}, {600, 10}}, props);
    test::defaultSettings(p, 5000);
    test::placeRock(p, 7, 0, 1);
    const double xf = 20, yf = 10 + drop - 20 * std::tan(t);  // on the slope
    CurrentRock& c = p.run.cur;
    if (k.dropped) {
      test::startRock(p, static_cast<float>(xf), static_cast<float>(yf + 1.5));
    } else {
      const double x = xf + 0.5 * std::sin(t), y = yf + 0.5 * std::cos(t);
      test::startRock(p, static_cast<float>(x), static_cast<float>(y));
      test::placeMotion(p, {x, y, 0, 0, 0, -t});
      ASSERT_EQ(test::holdFace(p, 1, 1, 2), 3);
    }
    EXPECT_EQ(test::runModes(p), 4);
    EXPECT_GT(c.xstep(c.step - 2), 200);  // it left the slope
    // The longest run of steps moving along the slope without spin.
    const double a = 9.81 * (std::sin(t) - k.mu * std::cos(t)), dt = 0.01;
    int longest = 0, run = 0;
    for (int s = 1; s < c.step - 1; ++s) {
      const double v = std::hypot(c.vxstep(s), c.vystep(s)), v0 = std::hypot(c.vxstep(s - 1), c.vystep(s - 1));
      const bool along = c.vxstep(s) > 0 && std::fabs(c.vystep(s) / c.vxstep(s) + std::tan(t)) < 1e-4;
      const bool sliding = along && c.wstep(s) == 0 && c.xstep(s) < 200 && std::fabs((v - v0) / dt - a) < 0.01 * a;
      run = sliding ? run + 1 : 0;
      longest = std::max(longest, run);
    }
    EXPECT_GT(longest, 100);
  }
}

// A square released corner first 2 mm above a 40-degree slope, en 0, et
// 0.5, mu 0.5 and no deviations: statically it tips onto the side nearer
// the slope and slides, since tan 40 > mu. Whatever the time step it turns
// by less than a quarter turn before it lies on that side, and then slides
// down at 9.81 (sin 40 - 0.5 cos 40) for more than a second.
TEST(ContactPhysics, ASquareDroppedCornerFirstTipsOntoItsSideAndSlides) {
  const double t = 40 * M_PI / 180, a = 9.81 * (std::sin(t) - 0.5 * std::cos(t));
  for (float dt : {0.02f, 0.01f, 0.0025f}) {
    SCOPED_TRACE(dt);
    OpenProject p;
    test::SegmentProps props;
    props.en = 0, props.et = 0.5f, props.friction = 0.5f;
    const float drop = static_cast<float>(200 * std::tan(t));
    test::placeSlope(p, {{0, 10 + drop}, {200, 10}, {260, 10}}, props);
    test::defaultSettings(p, static_cast<int32>(20 / dt));
    p.run.settings.dt = dt;
    test::placeRock(p, 7, 0, 1);
    // Turned 45 degrees: its corner points straight down, its centre 0.7071
    // above the corner, the corner 2 mm above the slope at x = 20.
    const double xc = 20, yc = 10 + drop - 20 * std::tan(t) + 0.002 + std::sqrt(0.5);
    test::startRock(p, static_cast<float>(xc), static_cast<float>(yc));
    test::placeMotion(p, {xc, yc, 0, 0, 0, M_PI / 4});
    p.run.cur.mode = 1;
    EXPECT_EQ(test::runModes(p), 4);
    const CurrentRock& c = p.run.cur;
    double turned = 0;
    int sliding = 0;
    for (int s = 1; s < c.step - 1; ++s) {
      turned += std::fabs(c.wstep(s)) * dt;
      const double v = std::hypot(c.vxstep(s), c.vystep(s)), v0 = std::hypot(c.vxstep(s - 1), c.vystep(s - 1));
      if (c.wstep(s) == 0 && c.xstep(s) < 200 && std::fabs((v - v0) / dt - a) < 0.01 * a) ++sliding;
    }
    EXPECT_LT(turned, M_PI / 2);
    EXPECT_GT(sliding * dt, 1.0);
  }
}

// A square turned 20 degrees counter-clockwise stands at rest on its
// lowest vertex, 1 mm above level ground, its centre to the right of that
// vertex: its weight turns it clockwise about the vertex, faster and
// faster, until its next vertex strikes the ground.
TEST(ContactPhysics, APivotWithoutSpinIsTurnedByItsWeight) {
  OpenProject p;
  test::SegmentProps props;
  props.friction = 1;
  levelGround(p, props);
  test::placeRock(p, 7, 0, 1);
  const double turn = 20 * M_PI / 180;
  test::startRock(p, 30, 10.642f);
  test::placeMotion(p, {30, 10.642, 0, 0, 0, turn});
  const CurrentRock& c = p.run.cur;
  ASSERT_GT(c.yvertex(1), 10);
  ASSERT_LT(c.yvertex(1), 10.002);
  ASSERT_EQ(test::holdVertexPivot(p, 1, 1), 2);
  rollmode(p);
  EXPECT_EQ(p.run.contact.contactvertex, 2);  // the impact that ended the fall
  const int last = c.step - 1;
  ASSERT_GT(last, 10);
  for (int s = 2; s <= last; ++s) ASSERT_LT(c.wstep(s), c.wstep(s - 1)) << s;
  EXPECT_LT(c.wstep(last), -1);
}

// The rest rule over a recorded track: one second of steps (100 of 0.01 s)
// within 1 cm of the current centre and at or below the rolling cut-off
// energy is rest, and so are three seconds within 3 cm at any speed; one
// step too far, too fast or too few steps is not.
TEST(ContactPhysics, TheRestRule) {
  struct Case {
    const char* name;
    int steps;       // recorded steps before the current one
    int oddStep;     // a step that differs, or -1
    float dx, speed;  // its offset (m) and speed (m/s)
    bool rests;
  };
  const Case cases[] = {
      {"still for a second", 100, -1, 0, 0, true},
      {"rocking within 3 cm for three seconds", 300, 0, 0.029f, 1.0f, true},
      {"creeping within 1 cm", 100, 0, 0.0099f, 0.02f, true},
      {"under a second", 99, -1, 0, 0, false},
      {"one step 1.1 cm away", 100, 0, 0.011f, 0, false},
      {"one step too fast", 100, 50, 0, 0.1f, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    OpenProject p;
    levelGround(p);
    test::placeRock(p, 7, 0, 1);
    test::startRock(p, 30, 10.5f);
    CurrentRock& c = p.run.cur;
    for (int s = 0; s <= k.steps; ++s) {
      const bool odd = s == k.oddStep || (k.steps == 300 && s % 7 == 0);
      c.xstep(s) = odd ? 30 + k.dx : 30;
      c.ystep(s) = 10.5f;
      c.vxstep(s) = odd ? k.speed : 0.01f;
    }
    c.step = static_cast<int16>(k.steps);
    ProjectEngine e(p);
    EXPECT_EQ(restsInContact(e.ctx), k.rests);
  }
}

}  // namespace
}  // namespace cragwend
