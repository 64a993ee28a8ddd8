// SPDX-License-Identifier: GPL-3.0-or-later
// Net statistics: what the net capture logs when a rock is caught or breaks
// through, the height of the crossing along the net, and the per-net counts
// and statistics taken from the log.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/engine_fixture.h"
#include "engine/net_log.h"
#include "results/end_modes.h"
#include "results/net_statistics.h"
#include "results/rock_digest.h"

namespace cragwend {
namespace {

TEST(NetLog, HeightOfTheCrossingAlongTheNet) {
  struct Case {
    const char* name;
    double xb, yb, xt, yt, xp, yp, xq, yq, height;
  };
  const Case cases[] = {
      {"level path through an upright net", 20, 10, 20, 20, 19, 13, 21, 13, 3},
      {"falling path: the line crosses at its midpoint", 20, 10, 20, 20, 19, 16, 21, 14, 5},
      // A net leaning at 45 degrees from (0, 0): the crossing at (2, 2) lies 2 sqrt 2 along it.
      {"leaning net", 0, 0, 10, 10, 2, 3, 2, 1, 2 * std::sqrt(2.0)},
      {"a path above the top is held to the top", 20, 10, 20, 20, 19, 25, 21, 25, 10},
      {"a path along the net: where it starts", 20, 10, 20, 20, 20, 12, 20, 14, 2},
      {"a net of no length", 20, 10, 20, 10, 19, 10, 21, 10, 0},
  };
  for (const Case& c : cases)
    EXPECT_NEAR(crossingHeight(c.xb, c.yb, c.xt, c.yt, c.xp, c.yp, c.xq, c.yq), c.height, 1e-9) << c.name;
}

// Two discs fly level to the right from (15.05, 18) through an upright net at
// x = 20 (base y = 10, top y = 30, capacity 200 kJ), one at 10 m/s, one at
// 20 m/s. Free flight: x = 15.05 + vx t, y = 18 - 4.905 t^2, so the centre
// reaches the net at t = 4.95 / vx, 6.798 m (10 m/s) and 7.700 m (20 m/s)
// above its base; the logged energy is that of the first step past the net,
// t = 0.5 s and 0.25 s, E = M (vx^2 + (9.81 t)^2) / 2: 107 kJ is caught,
// 351 kJ breaks through.
TEST(NetStatistics, OneCatchAndOneBreakThrough) {
  OpenProject p;
  test::placeSlope(p, {{10, 5}, {100, 5}});
  test::placeNet(p, {20, 10}, {20, 30}, 200000);
  test::placeRock(p, 1, 0.5);
  test::defaultSettings(p, 120);
  p.results.reset(2, p.run.rock.nrockpoints);
  const float speeds[] = {10, 20};
  for (int k = 1; k <= 2; ++k) {
    p.design.netLog.rock = k;
    test::startRock(p, 15.05f, 18, speeds[k - 1], 0, 0);
    test::runModes(p);
    storeRock(p.run, p.results, k);
  }
  const double M = p.run.rock.rockmass;
  auto kj = [M](double vx, double t) { return 0.5 * M * (vx * vx + 9.81 * t * 9.81 * t) / 1000; };

  const auto& events = p.design.netLog.events;
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0].rock, 1);
  EXPECT_EQ(events[0].outcome, NetEvent::Outcome::Caught);
  EXPECT_NEAR(events[0].height, 8 - 4.905 * 0.495 * 0.495, 1e-3);
  EXPECT_NEAR(events[0].energy, kj(10, 0.5), 0.01);
  EXPECT_EQ(events[1].rock, 2);
  EXPECT_EQ(events[1].outcome, NetEvent::Outcome::BrokeThrough);
  EXPECT_NEAR(events[1].height, 8 - 4.905 * 0.2475 * 0.2475, 1e-3);
  EXPECT_NEAR(events[1].energy, kj(20, 0.25), 0.01);
  EXPECT_EQ(p.results.endmode(1), 4);
  EXPECT_EQ(p.results.endmode(2), 5);  // flies on to the step limit

  const auto nets = computeNetStatistics(events, p.run.targets, p.results, 2);
  ASSERT_EQ(nets.size(), 1u);
  EXPECT_EQ(nets[0].reached, 2);
  EXPECT_EQ(nets[0].caught, 1);
  EXPECT_EQ(nets[0].caughtUpslope, 1);
  EXPECT_EQ(nets[0].brokeThrough, 1);
  EXPECT_EQ(nets[0].flewOver, 0);
  EXPECT_EQ(nets[0].height.count, 2);
  EXPECT_NEAR(nets[0].height.max, events[1].height, 1e-6);
  EXPECT_NEAR(nets[0].energy.mean, (events[0].energy + events[1].energy) / 2.0, 1e-3);

  const EndModeCounts modes = countEndModes(p.results, 2, 1, events);
  EXPECT_EQ(modes.caught, std::vector<int>{1});
  EXPECT_EQ(modes.abandoned, 1);
  EXPECT_EQ(modes.stopped, 0);
}

TEST(NetStatistics, FreePassesAreNoImpactsAndQuietNetsHaveNone) {
  // Rock 1 breaks through net 1 and later crosses it again; rock 2 is caught
  // by it. Net 2 meets no rock.
  OpenProject p;
  test::placeSlope(p, {{10, 5}, {100, 5}});
  test::placeNet(p, {20, 10}, {20, 20}, 50000);
  test::placeNet(p, {60, 5}, {60, 8}, 300000);
  using O = NetEvent::Outcome;
  const std::vector<NetEvent> events{
      {1, 1, O::BrokeThrough, 2, 80}, {1, 1, O::PassedFreely, 7, 1}, {2, 1, O::Caught, 4, 30, false}};
  const auto nets = computeNetStatistics(events, p.run.targets, p.results, 0);
  ASSERT_EQ(nets.size(), 2u);
  EXPECT_EQ(nets[0].reached, 2);
  EXPECT_EQ(nets[0].caught, 1);
  EXPECT_EQ(nets[0].brokeThrough, 1);
  EXPECT_EQ(nets[0].height.count, 2);
  EXPECT_DOUBLE_EQ(nets[0].height.max, 4);
  EXPECT_DOUBLE_EQ(nets[0].energy.p95, 30 + 0.95 * 50);
  EXPECT_EQ(nets[1].reached, 0);
  EXPECT_EQ(nets[0].caughtDownslope, 1);  // rock 2 came back at the net from beyond it
  EXPECT_EQ(nets[0].caughtUpslope, 0);
  EXPECT_EQ(netsCsv(nets),
            "net,xbase_m,ybase_m,xtop_m,ytop_m,capacity_kj,reached,reached_pct,caught,caught_upslope,"
            "caught_downslope,broke_through,flew_over,height_mean_m,height_p50_m,height_p90_m,height_p95_m,"
            "height_p98_m,height_max_m,energy_mean_kj,energy_p50_kj,energy_p90_kj,energy_p95_kj,energy_p98_kj,"
            "energy_max_kj\n"
            "1,20,10,20,20,50,2,,1,0,1,1,0,3,3,3.8,3.9,3.96,4,55,55,75,77.5,79,80\n"
            "2,60,5,60,8,300,0,,0,0,0,0,0,,,,,,,,,,,,\n");
  EXPECT_EQ(netImpactsCsv(events),
            "rock,net,outcome,from,height_m,energy_kj\n1,1,broke through,upslope,2,80\n"
            "1,1,passed freely,upslope,7,1\n2,1,caught,downslope,4,30\n");
}

// Whether a rock flew over a net, as its digest, which the statistics
// read, records it.
TEST(NetStatistics, PathsAboveTheTopFlewOver) {
  // An upright net from (20, 10) to (20, 15). Each case is one stored step
  // pair; the path over the top, through the net, beside it, and along a
  // leaning net's line beyond its top.
  struct Case {
    const char* name;
    float xb, yb, xt, yt, x0, y0, x1, y1;
    bool over;
  };
  const Case cases[] = {
      {"level above the top", 20, 10, 20, 15, 19, 16, 21, 16, true},
      {"through the net", 20, 10, 20, 15, 19, 12, 21, 12, false},
      {"below the base", 20, 10, 20, 15, 19, 8, 21, 8, false},
      {"short of the net", 20, 10, 20, 15, 18, 16, 19.5f, 16, false},
      {"back over it, right to left", 20, 10, 20, 15, 21, 20, 19, 18, true},
      {"above a leaning net's top", 0, 0, 10, 10, 14, 10, 10, 14, true},
  };
  for (const Case& c : cases) {
    RockResults r;
    r.reset(1, 0);
    const StepColumns steps = r.track(1).resize(2, 1, 1);
    steps.x[0] = c.x0, steps.x[1] = c.x1, steps.y[0] = c.y0, steps.y[1] = c.y1;
    steps.vx[0] = steps.vx[1] = steps.vy[0] = steps.vy[1] = steps.w[0] = steps.w[1] = 0;
    r.nsteps(1) = 1;
    RockDigest d;
    digestTrack(r.track(1), r.nsteps(1), makeDigestLayout({}, nullptr, {{c.xb, c.yb, c.xt, c.yt}}), d);
    EXPECT_EQ(d.flewOver.at(0) != 0, c.over) << c.name;
  }
  // A stored step exactly on the net's line, above its top, between two
  // on either side of it: over.
  RockResults r;
  r.reset(1, 0);
  const StepColumns steps = r.track(1).resize(3, 1, 1);
  const float xs[] = {19, 20, 21};
  for (size_t i = 0; i < 3; ++i) steps.x[i] = xs[i], steps.y[i] = 16, steps.vx[i] = steps.vy[i] = steps.w[i] = 0;
  r.nsteps(1) = 2;
  RockDigest d;
  digestTrack(r.track(1), r.nsteps(1), makeDigestLayout({}, nullptr, {{20, 10, 20, 15}}), d);
  EXPECT_NE(d.flewOver.at(0), 0);
}

// A rock flies level to the right over a net's top, strikes a closing wall
// and comes back down across the net from beyond it: the net of huge
// capacity catches it from downslope. The wall (en 0.9) sends it back fast
// enough to reach the net long before it falls past the net's base.
TEST(NetStatistics, FlownOverAndCaughtFromBehind) {
  OpenProject p;
  test::SegmentProps bouncy;
  bouncy.en = 0.9f;
  bouncy.et = 0.9f;
  test::placeSlope(p, {{0, -100}, {24, -100}, {24, 40}}, bouncy);
  test::placeNet(p, {20, -90}, {20, 15}, 2000000000);
  test::placeRock(p, 1, 0.5);
  test::defaultSettings(p, 2000);
  p.results.reset(1, p.run.rock.nrockpoints);
  p.design.netLog.rock = 1;
  test::startRock(p, 15, 17, 10, 0, 0);
  test::runModes(p);
  storeRock(p.run, p.results, 1);

  const auto& events = p.design.netLog.events;
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].outcome, NetEvent::Outcome::Caught);
  EXPECT_FALSE(events[0].fromStartSide);
  EXPECT_EQ(p.results.endmode(1), 4);
  const auto nets = computeNetStatistics(events, p.run.targets, p.results, 1);
  EXPECT_EQ(nets[0].flewOver, 1);
  EXPECT_EQ(nets[0].caughtDownslope, 1);
  EXPECT_EQ(nets[0].caughtUpslope, 0);
  EXPECT_EQ(nets[0].reached, 1);
  EXPECT_EQ(nets[0].dropped, 1);
  EXPECT_EQ(countEndModes(p.results, 1, 1, events).of(RockEnd::Caught), 1);
}

}  // namespace
}  // namespace cragwend
