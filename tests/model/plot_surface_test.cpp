// SPDX-License-Identifier: GPL-3.0-or-later
// Plot surfaces: polylines and runs of circles as single operations over the
// surface's point buffer, and what a painter relies on when they are added
// and cleared.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "base/plot_surface.h"

namespace cragwend {
namespace {

std::vector<PlotPoint> pointsOf(const PlotSurface& s, const DrawOp& op) {
  const auto pts = s.points(op);
  return {pts.begin(), pts.end()};
}

TEST(PlotSurface, PolylinesAndCircleRunsKeepTheirPointsInOrder) {
  PlotSurface s("test");
  const float x[] = {1, 2, 3, 4}, y[] = {5, 6, 7, 8};
  const auto revision = s.revision(), generation = s.generation();
  s.polyline(x, y, 3, colour::midBlue);
  s.line(0, 0, 1, 1);
  s.setFill(true, colour::lightYellow);
  s.circles(x + 1, y + 1, 3, 0.5f, colour::grey);
  s.setFill(false);  // a later fill leaves the run drawn before as it was
  s.polyline(x + 2, y + 2, 2, colour::red);

  const auto& ops = s.ops();
  ASSERT_EQ(ops.size(), 4u);
  EXPECT_EQ(ops[0].kind, DrawOp::Kind::Polyline);
  EXPECT_EQ(ops[0].colour, colour::midBlue);
  EXPECT_EQ(pointsOf(s, ops[0]), (std::vector<PlotPoint>{{1, 5}, {2, 6}, {3, 7}}));
  EXPECT_TRUE(s.points(ops[1]).empty());  // a plain line has no points of its own
  EXPECT_EQ(ops[2].kind, DrawOp::Kind::Circles);
  EXPECT_EQ(pointsOf(s, ops[2]), (std::vector<PlotPoint>{{2, 6}, {3, 7}, {4, 8}}));
  EXPECT_FLOAT_EQ(ops[2].x2, 0.5f);
  EXPECT_TRUE(ops[2].filled);
  EXPECT_EQ(ops[2].fill, colour::lightYellow);
  EXPECT_EQ(pointsOf(s, ops[3]), (std::vector<PlotPoint>{{3, 7}, {4, 8}}));
  // Growth, not a new drawing: a painter adds the new operations only.
  EXPECT_EQ(s.revision(), revision + 4);
  EXPECT_EQ(s.generation(), generation);
}

TEST(PlotSurface, TooFewPointsDrawNothing) {
  PlotSurface s("test");
  const float x[] = {1}, y[] = {2};
  s.polyline(x, y, 1, colour::black);  // a polyline needs a line
  s.polyline(x, y, 0, colour::black);
  s.circles(x, y, 0, 1, colour::black);
  EXPECT_TRUE(s.ops().empty());
  s.circles(x, y, 1, 1, colour::black);  // one circle is a circle
  ASSERT_EQ(s.ops().size(), 1u);
  EXPECT_EQ(pointsOf(s, s.ops()[0]), (std::vector<PlotPoint>{{1, 2}}));
}

// An operation kept from before a clear must not reach into the points of
// the drawing after it.
TEST(PlotSurface, ClearDropsThePointsWithTheOperations) {
  PlotSurface s("test");
  const std::vector<float> x(100, 1.0f), y(100, 2.0f);
  s.reserve(1, 100);
  s.polyline(x.data(), y.data(), x.size(), colour::black);
  const DrawOp old = s.ops()[0];
  s.clear();
  EXPECT_TRUE(s.ops().empty());
  EXPECT_TRUE(s.points(old).empty());
  s.polyline(x.data(), y.data(), 2, colour::black);
  EXPECT_EQ(s.points(old).size(), 0u);
  EXPECT_EQ(pointsOf(s, s.ops()[0]), (std::vector<PlotPoint>{{1, 2}, {1, 2}}));
}

// Points held elsewhere: two arrays (stride 1), interleaved points (stride
// 2) and every third float of a record read as the same points copied in;
// the surface keeps them alive after their holder let them go, and gives
// them back when cleared.
TEST(PlotSurface, SharedPointsAreReadInPlaceAndKeptAlive) {
  PlotSurface s("test");
  std::weak_ptr<const void> held;
  {
    auto columns = std::make_shared<std::vector<float>>(std::vector<float>{1, 2, 3, 5, 6, 7});
    auto interleaved = std::make_shared<std::vector<float>>(std::vector<float>{1, 5, 2, 6, 3, 7});
    auto records = std::make_shared<std::vector<float>>(std::vector<float>{1, 5, 0, 2, 6, 0, 3, 7, 0});
    const float *c = columns->data(), *i = interleaved->data(), *r = records->data();
    s.polyline(SharedPoints{columns, c, c + 3, 1}, 3, colour::red);
    s.polyline(SharedPoints{interleaved, i, i + 1, 2}, 3, colour::red);
    s.setFill(true, colour::lightYellow);
    s.circles(SharedPoints{records, r, r + 1, 3}, 3, 0.5f, colour::grey);
    held = columns;
  }
  const std::vector<PlotPoint> expected{{1, 5}, {2, 6}, {3, 7}};
  const auto& ops = s.ops();
  ASSERT_EQ(ops.size(), 3u);
  for (const DrawOp& op : ops) EXPECT_EQ(pointsOf(s, op), expected);
  EXPECT_EQ(ops[0].kind, DrawOp::Kind::Polyline);
  EXPECT_EQ(ops[2].kind, DrawOp::Kind::Circles);
  EXPECT_TRUE(ops[2].filled);
  EXPECT_FLOAT_EQ(ops[2].x2, 0.5f);
  EXPECT_FALSE(held.expired());

  // An operation of another surface never reads more points than it holds.
  PlotSurface other("other");
  const float x[] = {0, 1}, y[] = {0, 1};
  other.polyline(SharedPoints{std::make_shared<int>(0), x, y, 1}, 2);
  DrawOp longer = ops[0];
  longer.count = 3;
  EXPECT_TRUE(other.points(longer).empty());
  EXPECT_EQ(other.points(other.ops()[0]).size(), 2u);

  const DrawOp kept = ops[0];
  s.clear();
  EXPECT_TRUE(held.expired());
  EXPECT_TRUE(s.points(kept).empty());
}

TEST(PlotSurface, SharedPointsWithoutAnOwnerOrTooFewDrawNothing) {
  PlotSurface s("test");
  const float x[] = {1, 2}, y[] = {3, 4};
  s.polyline(SharedPoints{nullptr, x, y, 1}, 2);
  s.circles(SharedPoints{nullptr, x, y, 1}, 2, 1);
  auto owner = std::make_shared<int>(0);
  s.polyline(SharedPoints{owner, x, y, 1}, 1);
  s.circles(SharedPoints{owner, x, y, 1}, 0, 1);
  s.polyline(SharedPoints{owner, nullptr, y, 1}, 2);
  EXPECT_TRUE(s.ops().empty());
  EXPECT_EQ(owner.use_count(), 1);
}

}  // namespace
}  // namespace cragwend
