// SPDX-License-Identifier: GPL-3.0-or-later
// Run-out distribution: bins over the slope's x extent, counting of final
// positions and abandoned rocks, and the two plots.
#include <gtest/gtest.h>

#include "results/runout.h"
#include "results_fixture.h"
#include "support/recording_host.h"

namespace cragwend {
namespace {

using test::alongX;

TEST(Runout, BinsSpanTheSlopeInFiveMetreSteps) {
  OpenProject p;
  test::setDefaultSlope(p);  // x 10 to 160
  const auto bins = runoutBins(p);
  ASSERT_TRUE(bins);
  EXPECT_EQ(bins->H, 10);
  EXPECT_EQ(bins->F, 161);
  EXPECT_EQ(bins->W, 151);
  ASSERT_EQ(bins->nb(), 31);
  EXPECT_EQ(bins->from(31), 160);
  EXPECT_EQ(bins->to(31), 165);
  const std::pair<float, int> where[] = {{42.5f, 7}, {40.0f, 7}, {39.99f, 6}, {10.0f, 1}, {164.9f, 31},
                                         {165.0f, 0}, {9.5f, 0}};
  for (const auto& [x, bin] : where) EXPECT_EQ(runoutBin(*bins, x), bin) << x;

  test::setSlope(p, {{0, 10}, {1e6f, 0}});  // a typing slip: 200000 bins of 5 m
  EXPECT_FALSE(runoutBins(p));
}

TEST(Runout, CountsFinalPositionsAndAbandonedRocks) {
  OpenProject p;
  test::setDefaultSlope(p);
  // Final position is the last stored x; rocks 4 and 5 end outside the bins.
  test::storeTracks(p, {alongX({25, 30, 42.5f}), alongX({25, 42.5f}), alongX({25, 41, 44}), alongX({25, 170}),
                        alongX({25, 5}), alongX({25, 120})},
                    {4, 5, 4, 5, 4, 5});
  const auto bins = runoutBins(p);
  ASSERT_TRUE(bins);
  EXPECT_EQ(bins->count[6], 3);
  EXPECT_EQ(bins->count5[6], 1);
  EXPECT_EQ(bins->count[22], 1);  // 120 opens bin 23
  EXPECT_EQ(bins->count5[22], 1);
  int total = 0;
  for (int c : bins->count) total += c;
  EXPECT_EQ(total, 4);
  EXPECT_EQ(bins->maxc, 3);
}

// A stopped run leaves the rocks it did not reach with end mode 0 and no
// stored step: they have no final position. On a slope through x = 0 they
// would otherwise all be counted at 0.
TEST(Runout, RocksNotDroppedAreNotCounted) {
  OpenProject p;
  test::setSlope(p, {{-20, 40}, {30, 5}});
  test::storeTracks(p, {alongX({-10, 2}), alongX({0})}, {4, 0});
  p.results.nsteps(2) = 0;
  const auto bins = runoutBins(p);
  ASSERT_TRUE(bins);
  EXPECT_EQ(bins->count[4], 1);  // [0, 5): rock 1 only
  EXPECT_EQ(bins->maxc, 1);
}

TEST(Runout, DrawsTheBarsAxesAndLabels) {
  OpenProject p;
  test::setDefaultSlope(p);
  std::vector<test::Track> tracks(12, alongX({25, 30, 42.5f}));
  std::vector<std::int16_t> modes(12, 4);
  modes[0] = 5;
  test::storeTracks(p, tracks, modes);
  ASSERT_TRUE(drawRunoutDistribution(p));
  EXPECT_EQ(p.summary.titles.frmrockposition_Label1, "Cragwend Distribution");

  const PlotSurface& pic = p.surfaces.frmrockposition_Picture1;
  EXPECT_FLOAT_EQ(pic.scale().left, -5);
  EXPECT_FLOAT_EQ(pic.scale().width, 180);
  EXPECT_EQ(test::linesOf(pic, colour::midBlue).size(), 12u * 1);  // steps 1 to 2 of each

  const PlotSurface& h = p.surfaces.frmrockposition_pichisto1;
  EXPECT_FLOAT_EQ(h.scale().left, -5);
  EXPECT_FLOAT_EQ(h.scale().width, 180);
  EXPECT_FLOAT_EQ(h.scale().top, 13.2f);     // 1.1 maxc
  EXPECT_FLOAT_EQ(h.scale().height, -15.0f);  // -1.25 maxc
  const auto blue = test::opsOf(h, DrawOp::Kind::FilledBox, colour::blue);
  const auto red = test::opsOf(h, DrawOp::Kind::FilledBox, colour::red);
  ASSERT_EQ(blue.size(), 31u);
  ASSERT_EQ(red.size(), 31u);
  EXPECT_FLOAT_EQ(blue[6].x1, 40);
  EXPECT_FLOAT_EQ(blue[6].x2, 45);
  EXPECT_FLOAT_EQ(blue[6].y2, 12);
  EXPECT_FLOAT_EQ(red[6].y2, 1);
  EXPECT_EQ(test::opsOf(h, DrawOp::Kind::Box, colour::black).size(), 62u);

  // maxc 12: B = 2, labels 0 to 12 in steps of 2, beside the left axis at H.
  std::vector<std::string> ys;
  for (int j = 0; j <= 10; ++j) ys.push_back(test::shown(h, "Labelz(" + std::to_string(j) + ")"));
  EXPECT_EQ(ys, (std::vector<std::string>{"0", "2", "4", "6", "8", "10", "12", "", "", "", ""}));
  EXPECT_NEAR(h.label("Labelz(0)")->left, 10 - 0.06 * 151, 1e-4);
  EXPECT_EQ(test::shown(h, "ytitle"), "Frequency");
  const PlotLabel* xt = h.label("xtitle");
  ASSERT_TRUE(xt && xt->visible);
  EXPECT_EQ(xt->text, "Distance ");
  EXPECT_TRUE(xt->alignRight);
  EXPECT_FLOAT_EQ(xt->left, 161);
  EXPECT_FLOAT_EQ(xt->top, -0.6f);
  EXPECT_EQ(test::shown(h, "Label(0)"), "");  // the x axis carries no values

  // Long y ticks every 25 on the ruler beside the upper plot.
  const PlotSurface& yr = p.surfaces.frmrockposition_picyscale;
  int longTicks = 0;
  for (const DrawOp& op : yr.ops()) longTicks += op.x2 == 0.75f * yr.scale().width;
  EXPECT_EQ(longTicks, 7);  // 0 to 150: top - height = 86.5 + 78 = 164.5, rounded to 164
}

// Paths are drawn through all their stored steps: a stored y of exactly 0
// (a slope below sea level, a datum at the toe) is a real position.
TEST(Runout, PathThroughZeroIsDrawnWhole) {
  OpenProject p;
  test::setSlope(p, {{0, 50}, {100, -10}});
  test::Track t;
  for (int s = 0; s <= 50; ++s) t.push_back({2.0f * s, s == 40 ? 0.0f : 50 - 1.2f * s});
  test::storeTracks(p, {t});
  ASSERT_TRUE(drawRunoutDistribution(p));
  EXPECT_EQ(test::linesOf(p.surfaces.frmrockposition_Picture1, colour::midBlue).size(), 49u);
}

TEST(Runout, NoSlopeSaysSoAndNoRockKeepsTheOldHistogram) {
  test::RecordingHost host;
  OpenProject p(&host);
  EXPECT_FALSE(drawRunoutDistribution(p));
  EXPECT_EQ(host.texts(), std::vector<std::string>{"No output data available"});

  test::setDefaultSlope(p);
  test::storeTracks(p, {alongX({25, 42.5f})});
  ASSERT_TRUE(drawRunoutDistribution(p));
  const auto drawn = p.surfaces.frmrockposition_pichisto1.ops().size();
  test::storeTracks(p, {});  // a project opened since: no rocks
  p.summary.titles.frmrockposition_Label1.clear();
  EXPECT_TRUE(drawRunoutDistribution(p));
  EXPECT_EQ(p.summary.titles.frmrockposition_Label1, "Cragwend Distribution");
  EXPECT_EQ(p.surfaces.frmrockposition_pichisto1.ops().size(), drawn);
  EXPECT_FALSE(p.surfaces.frmrockposition_Picture1.ops().empty());  // the slope
}

}  // namespace
}  // namespace cragwend
