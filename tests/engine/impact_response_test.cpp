// SPDX-License-Identifier: GPL-3.0-or-later
// Impact response: the rigid-body relations at the contact point, Coulomb's
// bound on the tangential impulse, the energy cap, the coefficients and
// their clamps, the draws per impact, the lever of round rocks, and a side
// meeting the slope flat.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/engine_fault.h"
#include "engine/impact_response.h"
#include "engine_fixture.h"

namespace cragwend {
namespace {

// Quantities of the rock at the contact point C in the frame of a surface
// of inclination theta, n = (-sin, cos), tau = (-cos, -sin).
struct AtContact {
  double normal;      // normal velocity of the contact point, vn + lt w (m/s)
  double tangential;  // its tangential velocity, vtau - ln w (m/s)
  double momentum;    // angular momentum about C, I w - M lt vn + M ln vtau (kg m^2/s)
};

AtContact atContact(const Project& p, double theta, double ln, double lt) {
  const RockMotion& m = p.run.contact.now;
  const double M = p.run.rock.rockmass, I = p.run.rock.rockinertia;
  const double vn = -m.vx * std::sin(theta) + m.vy * std::cos(theta);
  const double vt = -(m.vx * std::cos(theta) + m.vy * std::sin(theta));
  return {vn + lt * m.w, vt - ln * m.w, I * m.w - M * lt * vn + M * ln * vt};
}

// A 1 m square (M = 2200 kg, I = M/6) with centre G, moving with v and w,
// touching the slope's first segment at its lower left vertex C.
Contact squareAtImpact(Project& p, Point g, Point v, double w, const test::SegmentProps& props,
                       const std::vector<Point>& slope = {{10, 20}, {50, 20}}) {
  test::placeSlope(p, slope, props);
  test::placeRock(p, 7, 0, 1);
  test::defaultSettings(p, 10);
  test::startRock(p, g.x, g.y);
  test::placeMotion(p, {g.x, g.y, v.x, v.y, w, 0});
  Contact c;
  c.kind = ContactKind::Vertex;
  c.seg = 1, c.vertex = 1;
  return c;
}

double energy(const Project& p) {
  const RockMotion& m = p.run.contact.now;
  return 0.5 * p.run.rock.rockmass * (m.vx * m.vx + m.vy * m.vy) + 0.5 * p.run.rock.rockinertia * m.w * m.w;
}

// Worked by hand on a level surface, en = et = 0.5, with friction enough to
// hold: G - C = (0.5, 0.5) gives ln = 0.5, lt = -0.5; v = (2, -3), w = 1
// give vn = -3, vtau = -2. The contact point's normal velocity -3.5
// becomes 1.75, its tangential -2.5 becomes -1.25, and the momentum about
// C, -5133.3, is kept:
//   1466.67 w' + 550 = -5133.3  =>  w' = -3.875,
//   vn' = 1.75 + 0.5 w' = -0.1875, vtau' = -1.25 + 0.5 w' = -3.1875,
// so vx' = -vtau' = 3.1875 and vy' = vn' = -0.1875. The tangential
// impulse, 2200 * 1.1875 = 2612.5 N s, is within mu = 1 of the normal one,
// 2200 * 2.8125 = 6187.5 N s.
TEST(ImpactResponse, SquareCornerOnALevelSurfaceWorkedByHand) {
  OpenProject p;
  test::SegmentProps props;
  props.en = 0.5f, props.et = 0.5f, props.friction = 1;
  const Contact contact = squareAtImpact(p, {30, 20.5f}, {2, -3}, 1, props);
  const auto draws = p.rng.draws();
  EXPECT_NEAR(impactresponse(p, 1, contact).ln, 0.5, 1e-6);
  EXPECT_EQ(p.rng.draws() - draws, 7u);
  const RockMotion& m = p.run.contact.now;
  // I is held as 366.6667 in single precision: results agree to 1e-5.
  EXPECT_NEAR(m.w, -3.875, 1e-5);
  EXPECT_NEAR(m.vx, 3.1875, 1e-5);
  EXPECT_NEAR(m.vy, -0.1875, 1e-5);
  EXPECT_EQ(m.x, 30.0);  // an impact moves nothing
  EXPECT_FLOAT_EQ(p.run.contact.impactangle, 0.0f);
}

// The square's corner strikes level ground while sliding fast along it:
// v = (6, -1), no spin, en = 0.5, et = 0.5. Holding the contact point to
// et of its speed would take a tangential impulse far beyond mu times the
// normal one, so the point slips: the tangential impulse is exactly mu
// times the normal impulse (opposing the slide), and the normal relation
// still holds. With more grip the point is brought to et of its speed.
TEST(ImpactResponse, FrictionBoundsTheTangentialImpulse) {
  for (float mu : {0.2f, 0.5f}) {
    SCOPED_TRACE(mu);
    OpenProject p;
    test::SegmentProps props;
    props.en = 0.5f, props.et = 0.5f, props.friction = mu;
    const Contact contact = squareAtImpact(p, {30, 20.5f}, {6, -1}, 0, props);
    const AtContact before = atContact(p, 0, 0.5, -0.5);
    impactresponse(p, 1, contact);
    const RockMotion& m = p.run.contact.now;
    const double M = p.run.rock.rockmass;
    const double pn = M * (m.vy + 1), pt = M * (m.vx - 6);  // impulses along n = (0, 1) and t = (1, 0)
    const AtContact after = atContact(p, 0, 0.5, -0.5);
    EXPECT_NEAR(after.normal, -0.5 * before.normal, 1e-9);
    EXPECT_GT(pn, 0);
    EXPECT_NEAR(pt, -mu * pn, 1e-6 * pn);
    EXPECT_GT(after.tangential / before.tangential, 0.5);  // it keeps more than et of its slide
  }
}

// On an inclined segment, with friction enough to hold, the relations hold
// for any coefficients: normal velocity reversed and scaled by en,
// tangential scaled by et, the angular momentum about C unchanged, unless
// the rock would leave with more energy than it came: then all three are
// scaled down to keep it. Coefficients above 1 act as 1. A surface with
// en = et = 0 stops the contact point, with the spin the impact computes;
// that spin is then not kept.
TEST(ImpactResponse, RelationsAtTheContactPoint) {
  struct Case {
    const char* name;
    float en, et;  // entered
    double enUsed, etUsed;
    bool spinKept;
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
    props.en = k.en, props.et = k.et, props.friction = 1;
    // The square's lower left corner touching a 1:2 slope.
    const Contact contact = squareAtImpact(p, {30, 20.5f + 0.001f}, {1, -4}, 0.5, props, {{10, 30}, {50, 10}});
    const double theta = p.run.slope.segangle(1);
    const Point v = vertexNow(p.run, 1);
    const RockMotion& m = p.run.contact.now;
    const double dx = m.x - v.x, dy = m.y - v.y;
    const double ln = -dx * std::sin(theta) + dy * std::cos(theta), lt = -(dx * std::cos(theta) + dy * std::sin(theta));
    const AtContact before = atContact(p, theta, ln, lt);
    const double energyBefore = energy(p);
    EXPECT_NEAR(impactresponse(p, 1, contact).ln, ln, 1e-5);
    EXPECT_FLOAT_EQ(p.run.contact.impactangle, static_cast<float>(theta));
    RockMotion computed = m;
    if (!k.spinKept) {
      EXPECT_EQ(m.w, 0.0);
      // the spin that keeps the momentum about C with the contact point at rest
      const double M = p.run.rock.rockmass, I = p.run.rock.rockinertia;
      computed.w = before.momentum / (I + M * (ln * ln + lt * lt));
    }
    const RockMotion kept = p.run.contact.now;
    p.run.contact.now = computed;
    const AtContact after = atContact(p, theta, ln, lt);
    p.run.contact.now = kept;
    const double f = after.momentum / before.momentum;
    EXPECT_LE(f, 1 + 1e-6);
    EXPECT_NEAR(after.normal, -f * k.enUsed * before.normal, 1e-4);
    EXPECT_NEAR(after.tangential, f * k.etUsed * before.tangential, 1e-4);
    EXPECT_LE(energy(p), energyBefore * (1 + 1e-9));
  }
}

// The relations bound the contact point's velocities, not the rock's
// energy: with en and et at most 1 the tangential part can still do more
// work on the rock than the normal part takes (a square striking with its
// corner while spinning hard the other way). Over many states of the square
// striking a 1:2 slope with its corner, in every direction, spin and
// coefficient that make its corner approach the slope, no impact leaves
// more kinetic energy than it found, and some of them are held to exactly
// that energy.
TEST(ImpactResponse, AnImpactNeverGivesEnergy) {
  std::uint64_t state = 12345;
  auto uniform = [&state](double lo, double hi) {
    state = state * 6364136223846793005ULL + 1442695040888963407ULL;
    return lo + (hi - lo) * static_cast<double>(state >> 11) / 9007199254740992.0;
  };
  int held = 0, impacts = 0;
  for (int i = 0; i < 4000; ++i) {
    OpenProject p;
    test::SegmentProps props;
    props.en = static_cast<float>(uniform(0, 1));
    props.et = static_cast<float>(uniform(0, 1));
    props.friction = static_cast<float>(uniform(0, 1));
    const Contact contact = squareAtImpact(p, {30, 20.5f + 0.001f}, {static_cast<float>(uniform(-8, 8)),
                                           static_cast<float>(uniform(-8, 8))}, uniform(-15, 15), props,
                                           {{10, 30}, {50, 10}});
    const double before = energy(p);
    impactresponse(p, 1, contact);
    const double after = energy(p);
    ASSERT_LE(after, before * (1 + 1e-12)) << i;
    impacts += after != before;
    held += std::fabs(after - before) <= 1e-9 * before && after > 0;
  }
  EXPECT_GT(impacts, 1000);
  EXPECT_GT(held, 0);
}

// The draws of one impact, replayed from a copy of the generator: at a
// vertex contact the ledge sign and size tilt the surface, a third draw signs
// both coefficients, two more size them, and two the friction; a corner
// contact takes the rock's own coefficients (raised by 0.1 r in mode 3) and
// the friction of the segment arriving at the corner, against the normal of
// the rock edge it lies on.
TEST(ImpactResponse, DrawsPerImpact) {
  struct Case {
    const char* name;
    bool vertex;
    int mode;
    unsigned draws;
  };
  const Case cases[] = {{"vertex contact", true, 1, 7}, {"corner contact, flight", false, 1, 3},
                        {"corner contact, rolling", false, 2, 3}, {"corner contact, sliding", false, 3, 5}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    OpenProject p;
    test::SegmentProps props;
    props.endev = 0.05f, props.etdev = 0.05f, props.ledgedev = 10, props.frictiondev = 0.1f;
    // A ridge at (20, 30): the square's bottom edge (vertex 1 to 2) rests on it.
    Contact contact = squareAtImpact(p, {20, 30.5f}, {1, -4}, 0.5, props, {{10, 25}, {20, 30}, {50, 10}});
    if (!k.vertex) {
      contact.kind = ContactKind::Corner;
      contact.corner = 2, contact.edge = 1;
    }
    const AtContact before = atContact(p, 0, 0.5, 0);
    UniformRandom replay = p.rng;
    impactresponse(p, k.mode, contact);
    EXPECT_EQ(p.rng.draws() - replay.draws(), k.draws);
    ContactState& cs = p.run.contact;
    if (k.vertex) {
      const bool plus = perturbationSign(replay.next());
      const double tilt = replay.next() * 10 * 3.141592f / 180;
      EXPECT_FLOAT_EQ(cs.impactangle, static_cast<float>(p.run.slope.segangle(1) + (plus ? tilt : -tilt)));
      continue;
    }
    EXPECT_EQ(cs.impactangle, 0.0f);
    replay.next();  // the sign draw, unused at a corner
    const double en = k.mode == 3 ? 0.5 + 0.1 * replay.next() : 0.5;
    // The bottom edge's normal is (0, 1): the same frame as a level surface.
    const AtContact after = atContact(p, 0, 0.5, 0);
    EXPECT_NEAR(after.normal, -en * before.normal, 1e-4);
  }
}

// A round rock's lever at a vertex contact is the radius entered for it (as
// gathering takes it from the record), whatever its polygon, and it has no
// tangential lever.
TEST(ImpactResponse, RoundRockLeverIsItsEnteredRadius) {
  OpenProject p;
  test::SegmentProps props;
  props.friction = 1;
  test::placeSlope(p, {{10, 20}, {50, 20}}, props);
  test::placeRock(p, 1, 0.5);
  p.record.setText(field::frmrocktypes::text, 1, "0.6");
  p.run.rock.roundradius = 0.6;
  test::defaultSettings(p, 10);
  test::startRock(p, 30, 20.5f);
  test::placeMotion(p, {30, 20.5, 1, -2, 0, 0});
  Contact contact;
  contact.kind = ContactKind::Vertex, contact.seg = 1, contact.vertex = 1;
  const AtContact before = atContact(p, 0, 0.6, 0);
  EXPECT_NEAR(impactresponse(p, 1, contact).ln, 0.6, 1e-7);
  const AtContact after = atContact(p, 0, 0.6, 0);
  EXPECT_NEAR(after.normal, -0.7 * before.normal, 1e-5);
  EXPECT_NEAR(after.tangential, 0.5 * before.tangential, 1e-5);
  EXPECT_NEAR(after.momentum, before.momentum, 1e-3);
}

// A square falling flat onto level ground meets it with its whole bottom
// side: both ends take the impact together, so it rebounds straight up at
// en of its speed without spin or drift, whichever vertex the detection
// named.
TEST(ImpactResponse, ASideMeetingTheSlopeFlatReboundsStraight) {
  for (int named : {1, 2}) {
    SCOPED_TRACE(named);
    OpenProject p;
    test::SegmentProps props;
    props.friction = 1;
    Contact contact = squareAtImpact(p, {30, 20.5f}, {0, -5}, 0, props);
    contact.vertex = named;
    contact.back = 1, contact.front = 2;
    impactresponse(p, 1, contact);
    const RockMotion& m = p.run.contact.now;
    EXPECT_NEAR(m.vy, 3.5, 1e-6);
    EXPECT_NEAR(m.vx, 0, 1e-6);
    EXPECT_NEAR(m.w, 0, 1e-6);
  }
}

}  // namespace
}  // namespace cragwend
