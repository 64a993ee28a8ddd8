// SPDX-License-Identifier: GPL-3.0-or-later
// The run window's drawing: the toolbar command "Run", the redraw after a
// run, the right-button zoom and "zoom100%".
#include <gtest/gtest.h>

#include <algorithm>

#include "results/run_plot.h"
#include "results_fixture.h"
#include "support/recording_host.h"

namespace cragwend {
namespace {

namespace fa = field::frmanalysispoints;
namespace fn = field::frmnets;

// The default slope, a 1 m square rock (5 entries) and two analysis points
// at 40 and 90 with rows 3 to 5 left empty.
void prepare(Project& p) {
  test::setDefaultSlope(p);
  RockBody& rb = p.run.rock;
  rb.nrockpoints = 5;
  const float xs[] = {-0.5f, 0.5f, 0.5f, -0.5f, -0.5f}, ys[] = {-0.5f, -0.5f, 0.5f, 0.5f, -0.5f};
  for (int j = 1; j <= 5; ++j) {
    rb.xrock(j) = xs[j - 1];
    rb.yrock(j) = ys[j - 1];
  }
  p.record.nanalysis = 2;
  p.record.setText(fa::Text1, 1, "40");
  p.record.setText(fa::Text1, 2, "90");
}

// Vertical blue lines reaching the top of the fitted view: analysis lines.
std::vector<float> analysisXs(const PlotSurface& s) {
  std::vector<float> xs;
  for (const DrawOp& op : test::opsOf(s, DrawOp::Kind::Line, colour::blue))
    if (op.x1 == op.x2 && op.y2 == 86.5f) xs.push_back(op.x1);
  return xs;
}

TEST(RunPlot, ToolbarRunNeedsASlope) {
  OpenProject p;
  const Verdict v = toolbarRun(p);
  EXPECT_FALSE(v.done);
  EXPECT_EQ(v.message.text, "The Data for the slope co ordinates must be entered first");
}

TEST(RunPlot, ToolbarRunDrawsTheEditorsContents) {
  OpenProject p;
  prepare(p);
  // A net row filled in but not ticked "Active?" is drawn here all the same.
  p.record.setText(fn::xnetbottom, 3, "60");
  p.record.setText(fn::ynetbottom, 3, "20");
  p.record.setText(fn::xnettopco, 3, "60");
  p.record.setText(fn::ynettopco, 3, "30");
  ASSERT_TRUE(toolbarRun(p).done);

  const PlotSurface& pic = p.surfaces.Form1_Picture1;
  EXPECT_FLOAT_EQ(pic.scale().left, -5);
  EXPECT_FLOAT_EQ(pic.scale().top, 86.5f);
  EXPECT_FLOAT_EQ(pic.scale().width, 180);
  EXPECT_FLOAT_EQ(pic.scale().height, -78);
  const auto black = test::opsOf(pic, DrawOp::Kind::Line, colour::black);
  ASSERT_EQ(black.size(), 11u + 4u);  // the slope, then the rock at (25, 70)
  EXPECT_FLOAT_EQ(black[11].x1, 24.5f);
  EXPECT_FLOAT_EQ(black[11].y1, 69.5f);
  // Only the analysis points in use: no line at x = 0 for the empty rows.
  EXPECT_EQ(analysisXs(pic), (std::vector<float>{40, 90}));
  const auto blue = test::opsOf(pic, DrawOp::Kind::Line, colour::blue);
  ASSERT_EQ(blue.size(), 2u + 10u);
  EXPECT_FLOAT_EQ(blue[2 + 2].x1, 60);
  EXPECT_FLOAT_EQ(blue[2 + 2].y2, 30);
  EXPECT_FALSE(p.surfaces.Form1_picxscale.ops().empty());
}

TEST(RunPlot, ToolbarRunStopsDrawingAtAFieldThatIsNotANumber) {
  OpenProject p;
  prepare(p);
  p.record.setText(field::frmcoordinates::Text2, 5, "abc");
  ASSERT_TRUE(toolbarRun(p).done);  // the window is still shown
  const PlotSurface& pic = p.surfaces.Form1_Picture1;
  EXPECT_EQ(test::opsOf(pic, DrawOp::Kind::Line, colour::black).size(), 3u);  // rows 1-2, 2-3, 3-4
  EXPECT_TRUE(test::opsOf(pic, DrawOp::Kind::Line, colour::blue).empty());
}

// Two rocks: rock 1 with a final outline and a path that passes through
// y = 0, rock 2 never dropped (a run stopped after rock 1).
void storeRun(Project& p) {
  test::Track t;
  for (int s = 0; s <= 10; ++s) t.push_back({25.0f + 5 * s, s == 6 ? 0.0f : 60.0f - 3 * s});
  test::storeTracks(p, {t, {}}, {4, 0}, 5);
  p.results.nsteps(2) = 0;
  for (int j = 1; j <= 5; ++j) {
    p.results.xrockfinal(j, 1) = 75 + p.run.rock.xrock(j);
    p.results.yrockfinal(j, 1) = 30 + p.run.rock.yrock(j);
  }
  AnalysisAndNets& nets = p.run.targets;
  nets.nnets = 1;
  for (auto* a : {&nets.xnetbase, &nets.ynetbase, &nets.xnettop, &nets.ynettop}) a->redim(0, 1);
  nets.xnetbase(1) = 100;
  nets.ynetbase(1) = 25;
  nets.xnettop(1) = 100;
  nets.ynettop(1) = 30;
}

TEST(RunPlot, RedrawShowsTheFinishedRun) {
  OpenProject p;
  prepare(p);
  ASSERT_TRUE(toolbarRun(p).done);
  storeRun(p);
  redrawRunPlot(p);
  const PlotSurface& pic = p.surfaces.Form1_Picture1;
  const auto paths = test::linesOf(pic, colour::midBlue);
  ASSERT_EQ(paths.size(), 9u);  // steps 1 to 10, through the stored y of 0 at step 6
  EXPECT_FLOAT_EQ(paths.front().x1, 30);
  EXPECT_FLOAT_EQ(paths[4].y2, 0);
  EXPECT_EQ(test::polylinesOf(pic, colour::midBlue).size(), 1u);  // rock 1's path is one operation
  const auto black = test::opsOf(pic, DrawOp::Kind::Line, colour::black);
  ASSERT_EQ(black.size(), 11u + 1u);  // slope, the active net
  EXPECT_FLOAT_EQ(black.back().x1, 100);
  // Rock 1's outline is one operation of joined lines through its five entries (none for rock 2).
  const auto outlines = test::opsOf(pic, DrawOp::Kind::Lines, colour::black);
  ASSERT_EQ(outlines.size(), 1u);
  const auto entries = pic.points(outlines[0]);
  ASSERT_EQ(entries.size(), 5u);
  EXPECT_FLOAT_EQ(entries[1].x, p.results.xrockfinal(2, 1));
  EXPECT_FLOAT_EQ(entries[4].y, p.results.yrockfinal(5, 1));
  EXPECT_EQ(analysisXs(pic), (std::vector<float>{40, 90}));  // only the points in use
  EXPECT_EQ(test::opsOf(pic, DrawOp::Kind::Line, colour::blue).size(), 2u);
}

TEST(RunPlot, RightDragShowsTheRectangleAndReleaseZooms) {
  OpenProject p;
  prepare(p);
  ASSERT_TRUE(toolbarRun(p).done);
  storeRun(p);
  PlotSurface& pic = p.surfaces.Form1_Picture1;

  runPlotMouseDown(p, kLeftButton, 20, 60);
  EXPECT_EQ(p.run.plot.zoomdragging, 0);
  runPlotMouseDown(p, kRightButton, 20, 60);
  EXPECT_EQ(p.run.plot.zoomdragging, -1);
  runPlotMouseMove(p, kRightButton, 40, 30);
  const PlotRect r = pic.zoomRect();
  EXPECT_TRUE(r.visible);
  EXPECT_EQ(r.colour, colour::teal);
  EXPECT_TRUE(r.filled);
  EXPECT_FLOAT_EQ(r.left, 20);
  EXPECT_FLOAT_EQ(r.top, 60);
  EXPECT_FLOAT_EQ(r.width, 20);
  EXPECT_FLOAT_EQ(r.height, 30);
  runPlotMouseMove(p, kRightButton, 10, 70);  // back up and left: the rectangle stays as it was
  EXPECT_FLOAT_EQ(pic.zoomRect().width, 20);
  EXPECT_FLOAT_EQ(p.run.plot.xzoomend, 10);

  runPlotMouseUp(p, kRightButton, 40, 30);
  EXPECT_FALSE(pic.zoomRect().visible);
  EXPECT_EQ(p.run.plot.zoomdragging, 0);
  EXPECT_FLOAT_EQ(pic.scale().left, 20);
  EXPECT_FLOAT_EQ(pic.scale().top, 60);
  EXPECT_FLOAT_EQ(pic.scale().width, 20);
  EXPECT_FLOAT_EQ(pic.scale().height, -30);
  EXPECT_TRUE(analysisXs(pic).empty());
  EXPECT_TRUE(test::opsOf(pic, DrawOp::Kind::Line, colour::blue).empty());
  EXPECT_EQ(test::linesOf(pic, colour::midBlue).size(), 9u);
  EXPECT_FLOAT_EQ(p.surfaces.Form1_picxscale.scale().left, 20);

  zoom100(p);
  EXPECT_FLOAT_EQ(pic.scale().left, -5);
  EXPECT_FLOAT_EQ(pic.scale().height, -78);
  EXPECT_EQ(analysisXs(pic), (std::vector<float>{40, 90}));
  EXPECT_EQ(test::linesOf(pic, colour::midBlue).size(), 9u);
}

// Every stored rock's path is one polyline through its steps 1 to nsteps(k),
// in rock order, drawn after the final outlines and before the nets. A rock
// the run did not reach, and a rock with a single step after its start,
// draw none.
TEST(RunPlot, EachPathIsOnePolylineThroughItsStepsInRockOrder) {
  OpenProject p;
  prepare(p);
  test::Track a, c;
  for (int s = 0; s <= 6; ++s) a.push_back({25.0f + 5 * s, 60.0f - 4 * s});
  for (int s = 0; s <= 4; ++s) c.push_back({30.0f + 2 * s, 55.0f - s * s});
  test::storeTracks(p, {a, a, {a[0], a[1]}, c}, {4, 0, 4, 5}, 5);
  redrawRunPlot(p);
  const PlotSurface& pic = p.surfaces.Form1_Picture1;

  auto steps = [](const test::Track& t) {
    std::vector<PlotPoint> pts;
    for (size_t s = 1; s < t.size(); ++s) pts.push_back({t[s].x, t[s].y});
    return pts;
  };
  EXPECT_EQ(test::polylinesOf(pic, colour::midBlue), (std::vector<std::vector<PlotPoint>>{steps(a), steps(c)}));
  EXPECT_TRUE(test::opsOf(pic, DrawOp::Kind::Line, colour::midBlue).empty());

  std::vector<DrawOp::Kind> kinds;
  for (const DrawOp& op : pic.ops()) kinds.push_back(op.kind);
  const auto first = std::find(kinds.begin(), kinds.end(), DrawOp::Kind::Polyline) - kinds.begin();
  EXPECT_EQ(first, 11 + 3);  // the slope, then the outlines of rocks 1, 3 and 4
  EXPECT_EQ(kinds[11], DrawOp::Kind::Lines);
  EXPECT_EQ(kinds[static_cast<size_t>(first) + 1], DrawOp::Kind::Polyline);
  EXPECT_EQ(pic.ops().size(), static_cast<size_t>(first) + 2 + 2);  // then the two analysis lines
}

// The paths refer to the stored tracks: the picture still shows the last
// run after its results are reset for the next one or the project is gone,
// and a track written again (its block shared with the picture) leaves the
// picture's points alone.
TEST(RunPlot, PathsOutliveTheResultsTheyReferTo) {
  PlotSurface kept("kept");
  std::vector<PlotPoint> before;
  {
    OpenProject p;
    prepare(p);
    test::Track a;
    for (int s = 0; s <= 6; ++s) a.push_back({25.0f + 5 * s, 60.0f - 4 * s});
    test::storeTracks(p, {a}, {4}, 5);
    redrawRunPlot(p);
    before = test::polylinesOf(p.surfaces.Form1_Picture1, colour::midBlue).at(0);
    kept = p.surfaces.Form1_Picture1;
    const float* old = p.results.track(1).x().data();
    const StepColumns again = p.results.track(1).resize(7, test::kMass, test::kInertia);
    EXPECT_NE(again.x, old);  // not written over while the picture shares it
    std::fill(again.x, again.x + 7, 0.0f);
    EXPECT_EQ(test::polylinesOf(p.surfaces.Form1_Picture1, colour::midBlue).at(0), before);
    p.results.reset(3, 5);
  }
  EXPECT_EQ(test::polylinesOf(kept, colour::midBlue).at(0), before);
}

TEST(RunPlot, ReleaseCases) {
  struct Case {
    const char* what;
    float x0, y0, x1, y1;
    UserScale expected;
  };
  const UserScale fitted{-5, 86.5f, 180, -78};
  const std::vector<Case> cases{
      {"a right click without movement keeps the view", 30, 40, 30, 40, fitted},
      {"a drag without height keeps the view", 30, 40, 50, 40, fitted},
      {"from lower right to upper left zooms the same, unmirrored", 40, 30, 20, 60, {20, 60, 20, -30}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    OpenProject p;
    prepare(p);
    ASSERT_TRUE(toolbarRun(p).done);
    runPlotMouseDown(p, kRightButton, c.x0, c.y0);
    runPlotMouseUp(p, kRightButton, c.x1, c.y1);
    const UserScale& s = p.surfaces.Form1_Picture1.scale();
    EXPECT_FLOAT_EQ(s.left, c.expected.left);
    EXPECT_FLOAT_EQ(s.top, c.expected.top);
    EXPECT_FLOAT_EQ(s.width, c.expected.width);
    EXPECT_FLOAT_EQ(s.height, c.expected.height);
  }
}

}  // namespace
}  // namespace cragwend
