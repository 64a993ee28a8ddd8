// SPDX-License-Identifier: GPL-3.0-or-later
// The rock shape editor: vertices from clicks, closing the loop, the point
// limits and their messages, handing the polygon to the rock shape window,
// the grid with its fineness test, the zoom and the pointer readout.
#include <gtest/gtest.h>

#include <cmath>

#include "editors/rock_shape_editor.h"
#include "editors/rock_types_editor.h"
#include "model/rock_body.h"
#include "run/open_project.h"

namespace cragwend {
namespace {

// Drops title and kind, so that a whole reply can be compared with one list, order and count
// included.
std::vector<std::string> texts(const std::vector<Message>& ms) {
  std::vector<std::string> out;
  for (const auto& m : ms) out.push_back(m.text);
  return out;
}

// A project in which "User Defined" was chosen: a fresh drawing.
struct Drawing : ::testing::Test {
  // Runs before each test on a new project, so no drawing carries over from one test to the next.
  void SetUp() override { clickRockOption(p, 14); }
  // The last argument picks the button: true adds a vertex, false is the right press that adds
  // none.
  std::vector<Message> click(float x, float y) { return pressOnRock(p, x, y, true); }
  // Counts the picture's lines of one colour, which is how the tests tell its parts apart: black
  // for the outline, light grey for the x grid, silver for the y grid and mid blue for the axes.
  int lines(Rgb c) const {
    int n = 0;
    for (const auto& op : p.surfaces.frmrockshape_picrock.ops()) n += op.kind == DrawOp::Kind::Line && op.colour == c;
    return n;
  }
  OpenProject p;
};

// While the loop is open, nrockpoints is one more than the vertices clicked. Closing copies entry
// 1 into that spare entry, so the count stays 4 for a triangle, before and after.
TEST_F(Drawing, ThreeClicksAndCloseLoopGiveATriangle) {
  click(1, 1);
  click(4, 1);
  click(2, 3);
  EXPECT_EQ(p.run.rock.nrockpoints, 4);
  ASSERT_TRUE(closeLoop(p).done);
  EXPECT_EQ(p.record.rockloopclosed, 1);
  EXPECT_EQ(p.run.rock.nrockpoints, 4);
  EXPECT_EQ(p.record.xrockdraw[4], 1);
  EXPECT_EQ(p.record.yrockdraw[4], 1);
  EXPECT_TRUE(okRockShapeEditor(p).done);

  const Verdict v = okRockTypes(p);
  ASSERT_TRUE(v.done) << v.message.text;
  EXPECT_EQ(p.run.rock.nrockpoints, 4);
  // Base 3 times height 2, halved, gives 3. The centroid's x is the mean of the vertices, (1 + 4 +
  // 2) / 3.
  EXPECT_NEAR(p.run.rock.rockarea, 3.0f, 1e-5f);  // base 3, height 2
  EXPECT_NEAR(p.run.rock.xrockcentroid, 7.0f / 3, 1e-5f);
  EXPECT_EQ(p.datastatus(3), kConfirmed);
}

TEST_F(Drawing, TwoPointsCannotBeClosedOrLeft) {
  // An empty drawing may be left, but once two points are down the window insists on a closed
  // loop.
  EXPECT_TRUE(okRockShapeEditor(p).done) << "nothing drawn yet";
  click(1, 1);
  click(4, 1);
  const Verdict close = closeLoop(p);
  EXPECT_FALSE(close.done);
  EXPECT_EQ(close.message.text, "cannot close shapes defined 2 points or less");
  // The refused close must not set the flag, or the OK below would let a two-point shape through.
  EXPECT_EQ(p.record.rockloopclosed, 0);
  EXPECT_EQ(okRockShapeEditor(p).message.text, "Cannot exit until the rock loop has been closed");
}

// There are 30 entries and the last is kept for the closing copy, which leaves 29 for vertices.
// The warning comes with the 28th click, which is itself accepted.
TEST_F(Drawing, TwentyNineVerticesAtMostWithTheClosingEntryAtThirty) {
  for (int i = 1; i <= 27; ++i) EXPECT_TRUE(click(static_cast<float>(i) * 0.5f, 1).empty()) << i;
  EXPECT_EQ(texts(click(14, 2)), std::vector<std::string>{"Only one more point may be added"});
  EXPECT_TRUE(click(7, 5).empty()) << "the 29th vertex is accepted";
  // 29 vertices plus the spare entry.
  EXPECT_EQ(p.run.rock.nrockpoints, 30);
  const auto refused = click(8, 8);
  ASSERT_EQ(refused.size(), 1u);
  EXPECT_EQ(refused[0].text, "You have reached the maximum allowable number of points1");
  EXPECT_EQ(refused[0].title, "Information");
  EXPECT_TRUE(refused[0].information);
  EXPECT_EQ(p.record.xrockdraw[29], 7) << "the refused click stored nothing";

  ASSERT_TRUE(closeLoop(p).done);
  // The closing copy of the first vertex, whose x was 1 * 0.5.
  EXPECT_EQ(p.record.xrockdraw[30], 0.5f);
  EXPECT_TRUE(okRockTypes(p).done);
  EXPECT_EQ(p.run.rock.nrockpoints, 30);
}

TEST_F(Drawing, RightPressWarnsAtTheLastFreePoint) {
  // 28 vertices leave room for one, the state in which the 28th left click gave its warning too.
  for (int i = 1; i <= 28; ++i) click(static_cast<float>(i) * 0.5f, 1);
  EXPECT_EQ(texts(pressOnRock(p, 3, 3, false)), std::vector<std::string>{"Only one more point may be added"});
  EXPECT_EQ(p.run.rock.nrockpoints, 29) << "a right press adds nothing";
  // Once closed, the loop takes no point at all: no "one more" warning.
  closeLoop(p);
  // The test for a closed loop has to come before the one for the point limit, as only one message
  // is expected.
  EXPECT_EQ(texts(click(9, 9)), std::vector<std::string>{"The rock loop has been closed,furthur points cannot be added"});
}

TEST_F(Drawing, ClosedLoopTakesNoMorePoints) {
  for (auto [x, y] : {std::pair{1.0f, 1.0f}, {3.0f, 1.0f}, {2.0f, 2.0f}}) click(x, y);
  closeLoop(p);
  const auto ms = click(5, 5);
  ASSERT_EQ(ms.size(), 1u);
  EXPECT_EQ(ms[0].text, "The rock loop has been closed,furthur points cannot be added");
  EXPECT_EQ(ms[0].title, "Information");
  EXPECT_EQ(p.run.rock.nrockpoints, 4);
  // A second closing copy would raise the count to 5 and add an edge of no length.
  ASSERT_TRUE(closeLoop(p).done) << "closing again leaves the loop as it is";
  EXPECT_EQ(p.run.rock.nrockpoints, 4);
}

// Starting again resets the count and the closed flag but does not wipe the stored entries, so
// drawing has to go by the count.
TEST_F(Drawing, ClearDataStartsAgainAtEntryOne) {
  for (auto [x, y] : {std::pair{1.0f, 1.0f}, {3.0f, 1.0f}, {2.0f, 2.0f}, {1.5f, 4.0f}}) click(x, y);
  closeLoop(p);
  startNewDrawing(p);
  EXPECT_EQ(p.record.rockloopclosed, 0);
  click(6, 6);
  EXPECT_EQ(p.record.xrockdraw[1], 6);
  EXPECT_EQ(p.run.rock.nrockpoints, 2);
  click(7, 6);
  click(7, 7);
  // The earlier drawing's entries 4 and 5 are still stored but not drawn.
  normalView(p);
  // Three vertices in an open loop have two edges; the stale entries would add more.
  EXPECT_EQ(lines(colour::black), 2);
}

// The closing copy has x 0 here, so a drawing routine must not take a zero x for an unused entry.
// Three edges show that the last one is there.
TEST_F(Drawing, VertexAtXZeroStillDrawsTheClosingEdge) {
  for (auto [x, y] : {std::pair{0.0f, 1.0f}, {3.0f, 1.0f}, {2.0f, 2.0f}}) click(x, y);
  closeLoop(p);
  normalView(p);
  EXPECT_EQ(lines(colour::black), 3);
}

TEST_F(Drawing, ReadoutHasTwoDecimals) {
  struct Case {
    float x;
    const char* text;
  };
  for (const Case& c : {Case{3.14159f, "3.14"}, Case{12.5f, "12.50"}, Case{0.37f, "0.37"}, Case{-1.2f, "-1.20"}}) {
    trackPointer(p, c.x, 1);
    EXPECT_EQ(p.views.frmrockshape.Text1, c.text);
  }
  EXPECT_EQ(p.views.frmrockshape.Text2, "1.00");
}

TEST_F(Drawing, FinenessTestAgainstTheViewWidth) {
  // In the 100% view (width 20.5): 0.6 m gives 34 lines, 0.5 m would be 41.
  p.record.setText(field::frmgrid::txtxspace, "0.6");
  // The spacing follows the typed text at once, before Apply.
  EXPECT_FLOAT_EQ(p.run.plot.xgridspace, 0.6f);
  ASSERT_TRUE(applyGrid(p).done);
  EXPECT_EQ(lines(colour::lightGrey), 34);
  float last = 0;
  for (const auto& op : p.surfaces.frmrockshape_picrock.ops())
    if (op.colour == colour::lightGrey) last = op.x1;
  EXPECT_NEAR(last, 19.8f, 1e-4f);

  p.record.setText(field::frmgrid::txtxspace, "0.5");
  const Verdict v = applyGrid(p);
  EXPECT_EQ(v.message.text, "The X grid is too fine to be displayed");
  EXPECT_EQ(v.message.title, "Message");
  EXPECT_TRUE(v.message.information);
  EXPECT_EQ(lines(colour::lightGrey), 0);
  EXPECT_EQ(lines(colour::midBlue), 2) << "Apply draws the axes before the test";

  // An x spacing of 1 passes, so the refusal below can only come from y.
  p.record.setText(field::frmgrid::txtxspace, "1");
  p.record.setText(field::frmgrid::txtyspace, "0.2");
  EXPECT_EQ(applyGrid(p).message.text, "The Y grid is too fine to be displayed");
  // The x spacing is still 1, yet the light grey lines go too: a zero on one axis drops the whole
  // grid.
  p.record.setText(field::frmgrid::txtyspace, "0");
  ASSERT_TRUE(applyGrid(p).done);
  EXPECT_EQ(lines(colour::lightGrey) + lines(colour::silver), 0) << "a zero spacing draws no grid";
}

TEST_F(Drawing, ToggleGridAndNormalView) {
  EXPECT_TRUE(p.views.frmrockshape.gridChecked);
  toggleGrid(p);
  EXPECT_FALSE(p.views.frmrockshape.gridChecked);
  // The toggle takes away only the grid; the axes stay.
  EXPECT_EQ(lines(colour::lightGrey), 0);
  EXPECT_EQ(lines(colour::midBlue), 2);
  toggleGrid(p);
  EXPECT_EQ(lines(colour::lightGrey), 21);  // x = 0..20
  EXPECT_EQ(lines(colour::silver), 11);     // y = 0..10

  p.record.setText(field::frmgrid::txtxspace, "2");
  normalView(p);
  // The 100% view puts the spacing in use back to 1 without touching the dialog's text, so the two
  // may differ. The 21 lines below follow the spacing; a spacing of 2 would give 11.
  EXPECT_EQ(p.run.plot.xgridspace, 1);
  EXPECT_EQ(p.record.text(field::frmgrid::txtxspace), "2") << "the dialog keeps its text";
  EXPECT_EQ(lines(colour::lightGrey), 21);
}

TEST_F(Drawing, ZoomShowsItsRectangleAndScalesToTheCorners) {
  PlotSurface& pic = p.surfaces.frmrockshape_picrock;
  pressZoomRock(p, 2, 6);
  EXPECT_EQ(p.run.plot.zoomdragging, -1);
  // Up and to the left of the press point at (2, 6), so no rectangle is shown until the pointer
  // goes right and down.
  moveZoomRock(p, 1, 7);
  EXPECT_FALSE(pic.zoomRect().visible);
  moveZoomRock(p, 6, 2);
  ASSERT_TRUE(pic.zoomRect().visible);
  EXPECT_EQ(pic.zoomRect().colour, colour::brightBlue);
  EXPECT_FALSE(pic.zoomRect().filled);
  ASSERT_TRUE(zoomRockView(p, 6, 2).done);
  EXPECT_FALSE(pic.zoomRect().visible);
  EXPECT_EQ(p.run.plot.zoomdragging, 0);
  // From x 2 to 6 and from y 6 down to 2. The height is negative because y grows upwards.
  EXPECT_FLOAT_EQ(pic.scale().width, 4);
  EXPECT_FLOAT_EQ(pic.scale().height, -4);
  EXPECT_GT(lines(colour::lightGrey), 0) << "the grid is drawn after a zoom";

  // A tiny spacing in a tiny view passes the fineness test; only the lines
  // in view are drawn, not the millions over the whole sheet.
  pressZoomRock(p, 1, 1.001f);
  // The view will be 0.001 wide, so this spacing puts about 20 lines in each direction into it.
  p.record.setText(field::frmgrid::txtxspace, "0.00005");
  p.record.setText(field::frmgrid::txtyspace, "0.00005");
  ASSERT_TRUE(zoomRockView(p, 1.001f, 1).done);
  EXPECT_LT(pic.ops().size(), 200u);
  EXPECT_GT(lines(colour::lightGrey), 15);

  // Without movement the view stays.
  pressZoomRock(p, 3, 3);
  // A zoom to no width would leave a scale that cannot be drawn with, so the release reports
  // nothing done.
  EXPECT_FALSE(zoomRockView(p, 3, 3).done);
  EXPECT_NEAR(pic.scale().width, 0.001f, 1e-6f);
}

TEST(RockShapeTools, StripOrderAndTooltips) {
  const auto& tools = rockShapeTools();
  const char* const names[] = {"Image3", "Image1", "Image5", "Image7", "Image9"};
  const char* const tips[] = {"New", "Set Grid", "Grid Spacing", "Zoom 100", "Close Loop"};
  for (int i = 0; i < 5; ++i) {
    EXPECT_STREQ(tools[i].name, names[i]);
    EXPECT_STREQ(tools[i].tooltip, tips[i]);
    // The indexes run on from 20 in strip order, so moving a tool means renumbering.
    EXPECT_EQ(tools[i].tooltipIndex, 20 + i);
  }
}

}  // namespace
}  // namespace cragwend
