// SPDX-License-Identifier: GPL-3.0-or-later
// The pruned contact detection pass against the plain one that tests every
// pair: the same contact record, pass by pass and over whole runs.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/contact_detection.h"
#include "engine_fixture.h"
#include "support/recording_host.h"

namespace cragwend {
namespace {

// A small deterministic generator for the fixtures (not the engine's).
class Dice {
 public:
  explicit Dice(std::uint32_t seed) : s_(seed) {}
  std::uint32_t next() {
    s_ ^= s_ << 13, s_ ^= s_ >> 17, s_ ^= s_ << 5;
    return s_;
  }
  int below(int n) { return static_cast<int>(next() % static_cast<std::uint32_t>(n)); }
  // A multiple of 1/8 in [lo, hi): a lattice on which points fall exactly on
  // level and 45-degree lines, through slope points and onto each other.
  float lattice(float lo, float hi) { return lo + static_cast<float>(below(static_cast<int>((hi - lo) * 8))) / 8; }
  float uniform(float lo, float hi) { return lo + (hi - lo) * static_cast<float>(next() >> 8) / 16777216.0f; }

 private:
  std::uint32_t s_;
};

// A profile of n points from x = 10, mostly falling to the right, with
// level stretches, rises, repeated points and steps back.
std::vector<Point> randomProfile(Dice& d, int n, bool lattice) {
  std::vector<Point> pts;
  float x = 10, y = 60;
  for (int i = 0; i < n; ++i) {
    pts.push_back({x, y});
    const int kind = d.below(10);
    const float dx = lattice ? d.lattice(0.5f, 8) : d.uniform(0.5f, 8);
    x += kind == 0 ? -dx / 2 : (kind == 1 ? 0 : dx);
    y += kind <= 2 ? 0 : (kind == 3 ? dx / 2 : (lattice ? -d.lattice(0, 6) : -d.uniform(0, 6)));
    if (kind == 4 && i + 1 < n) pts.push_back(pts.back()), ++i;
  }
  return pts;
}

void expectSameRecord(const Project& a, const Project& b) {
  const ContactState &x = a.run.contact, &y = b.run.contact;
  EXPECT_EQ(x.contactfound, y.contactfound);
  EXPECT_EQ(x.vertexcontact, y.vertexcontact);
  EXPECT_EQ(x.cornercontact, y.cornercontact);
  EXPECT_EQ(x.contactvertex, y.contactvertex);
  EXPECT_EQ(x.contactseg, y.contactseg);
  EXPECT_EQ(x.contactcorner, y.contactcorner);
  EXPECT_EQ(x.maxdepth, y.maxdepth);
  EXPECT_EQ(a.run.cur.contactstep.at_or_zero(a.run.cur.step), b.run.cur.contactstep.at_or_zero(b.run.cur.step));
}

// Single passes over 20000 random rock positions on lattice profiles: rocks
// of 3 to 30 entries placed around a slope point with a random step, many of
// them on segment lines, across corners or inside the slope.
TEST(PrunedDetection, SinglePassesAgreeWithThePlainPass) {
  Dice d(2024);
  int contacts[3] = {0, 0, 0};
  for (int trial = 0; trial < 20000; ++trial) {
    OpenProject pruned;
    const auto slope = randomProfile(d, 3 + d.below(20), true);
    test::placeSlope(pruned, slope);
    CurrentRock& c = pruned.run.cur;
    const int n = 3 + d.below(28);
    pruned.run.rock.nrockpoints = static_cast<int16>(n);
    for (auto* a : {&c.xvertexprev, &c.xvertex, &c.yvertexprev, &c.yvertex, &c.xrockrotprev, &c.yrockrotprev})
      a->redim(1, n);
    const Point around = slope[static_cast<size_t>(d.below(static_cast<int>(slope.size())))];
    const float step = d.below(4) == 0 ? 0 : d.lattice(-1, 1);
    for (int j = 1; j < n; ++j) {
      c.xvertex(j) = around.x + d.lattice(-2, 2);
      c.yvertex(j) = around.y + d.lattice(-2, 2);
      c.xvertexprev(j) = c.xvertex(j) + (d.below(3) == 0 ? 0 : step);
      c.yvertexprev(j) = c.yvertex(j) + d.lattice(0, 1);
    }
    c.xvertex(n) = c.xvertex(1), c.yvertex(n) = c.yvertex(1);
    c.xvertexprev(n) = c.xvertexprev(1), c.yvertexprev(n) = c.yvertexprev(1);
    c.contactstep.redim(0, 10);
    c.step = 5;
    const bool resetdepth = d.below(2) == 0, lastcorner = d.below(2) == 0;
    pruned.run.contact.maxdepth = resetdepth ? 0 : d.lattice(0, 1);
    OpenProject plain;
    plain.run = pruned.run;
    plain.run.contact.plainDetection = true;
    const ContactKind a = detectcontact(pruned, resetdepth, lastcorner);
    const ContactKind b = detectcontact(plain, resetdepth, lastcorner);
    ASSERT_EQ(a, b) << trial;
    expectSameRecord(pruned, plain);
    if (HasFailure()) FAIL() << trial;
    ++contacts[static_cast<int>(a)];
  }
  // The fixture reaches every outcome often.
  EXPECT_GT(contacts[0], 2000);
  EXPECT_GT(contacts[1], 2000);
  EXPECT_GT(contacts[2], 500);
}

// Whole rocks of every predefined shape on random profiles (nets on some),
// run once with each pass from the same seed: the same steps, the same
// contact record, the same draws and messages.
TEST(PrunedDetection, WholeRunsAgreeWithThePlainPass) {
  Dice d(77);
  long steps = 0;
  for (int trial = 0; trial < 150; ++trial) {
    const auto slope = randomProfile(d, 3 + d.below(30), false);
    test::SegmentProps props;
    props.endev = props.etdev = props.rollresdev = props.frictiondev = 0.05f;
    props.ledgedev = 10;
    props.en = d.uniform(0.2f, 0.9f), props.et = d.uniform(0.2f, 0.9f);
    props.friction = d.uniform(0.1f, 0.9f), props.rollres = d.uniform(0, 0.5f);
    const int rocktype = 1 + d.below(13);
    const double a = d.uniform(0.2f, 1), b = d.uniform(0.2f, 1), h = d.uniform(0.2f, 1);
    const float x = slope[0].x + d.uniform(2, 6), y = slope[0].y + d.uniform(2, 6);
    const float vx = d.uniform(-2, 10), vy = d.uniform(-3, 3), w = d.uniform(-5, 5);
    const bool net = d.below(3) == 0;
    const int32 capacity = static_cast<int32>(d.uniform(0, 100000));
    OpenProject run[2];
    test::RecordingHost hosts[2];
    for (int i = 0; i < 2; ++i) {
      Project& p = run[i];
      p.setHost(&hosts[i]);
      test::placeSlope(p, slope, props);
      if (net) test::placeNet(p, {slope[1].x + 3, slope[1].y - 10}, {slope[1].x + 3, slope[1].y + 10}, capacity);
      test::placeRock(p, rocktype, a, b, h);
      test::defaultSettings(p, 1500);
      p.run.contact.plainDetection = i == 1;
      test::startRock(p, x, y, vx, vy, w);
      test::runModes(p);
    }
    SCOPED_TRACE(trial);
    const CurrentRock &c0 = run[0].run.cur, &c1 = run[1].run.cur;
    ASSERT_EQ(c0.mode, c1.mode);
    ASSERT_EQ(c0.step, c1.step);
    for (int s = 0; s <= 1500; ++s) {
      ASSERT_EQ(c0.xstep(s), c1.xstep(s)) << s;
      ASSERT_EQ(c0.ystep(s), c1.ystep(s)) << s;
      ASSERT_EQ(c0.wstep(s), c1.wstep(s)) << s;
      ASSERT_EQ(c0.contactstep(s), c1.contactstep(s)) << s;
    }
    expectSameRecord(run[0], run[1]);
    EXPECT_EQ(run[0].rng.draws(), run[1].rng.draws());
    EXPECT_EQ(hosts[0].texts(), hosts[1].texts());
    steps += c0.step;
  }
  EXPECT_GT(steps, 50000);
}

// A run state may hold a longer slope than the editor allows (the pruned
// pass keeps its candidates in fixed lists): squares resting across the
// peaks of a 90-point saw-tooth profile, one of them across all of them,
// are found by both passes alike.
TEST(PrunedDetection, SlopesLongerThanTheEditorAllowsAgreeWithThePlainPass) {
  std::vector<Point> saw;
  for (int i = 0; i < 90; ++i) saw.push_back({static_cast<float>(i), i % 2 == 0 ? 0.0f : 1.0f});
  struct Square {
    float left, width;  // m
  };
  for (const Square q : {Square{2.5f, 1}, Square{40.5f, 1}, Square{86.5f, 1}, Square{-0.5f, 90}}) {
    OpenProject run[2];
    for (int i = 0; i < 2; ++i) {
      Project& p = run[i];
      test::placeSlope(p, saw);
      CurrentRock& c = p.run.cur;
      p.run.rock.nrockpoints = 5;
      for (auto* a : {&c.xvertexprev, &c.xvertex, &c.yvertexprev, &c.yvertex, &c.xrockrotprev, &c.yrockrotprev})
        a->redim(1, 5);
      const float corners[5][2] = {{0, 0.8f}, {q.width, 0.8f}, {q.width, 1.5f}, {0, 1.5f}, {0, 0.8f}};
      for (int j = 1; j <= 5; ++j) {
        c.xvertex(j) = q.left + corners[j - 1][0];
        c.yvertex(j) = corners[j - 1][1];
        c.xvertexprev(j) = c.xvertex(j);
        c.yvertexprev(j) = c.yvertex(j) + 0.1f;
      }
      c.contactstep.redim(0, 10);
      c.step = 5;
      p.run.contact.plainDetection = i == 1;
    }
    const ContactKind a = detectcontact(run[0], true, true), b = detectcontact(run[1], true, true);
    EXPECT_EQ(a, ContactKind::Corner) << q.left;
    EXPECT_EQ(a, b) << q.left;
    expectSameRecord(run[0], run[1]);
  }
}

}  // namespace
}  // namespace cragwend
