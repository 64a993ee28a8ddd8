// SPDX-License-Identifier: GPL-3.0-or-later
// The picture of a profile import: the survey, the simplified profile over
// it and the largest vertical difference between them, marked.
#include "editors/profile_import_preview.h"

#include <gtest/gtest.h>

#include "base/plot_surface.h"

namespace cragwend {
namespace {

size_t count(const PlotSurface& s, DrawOp::Kind kind, Rgb c) {
  size_t n = 0;
  for (const DrawOp& op : s.ops()) n += op.kind == kind && op.colour == c;
  return n;
}

TEST(ProfileImportPreview, DrawsTheSurveyTheProfileAndTheLargestDifference) {
  // A bump of 2 m at x = 11 that the two kept points leave out, a smaller
  // one of 1 m at x = 13.
  ProfileImport im;
  im.survey = {{10, 10, 1}, {11, 12, 2}, {12, 10, 3}, {13, 11, 4}, {14, 10, 5}};
  im.points = {{10, 10, 1}, {14, 10, 5}};
  const auto w = largestDifference(im);
  ASSERT_TRUE(w);
  EXPECT_EQ(w->x, 11);
  EXPECT_EQ(w->surveyY, 12);
  EXPECT_EQ(w->profileY, 10);

  PlotSurface plot("plot"), xr("x"), yr("y");
  xr.setScale(0, 0, 1, 1);
  yr.setScale(0, 0, 1, 1);
  ASSERT_TRUE(drawProfileImportPreview(im, plot, xr, yr));
  const Rgb grey{150, 150, 150};
  EXPECT_EQ(count(plot, DrawOp::Kind::Line, grey), 4u);
  EXPECT_EQ(count(plot, DrawOp::Kind::Circle, grey), 5u);
  EXPECT_EQ(count(plot, DrawOp::Kind::Line, colour::midBlue), 1u);
  std::vector<DrawOp> red;
  for (const DrawOp& op : plot.ops())
    if (op.kind == DrawOp::Kind::Line && op.colour == colour::brightRed) red.push_back(op);
  ASSERT_EQ(red.size(), 1u);
  EXPECT_EQ(red[0].x1, 11);
  EXPECT_EQ(red[0].y1, 12);
  EXPECT_EQ(red[0].y2, 10);
  ASSERT_TRUE(plot.label("largest"));
  EXPECT_EQ(plot.label("largest")->text, "largest difference 2 m");
  EXPECT_FALSE(xr.ops().empty());

  // Every survey point kept: nothing to mark.
  im.points = im.survey;
  EXPECT_FALSE(largestDifference(im));
  ASSERT_TRUE(drawProfileImportPreview(im, plot, xr, yr));
  EXPECT_EQ(count(plot, DrawOp::Kind::Line, colour::brightRed), 0u);
  EXPECT_FALSE(plot.label("largest") && plot.label("largest")->visible);
}

}  // namespace
}  // namespace cragwend
