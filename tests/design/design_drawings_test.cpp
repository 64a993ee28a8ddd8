// SPDX-License-Identifier: GPL-3.0-or-later
// The drawings of the design outputs: the envelope plots over the slope and
// the bounce height histogram.
#include <gtest/gtest.h>

#include <algorithm>

#include "base/plot_surface.h"
#include "results/bounce_histogram.h"
#include "results/design_summary.h"
#include "results/envelope_plot.h"
#include "results/results_fixture.h"

namespace cragwend {
namespace {

std::vector<std::pair<float, float>> vertices(const PlotSurface& s, Rgb c) {
  std::vector<std::pair<float, float>> out;
  for (const DrawOp& op : test::opsOf(s, DrawOp::Kind::Line, c)) out.insert(out.end(), {{op.x1, op.y1}, {op.x2, op.y2}});
  return out;
}

bool contains(const std::vector<std::pair<float, float>>& v, float x, float y) {
  return std::any_of(v.begin(), v.end(), [&](const auto& p) { return std::abs(p.first - x) < 1e-5f && std::abs(p.second - y) < 1e-5f; });
}

TEST(EnvelopePlot, LinesThroughTheBinsWithGapsAndTheHeightsOnTheGround) {
  // A slope falling from (0, 10) to (10, 0). Rock 1 crosses bins 1 to 3 at
  // 2 m above the ground; rock 2 is seen only in bin 8, 1 m up.
  OpenProject p;
  test::setSlope(p, {{0, 10}, {10, 0}});
  // vabs 2 and spin w: ke = 2^2 + w^2 (results_fixture.h), 13, 20, 40 and 5.
  auto step = [](float x, float h, float w) { return test::Step{x, 10 - x + h, 2, 0, w}; };
  test::storeTracks(p, {{step(0.5f, 2, 3), step(1.5f, 2, 4), step(2.5f, 2, 6)}, {step(7.5f, 1, 1)}});
  summariseDesign(p);
  PlotSurface profile, energy, velocity, height;
  ASSERT_TRUE(drawEnvelopesOn(p.design, EnvelopePanels{profile, energy, velocity, height}));

  const auto red = vertices(energy, kEnvelopeMaxColour);
  EXPECT_EQ(test::opsOf(energy, DrawOp::Kind::Line, kEnvelopeMaxColour).size(), 3u);  // 1-2, 2-3, and bin 8 alone
  EXPECT_TRUE(contains(red, 0.5f, 13));
  EXPECT_TRUE(contains(red, 2.5f, 40));
  EXPECT_TRUE(contains(red, 7, 5));  // a bin alone: a level line across it
  EXPECT_TRUE(contains(red, 8, 5));
  EXPECT_FALSE(contains(red, 3.5f, 0));  // no line through the empty bins

  // Over the profile the heights stand on the ground beneath the rocks: at
  // x = 1.5 the slope is at 8.5, the rock 2 m above it.
  const auto over = vertices(profile, kEnvelopeMaxColour);
  EXPECT_TRUE(contains(over, 1.5f, 10.5f));
  EXPECT_TRUE(contains(over, 7, 3.5f));

  // The energy axis runs to a whole number of steps above the peak of 40,
  // with its values written beside it.
  EXPECT_EQ(test::shown(energy, "title"), "Total kinetic energy (kJ)");
  EXPECT_EQ(test::shown(energy, "value(0)"), "0");
  EXPECT_EQ(test::shown(energy, "value(4)"), "40");
  EXPECT_EQ(test::shown(height, "xtitle"), "Distance (m)");
  EXPECT_EQ(test::shown(profile, "legend(1)"), "Maximum");
  EXPECT_EQ(test::shown(profile, "legend(2)"), "95th percentile");
}

TEST(EnvelopePlot, NothingToDrawBeforeARun) {
  OpenProject p;
  PlotSurface a, b, c, d;
  EXPECT_FALSE(drawEnvelopesOn(p.design, EnvelopePanels{a, b, c, d}));
  EXPECT_TRUE(a.ops().empty());
}

TEST(EnvelopePlot, NiceSteps) {
  const std::pair<double, double> cases[] = {{0.3, 0.5}, {1, 1}, {1.2, 2}, {3, 5}, {7, 10}, {45, 50}, {150, 200}, {0, 1}};
  for (const auto& [v, step] : cases) EXPECT_DOUBLE_EQ(niceStep(v), step) << v;
}

TEST(BounceHistogram, BinsOfOneMetre) {
  // Heights 0.5, 0.7 and 2.2: L = Int(0.5) - 1 = -1, U = Int(2.2) + 2 = 4,
  // five bins with 0, 2, 0, 1 and 0 rocks.
  PointDesignValues v;
  v.point = 2;
  v.bounce = {0.5f, 2.2f, 0.7f};
  PlotSurface s;
  ASSERT_TRUE(drawBounceHistogramOn(v, s));
  std::vector<float> tops;
  for (const DrawOp& op : test::opsOf(s, DrawOp::Kind::FilledBox, colour::teal)) tops.push_back(op.y2);
  EXPECT_EQ(tops, (std::vector<float>{0, 2, 0, 1, 0}));
  EXPECT_EQ(test::shown(s, "xtitle"), "Bounce height (m)");
  EXPECT_EQ(test::shown(s, "ytitle"), "Frequency (rocks)");  // one height per rock
  EXPECT_EQ(bounceHistogramTitle(2), "Analysis Point 2 Bounce Height (m)");

  PointDesignValues none;
  EXPECT_FALSE(drawBounceHistogramOn(none, s));
  EXPECT_EQ(test::opsOf(s, DrawOp::Kind::FilledBox, colour::teal).size(), 5u);  // left as it was
}

}  // namespace
}  // namespace cragwend
