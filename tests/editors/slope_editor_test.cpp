// SPDX-License-Identifier: GPL-3.0-or-later
// The slope co-ordinates editor: OK's refusals in their order, the extents,
// the preview (lines, dark blue point circles, the three extent labels) and
// when it is left alone, paging, and the toolbar command's flags.
#include <gtest/gtest.h>

#include "editors/slope_editor.h"
#include "run/open_project.h"

namespace cragwend {
namespace {

namespace fc = field::frmcoordinates;

// Each of the two calls redraws the preview, so between them the row holds its new x with its old
// y. Two empty texts take the row out of the slope.
void setRow(Project& p, int row, const char* x, const char* y) {
  p.record.setText(fc::Text1, row, x);
  p.record.setText(fc::Text2, row, y);
}

// Counts drawn items of one kind; in the preview, lines are segments and circles are points.
int count(const PlotSurface& s, DrawOp::Kind kind) {
  int n = 0;
  for (const auto& op : s.ops()) n += op.kind == kind;
  return n;
}

// The defaults give one segment fewer than points. Other tests here rely on these extents, x 10 to
// 160 and y 15 to 80.
TEST(SlopeEditor, DefaultRowsGiveTwelvePointsAndTheirExtents) {
  OpenProject p;
  ASSERT_TRUE(okSlope(p).done);
  const SlopeState& s = p.run.slope;
  EXPECT_EQ(s.nslopepoints, 12);
  EXPECT_EQ(s.nsegments, 11);
  EXPECT_EQ(s.xslopemin, 10);
  EXPECT_EQ(s.xslopemax, 160);
  EXPECT_EQ(s.yslopemin, 15);
  EXPECT_EQ(s.yslopemax, 80);
  EXPECT_EQ(p.datastatus(1), kConfirmed);
}

// The rows also fix the order of the checks: a fault in row 1 gets the origin message, even where
// the text is not a number, and later rows get the message for the missing axis.
TEST(SlopeEditor, OkRefusesWithTheFirstFaultFound) {
  struct Case {
    int row;
    const char *x, *y;
    const char* message;
  };
  // A row counts as begun once either text is filled, so row 40 with only a y is refused and not
  // skipped. "1e39" is a proper number but exceeds the largest float, about 3.4e38, hence its own
  // message.
  const Case cases[] = {
      {1, "0", "80", "The slope cannot be defined from a 0,0 origin"},
      {1, "", "80", "The slope cannot be defined from a 0,0 origin"},
      {1, "abc", "80",
       "The slope cannot be defined from a 0,0 origin\nSlope Co-ordinates, row 1, \"X Co-ordinate (m)\": \"abc\" is "
       "not a number"},
      {1, "10", "0", "The slope cannot be defined from a 0,0 origin"},
      {7, "", "25", "The x coordinate must be a number greater than 0"},
      {7, "100", "", "The y coordinate must be a number greater than 0"},
      {40, "", "12", "The x coordinate must be a number greater than 0"},  // a row not on the first page
      {3, "1e39", "45", "A slope co-ordinate is too large to be used"},
  };
  for (const auto& c : cases) {
    OpenProject p;
    setRow(p, c.row, c.x, c.y);
    const Verdict v = okSlope(p);
    EXPECT_FALSE(v.done) << c.row << " " << c.x << "," << c.y;
    EXPECT_EQ(v.message.text, c.message);
    // A refused OK must not mark the slope confirmed, as the other editors depend on it.
    EXPECT_EQ(p.datastatus(1), 0);
    EXPECT_EQ(p.record.text(fc::Text1, c.row), c.x) << "texts are kept as typed";
  }

  // Row 1 is left as it was, so the origin check passes and the count of points is what fails.
  OpenProject one;
  for (int i = 2; i <= 12; ++i) setRow(one, i, "", "");
  EXPECT_EQ(okSlope(one).message.text, "The slope must be defined by a minimum of two points");

  // Here no point is left either, but the origin check comes first and decides the message.
  OpenProject cleared;
  clearSlopeX(cleared);
  EXPECT_EQ(okSlope(cleared).message.text, "The slope cannot be defined from a 0,0 origin");
}

// Row 13 follows the 12 default rows, so it makes a 13th point, and its negative values replace
// the default minima of 10 and 15.
TEST(SlopeEditor, NegativeCoordinatesCountAsPoints) {
  OpenProject p;
  setRow(p, 13, "-3", "-2.5");
  ASSERT_TRUE(okSlope(p).done);
  EXPECT_EQ(p.run.slope.nslopepoints, 13);
  EXPECT_EQ(p.run.slope.xslopemin, -3);
  EXPECT_EQ(p.run.slope.yslopemin, -2.5f);
}

TEST(SlopeEditor, ToolbarDrawsThePreviewAndItsLabels) {
  OpenProject p;
  // With every flag confirmed beforehand, each one that the command lowers shows up.
  p.datastatus.fill(kConfirmed);
  ASSERT_TRUE(toolbarSlopeDetails(p).done);
  // Entry 0 only fills the place, so that the table is indexed from 1 like datastatus.
  const int16 flags[] = {0, 2, 2, 2, 10, 2, 2, 10};
  for (int i = 1; i <= 7; ++i) EXPECT_EQ(p.datastatus(i), flags[i]) << i;

  const PlotSurface& s = p.surfaces.frmcoordinates_Picture1;
  // Width 1.2 dx and height -1.2 dy with a tenth of the extent as margin.
  EXPECT_FLOAT_EQ(s.scale().left, -5);
  // The extents are 150 by 65, so the margins are 15 and 6.5: left is 10 - 15, top is 80 + 6.5,
  // the width 1.2 * 150 and the height -1.2 * 65.
  EXPECT_FLOAT_EQ(s.scale().top, 86.5f);
  EXPECT_FLOAT_EQ(s.scale().width, 180);
  EXPECT_FLOAT_EQ(s.scale().height, -78);
  EXPECT_EQ(count(s, DrawOp::Kind::Line), 11);
  ASSERT_EQ(count(s, DrawOp::Kind::Circle), 12);
  for (const auto& op : s.ops()) {
    if (op.kind != DrawOp::Kind::Circle) continue;
    EXPECT_TRUE(op.filled);
    EXPECT_EQ(op.fill, colour::midBlue);
    EXPECT_EQ(op.colour, colour::midBlue);
    // For a circle, x2 carries the radius, here 0.39.
    EXPECT_NEAR(op.x2, 0.006 * 65, 1e-5);  // radius 0.006 dy
  }
  EXPECT_EQ(p.views.frmcoordinates.lblxmax, "160");
  EXPECT_EQ(p.views.frmcoordinates.lblymax, "80");
  // The smallest x and the smallest y, taken separately: no point need lie there, and the first
  // default point is (10, 80).
  EXPECT_EQ(p.views.frmcoordinates.lblorigin, "10,15");
}

TEST(SlopeEditor, EveryKeystrokeRedrawsThePreview) {
  OpenProject p;
  setRow(p, 13, "170", "1");  // a 13th point widens both extents
  const PlotSurface& s = p.surfaces.frmcoordinates_Picture1;
  EXPECT_EQ(count(s, DrawOp::Kind::Circle), 13);
  EXPECT_EQ(p.views.frmcoordinates.lblxmax, "170");
  EXPECT_EQ(p.views.frmcoordinates.lblorigin, "10,1");
  // One text is enough to redraw. 12.5 is still below the other rows' lowest y of 15, so the label
  // follows it.
  p.record.setText(fc::Text2, 13, "12.5");
  EXPECT_EQ(p.views.frmcoordinates.lblorigin, "10,12.5");
}

TEST(SlopeEditor, PreviewIsLeftAloneWithFewerThanTwoPoints) {
  OpenProject p;
  p.record.setText(fc::Text1, 2, "20");
  // Emptying from the last row upwards keeps the remaining points in an unbroken run from row 1.
  for (int i = 12; i >= 3; --i) p.record.setText(fc::Text1, i, "");
  // Two points left: (10, 80) and (20, 70).
  EXPECT_EQ(count(p.surfaces.frmcoordinates_Picture1, DrawOp::Kind::Circle), 2);
  EXPECT_EQ(p.views.frmcoordinates.lblorigin, "10,70");
  p.record.setText(fc::Text1, 2, "");
  // The count drops to 1 while the picture and labels keep the last drawing of two points, so the
  // two can disagree until a second point is typed.
  EXPECT_EQ(p.run.slope.nslopepoints, 1);
  EXPECT_EQ(count(p.surfaces.frmcoordinates_Picture1, DrawOp::Kind::Circle), 2);
  EXPECT_EQ(p.views.frmcoordinates.lblxmax, "20");
}

// With all y at 50 the vertical extent is 0, and a scale of no height could not be drawn with, so
// the picture is emptied.
TEST(SlopeEditor, FlatSlopeBlanksThePreviewButKeepsTheLabels) {
  OpenProject p;
  toolbarSlopeDetails(p);
  for (int i = 1; i <= 12; ++i) p.record.setText(fc::Text2, i, "50");
  EXPECT_TRUE(p.surfaces.frmcoordinates_Picture1.ops().empty());
  EXPECT_EQ(p.views.frmcoordinates.lblymax, "80") << "labels keep their earlier captions";
  EXPECT_EQ(p.run.slope.yslopemax, 50) << "the extents take their new values";
  EXPECT_FALSE(toolbarSlopeDetails(p).done) << "the window is not shown";
}

TEST(SlopeEditor, PagingStaysInItsRange) {
  OpenProject p;
  // Requests below 1 or above 26 are brought to the nearest end, so 0 shows 1 and 40 shows 26;
  // those within the range are taken as asked.
  for (auto [asked, shown] : {std::pair{26, 26}, {0, 1}, {40, 26}, {7, 7}}) {
    pageSlopeRows(p, asked);
    EXPECT_EQ(p.views.frmcoordinates.scrollValue, shown);
  }
}

}  // namespace
}  // namespace cragwend
