// SPDX-License-Identifier: GPL-3.0-or-later
// Impact response: the rigid-body relations at the contact point, the
// coefficients and their clamps, the draws per impact, the lever of round
// rocks, and the mode that the contact history chooses.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/engine_fault.h"
#include "engine/impact_response.h"
#include "engine_fixture.h"
#include "support/recording_host.h"

namespace cragwend {
namespace {

// Quantities of the rock at the contact point C in the frame of a surface
// of inclination theta, n = (-sin, cos), tau = (-cos, -sin).
struct AtContact {
  double normal;      // normal velocity of the contact point, vn + lt w (m/s)
  double tangential;  // its tangential velocity, vtau - ln w (m/s)
  double momentum;    // angular momentum about C, I w - M lt vn + M ln vtau (kg m^2/s)
};

AtContact atContact(const Project& p, double theta, double ln, double lt, int s, double w) {
  const CurrentRock& c = p.run.cur;
  const double M = p.run.rock.rockmass, I = p.run.rock.rockinertia;
  const double vn = -c.vxstep(s) * std::sin(theta) + c.vystep(s) * std::cos(theta);
  const double vt = -(c.vxstep(s) * std::cos(theta) + c.vystep(s) * std::sin(theta));
  return {vn + lt * w, vt - ln * w, I * w - M * lt * vn + M * ln * vt};
}

// A 1 m square (M = 2200 kg, I = M/6) at step 5, centre G, moving with v and
// w, touching at its lower left vertex C (a vertex contact on segment 1).
void squareAtImpact(Project& p, Point g, Point v, float w, const test::SegmentProps& props,
                    const std::vector<Point>& slope = {{10, 20}, {50, 20}}) {
  test::placeSlope(p, slope, props);
  test::placeRock(p, 7, 0, 1);
  test::defaultSettings(p, 10);
  test::startRock(p, g.x, g.y);
  CurrentRock& c = p.run.cur;
  c.step = 5;
  c.xstep(5) = g.x, c.ystep(5) = g.y, c.vxstep(5) = v.x, c.vystep(5) = v.y, c.wstep(5) = w;
  c.xvertex(1) = g.x - 0.5f, c.yvertex(1) = g.y - 0.5f;
  ContactState& cs = p.run.contact;
  cs.vertexcontact = 1, cs.contactvertex = 1, cs.contactseg = 1;
}

// Worked by hand on a level surface, en = et = 0.5: G - C = (0.5, 0.5) gives
// ln = 0.5, lt = -0.5; v = (2, -3), w = 1 give vn = -3, vtau = -2. The
// contact point's normal velocity -3.5 becomes 1.75, its tangential -2.5
// becomes -1.25, and the momentum about C, -5133.3, is kept:
//   1466.67 w' + 550 = -5133.3  =>  w' = -3.875,
//   vn' = 1.75 + 0.5 w' = -0.1875, vtau' = -1.25 + 0.5 w' = -3.1875,
// so vx' = -vtau' = 3.1875 and vy' = vn' = -0.1875.
TEST(ImpactResponse, SquareCornerOnALevelSurfaceWorkedByHand) {
  OpenProject p;
  test::SegmentProps props;
  props.en = 0.5f;
  props.et = 0.5f;
  squareAtImpact(p, {30, 20.5f}, {2, -3}, 1, props);
  const auto draws = p.rng.draws();
  EXPECT_FLOAT_EQ(impactresponse(p, 1), 0.5f);
  EXPECT_EQ(p.rng.draws() - draws, 5u);
  const CurrentRock& c = p.run.cur;
  // I is held as 366.6667 in single precision: results agree to 1e-5.
  EXPECT_NEAR(c.wstep(5), -3.875, 1e-5);
  EXPECT_NEAR(c.vxstep(5), 3.1875, 1e-5);
  EXPECT_NEAR(c.vystep(5), -0.1875, 1e-5);
  EXPECT_FLOAT_EQ(c.xstep(5), 30.0f);  // the position stays that of the step before
  EXPECT_FLOAT_EQ(p.run.contact.impactangle, 0.0f);
}

// Kinetic energy of the rock at step s with spin w (J).
double energy(const Project& p, int s, double w) {
  const CurrentRock& c = p.run.cur;
  const double M = p.run.rock.rockmass, I = p.run.rock.rockinertia;
  return 0.5 * M * (c.vxstep(s) * c.vxstep(s) + c.vystep(s) * c.vystep(s)) + 0.5 * I * w * w;
}

// The relations at the contact point scaled by f: normal velocity reversed
// and scaled by f en, tangential scaled by f et, angular momentum about C
// scaled by f. f is 1 unless the relations would leave the rock more
// kinetic energy than it had; then f < 1 and the energy is exactly kept.
void expectScaledRelations(const AtContact& before, const AtContact& after, double en, double et,
                           double energyBefore, double energyAfter) {
  const double f = after.momentum / before.momentum;
  EXPECT_LE(f, 1 + 1e-6);
  EXPECT_GT(f, 0);
  EXPECT_NEAR(after.normal, -f * en * before.normal, 1e-4);
  EXPECT_NEAR(after.tangential, f * et * before.tangential, 1e-4);
  EXPECT_LE(energyAfter, energyBefore * (1 + 1e-6));
  if (f < 1 - 1e-6) {
    EXPECT_NEAR(energyAfter, energyBefore, 1e-6 * energyBefore);
  }
}

// On an inclined segment the three relations hold for any coefficients:
// normal velocity reversed and scaled by en, tangential scaled by et, the
// angular momentum about C unchanged, unless the rock would leave with more
// energy than it came: then all three velocities are scaled down to keep
// it. Coefficients above 1 act as 1. A surface with en = et = 0 stops the
// contact point, with the spin the impact computes; that spin is then not
// stored.
TEST(ImpactResponse, RelationsAtTheContactPoint) {
  struct Case {
    const char* name;
    float en, et;      // entered
    double enUsed, etUsed;
    bool spinStored;
  };
  const Case cases[] = {
      {"en 0.7, et 0.5", 0.7f, 0.5f, 0.7, 0.5, true},
      {"above 1 acts as 1", 1.3f, 1.4f, 1.0, 1.0, true},
      {"no restitution", 0, 0, 0, 0, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    OpenProject p;
    test::SegmentProps props;
    props.en = k.en;
    props.et = k.et;
    squareAtImpact(p, {30, 21.2f}, {6, -4}, 2.5f, props, {{10, 30}, {50, 10}});
    const double theta = p.run.slope.segangle(1);
    const CurrentRock& c = p.run.cur;
    const double dx = c.xstep(5) - c.xvertex(1), dy = c.ystep(5) - c.yvertex(1);
    const double ln = -dx * std::sin(theta) + dy * std::cos(theta), lt = -(dx * std::cos(theta) + dy * std::sin(theta));
    const AtContact before = atContact(p, theta, ln, lt, 5, c.wstep(5));
    const double energyBefore = energy(p, 5, c.wstep(5));
    EXPECT_NEAR(impactresponse(p, 1), ln, 1e-6);
    EXPECT_FLOAT_EQ(p.run.contact.impactangle, static_cast<float>(theta));
    double w = c.wstep(5);
    if (!k.spinStored) {
      EXPECT_EQ(c.wstep(5), 0.0f);
      // the spin that keeps the momentum about C with the contact point at rest
      const double M = p.run.rock.rockmass, I = p.run.rock.rockinertia;
      w = before.momentum / (I + M * (ln * ln + lt * lt));
    }
    const AtContact after = atContact(p, theta, ln, lt, 5, w);
    expectScaledRelations(before, after, k.enUsed, k.etUsed, energyBefore, energy(p, 5, c.wstep(5)));
  }
}

// Worked by hand: the square strikes a level surface with its lower left
// vertex, moving with v = (-4, -4) and w = -10, en = 0, et = 1. Levers
// ln = 0.5, lt = -0.5; vn = -4, vtau = 4; M / I = 6. The relations give
//   w' = N / D = (-6 (-0.5) (-4) + 6 (0.5) (0 + 0.5 (-10)) - 10) / 4 = -9.25,
//   vn' = 0 - 0.5 (9.25) = -4.625, vtau' = 4 + 5 - 4.625 = 4.375,
// which is 60.27 kJ against the 53.53 kJ the rock came with. The impact
// keeps their directions and scales them to exactly 53.53 kJ.
TEST(ImpactResponse, AnImpactNeverGivesEnergy) {
  OpenProject p;
  test::SegmentProps props;
  props.en = 0;
  props.et = 1;
  squareAtImpact(p, {30, 20.5f}, {-4, -4}, -10, props);
  const AtContact before = atContact(p, 0, 0.5, -0.5, 5, -10);
  const double energyBefore = energy(p, 5, -10);
  impactresponse(p, 1);
  const CurrentRock& c = p.run.cur;
  const double f = std::sqrt(53533.33 / 60270.83);
  EXPECT_NEAR(c.wstep(5), -9.25 * f, 1e-3);
  EXPECT_NEAR(c.vystep(5), -4.625 * f, 1e-3);
  EXPECT_NEAR(c.vxstep(5), -4.375 * f, 1e-3);
  const AtContact after = atContact(p, 0, 0.5, -0.5, 5, c.wstep(5));
  expectScaledRelations(before, after, 0, 1, energyBefore, energy(p, 5, c.wstep(5)));
}

// The draws of one impact, replayed from a copy of the generator: at a
// vertex contact the ledge sign and size tilt the surface, a third draw signs
// both coefficients and two more size them; a corner contact meets a level
// surface with the rock's own coefficients, raised by 0.1 r in mode 3.
TEST(ImpactResponse, DrawsPerImpact) {
  struct Case {
    const char* name;
    bool vertex;
    int mode;
    unsigned draws;
  };
  const Case cases[] = {{"vertex contact", true, 1, 5}, {"corner contact, flight", false, 1, 1},
                        {"corner contact, rolling", false, 2, 1}, {"corner contact, sliding", false, 3, 3}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    OpenProject p;
    test::SegmentProps props;
    props.endev = 0.05f, props.etdev = 0.05f, props.ledgedev = 10;
    // a steep segment: the corner's surface is level all the same
    squareAtImpact(p, {30, 21.2f}, {6, -4}, 2.5f, props, {{10, 50}, {20, 30}, {50, 10}});
    ContactState& cs = p.run.contact;
    if (!k.vertex) {
      cs.vertexcontact = 0;
      cs.cornercontact = 1;
      cs.contactcorner = 2;
    }
    // Levers of the corner (2) against a level surface: ln = dy, lt = -dx.
    const SlopeState& s = p.run.slope;
    const double dx = 30 - s.xslope(2), dy = 21.2f - s.yslope(2);
    const AtContact before = atContact(p, 0, dy, -dx, 5, 2.5f);
    UniformRandom replay = p.rng;
    impactresponse(p, k.mode);
    EXPECT_EQ(p.rng.draws() - replay.draws(), k.draws);
    if (k.vertex) {
      const bool plus = perturbationSign(replay.next());
      const double tilt = replay.next() * 10 * 3.141592f / 180;
      EXPECT_FLOAT_EQ(cs.impactangle, static_cast<float>(s.segangle(1) + (plus ? tilt : -tilt)));
      continue;  // its coefficients are those of the relations test
    }
    EXPECT_EQ(cs.impactangle, 0.0f);
    replay.next();  // the sign draw, unused at a corner
    const double en = k.mode == 3 ? 0.5 + 0.1 * replay.next() : 0.5;
    const double et = k.mode == 3 ? 0.5 - 0.1 * replay.next() : 0.5;
    const AtContact after = atContact(p, 0, dy, -dx, 5, p.run.cur.wstep(5));
    const double M = p.run.rock.rockmass, I = p.run.rock.rockinertia;
    const double energyBefore = 0.5 * M * (6 * 6 + 4 * 4) + 0.5 * I * 2.5 * 2.5;
    expectScaledRelations(before, after, en, et, energyBefore, energy(p, 5, p.run.cur.wstep(5)));
  }
}

// A round rock's lever at a vertex contact is the radius entered for it (as
// gathering takes it from the record), whatever its polygon, and it has no
// tangential lever.
TEST(ImpactResponse, RoundRockLeverIsItsEnteredRadius) {
  OpenProject p;
  test::placeSlope(p, {{10, 20}, {50, 20}});
  test::placeRock(p, 1, 0.5);
  p.record.setText(field::frmrocktypes::text, 1, "0.6");
  p.run.rock.roundradius = 0.6;
  test::defaultSettings(p, 10);
  test::startRock(p, 30, 20.5f);
  CurrentRock& c = p.run.cur;
  c.step = 5;
  c.xstep(5) = 30, c.ystep(5) = 20.5f, c.vxstep(5) = 1, c.vystep(5) = -2, c.wstep(5) = 0;
  c.xvertex(1) = 30, c.yvertex(1) = 20;
  p.run.contact.vertexcontact = 1, p.run.contact.contactvertex = 1, p.run.contact.contactseg = 1;
  const AtContact before = atContact(p, 0, 0.6, 0, 5, 0);
  EXPECT_FLOAT_EQ(impactresponse(p, 1), 0.6f);
  const AtContact after = atContact(p, 0, 0.6, 0, 5, c.wstep(5));
  EXPECT_NEAR(after.normal, -0.7 * before.normal, 1e-5);
  EXPECT_NEAR(after.tangential, 0.5 * before.tangential, 1e-5);
  EXPECT_NEAR(after.momentum, before.momentum, 1e-3);
}

// The contact history of the last four steps decides the next mode, first
// match in the order four, three, two contacts, with the messages of
// flight only.
TEST(ImpactResponse, ClassifyContactsByHistory) {
  struct Case {
    int from, rocktype;
    std::vector<int16> history;  // contactstep at step - 3 .. step
    int mode;
    std::vector<std::string> messages;
  };
  const Case cases[] = {
      {1, 1, {0, 0, 0, 1}, 1, {}},      {1, 1, {1, 0, 1, 1}, 2, {}},
      {1, 1, {0, 1, 1, 1}, 3, {"slide"}}, {1, 7, {1, 1, 1, 1}, 4, {"dead rock"}},
      {2, 1, {0, 1, 1, 1}, 4, {}},      {2, 7, {0, 1, 1, 1}, 3, {}},
      {2, 7, {1, 1, 1, 1}, 4, {}},      {2, 7, {1, 1, 0, 1}, 1, {}},
      {3, 1, {0, 1, 1, 1}, 3, {}},      {3, 7, {1, 1, 1, 1}, 4, {}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << "from mode " << k.from << ", rocktype " << k.rocktype << ", case mode " << k.mode);
    test::RecordingHost host;
    OpenProject p(&host);
    p.run.rock.rocktype = static_cast<int16>(k.rocktype);
    p.run.cur.contactstep.redim(0, 10);
    p.run.cur.step = 8;
    for (int i = 0; i < 4; ++i) p.run.cur.contactstep(5 + i) = k.history[static_cast<size_t>(i)];
    classifycontacts(p, k.from);
    EXPECT_EQ(p.run.cur.mode, k.mode);
    EXPECT_EQ(host.texts(), k.messages);
  }
}

// Below step 3 there is no history of four steps: the message of the mode
// is shown and the rock ends on the fault (flight adds "Time Out Error").
TEST(ImpactResponse, ClassifyBelowStepThree) {
  for (int from : {1, 2, 3}) {
    SCOPED_TRACE(from);
    test::RecordingHost host;
    OpenProject p(&host);
    p.run.cur.contactstep.redim(0, 10);
    p.run.cur.step = 2;
    EXPECT_THROW(classifycontacts(p, from), EngineFault);
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(host.messages[0].text, from == 1 ? "rock is too close to the slope" : "tr-3<0");
    EXPECT_EQ(host.messages[0].information, from == 1);
  }
}

}  // namespace
}  // namespace cragwend
