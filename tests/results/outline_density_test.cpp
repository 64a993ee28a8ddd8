// SPDX-License-Identifier: GPL-3.0-or-later
// Final outlines of many rocks drawn as their density.
#include <gtest/gtest.h>

#include "results/outline_density.h"
#include "results/run_plot.h"
#include "results_fixture.h"

namespace cragwend {
namespace {

// `many` rocks at rest with a 1 m square outline centred at (50, 30) and
// one more at (120, 25), none with a track.
void storeResting(Project& p, int many) {
  test::setDefaultSlope(p);
  const int nit = many + 1;
  p.run.settings.nit = static_cast<std::int16_t>(nit);
  p.results.reset(nit, 5);
  const float xs[] = {-0.5f, 0.5f, 0.5f, -0.5f, -0.5f}, ys[] = {-0.5f, -0.5f, 0.5f, 0.5f, -0.5f};
  for (int k = 1; k <= nit; ++k) {
    const float x0 = k == nit ? 120 : 50, y0 = k == nit ? 25 : 30;
    for (int j = 1; j <= 5; ++j) {
      p.results.xrockfinal(j, k) = x0 + xs[j - 1];
      p.results.yrockfinal(j, k) = y0 + ys[j - 1];
    }
    p.results.endmode(k) = 4;
  }
}

// The shade of the filled cell that holds (x, y); -1 where none does.
int shadeAt(const PlotSurface& s, float x, float y) {
  for (const DrawOp& op : s.ops())
    if (op.kind == DrawOp::Kind::FilledBox && std::min(op.x1, op.x2) <= x && x <= std::max(op.x1, op.x2) &&
        std::min(op.y1, op.y2) <= y && y <= std::max(op.y1, op.y2))
      return op.colour.r;
  return -1;
}

TEST(OutlineDensity, ManyOutlinesAreCellsShadedByTheirRocksAndSaySo) {
  OpenProject p;
  storeResting(p, kMostOutlinesDrawn);  // one more than are drawn one by one
  ASSERT_TRUE(toolbarRun(p).done);
  redrawRunPlot(p);
  const PlotSurface& pic = p.surfaces.Form1_Picture1;
  EXPECT_TRUE(test::opsOf(pic, DrawOp::Kind::Lines, colour::black).empty());
  EXPECT_EQ(test::shown(pic, "outlines"), outlinesDensityText(kMostOutlinesDrawn + 1));
  // Black where all but one outline lie (the middle of their lower
  // edge), the lightest grey on the one, nothing where none does.
  EXPECT_EQ(shadeAt(pic, 50, 29.5f), 0);
  EXPECT_EQ(shadeAt(pic, 120, 24.5f), 200);
  EXPECT_EQ(shadeAt(pic, 90, 60), -1);
  // A few cells around each outline, whatever the number of rocks.
  EXPECT_LT(test::opsOf(pic, DrawOp::Kind::FilledBox, Rgb{0, 0, 0}).size() +
                test::opsOf(pic, DrawOp::Kind::FilledBox, Rgb{200, 200, 200}).size(),
            50u);
}

TEST(OutlineDensity, UpToTheLimitEachOutlineIsDrawn) {
  OpenProject p;
  storeResting(p, kMostOutlinesDrawn - 1);
  ASSERT_TRUE(toolbarRun(p).done);
  redrawRunPlot(p);
  const PlotSurface& pic = p.surfaces.Form1_Picture1;
  EXPECT_EQ(test::opsOf(pic, DrawOp::Kind::Lines, colour::black).size(), static_cast<size_t>(kMostOutlinesDrawn));
  EXPECT_EQ(test::shown(pic, "outlines"), "");
  EXPECT_EQ(shadeAt(pic, 50, 29.5f), -1);
}

TEST(OutlineDensity, ARockCountsOnceInACellItsOutlineReachesMoreThanOnce) {
  OpenProject p;
  storeResting(p, 3);
  fitToSlope(p, p.surfaces.Form1_Picture1);
  const OutlineDensity d = outlineDensity(p, p.surfaces.Form1_Picture1);
  EXPECT_EQ(d.outlines, 4);
  EXPECT_EQ(d.most, 3);  // nine points of each outline, three rocks there
}

}  // namespace
}  // namespace cragwend
