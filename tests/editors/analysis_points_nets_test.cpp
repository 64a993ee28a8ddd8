// SPDX-License-Identifier: GPL-3.0-or-later
// The analysis points editor (count buttons, the blue lines, the rulers) and
// the nets editor (presets, paging, the preview of every net).
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "editors/analysis_points_editor.h"
#include "editors/nets_editor.h"
#include "editors/slope_editor.h"
#include "run/open_project.h"

namespace cragwend {
namespace {

namespace fa = field::frmanalysispoints;
namespace fn = field::frmnets;

// Returns copies in drawing order, so a caller can index them by row: the record's fields count
// from 1 and this vector from 0, which puts the line of field i at [i - 1]. The colour must match
// exactly.
std::vector<DrawOp> linesOf(const PlotSurface& s, Rgb colour) {
  std::vector<DrawOp> out;
  for (const auto& op : s.ops())
    if (op.kind == DrawOp::Kind::Line && op.colour == colour) out.push_back(op);
  return out;
}

// Field 3 is given a text before the count drops to 2, so finding it empty afterwards shows that
// the button cleared it, while field 2 within the count keeps its "90".
TEST(AnalysisPoints, CountButtonEmptiesAndDisablesTheFieldsAfterIt) {
  OpenProject p;
  // The empty first entry only pads the array, so that xs[i] lines up with the fields, which start
  // at 1.
  const char* xs[] = {"", "40", "90", "120"};
  for (int i = 1; i <= 3; ++i) p.record.setText(fa::Text1, i, xs[i]);
  setAnalysisCount(p, 2);
  EXPECT_EQ(p.record.nanalysis, 2);
  const auto& enabled = p.views.frmanalysispoints.enabled;
  EXPECT_TRUE(enabled[1] && enabled[2]);
  EXPECT_FALSE(enabled[3] || enabled[4] || enabled[5]);
  EXPECT_EQ(p.record.text(fa::Text1, 2), "90");
  EXPECT_EQ(p.record.text(fa::Text1, 3), "");

  // A count of 0 is a valid answer, not a missing one: all five fields are emptied, no line is
  // left, and OK still confirms the editor.
  setAnalysisCount(p, 0);
  for (int i = 1; i <= 5; ++i) EXPECT_EQ(p.record.text(fa::Text1, i), "") << i;
  EXPECT_TRUE(linesOf(p.surfaces.frmanalysispoints_Picture1, colour::blue).empty());
  ASSERT_TRUE(okAnalysisPoints(p).done);
  EXPECT_EQ(p.datastatus(6), kConfirmed);
}

// The order matters: the toolbar refuses until okSlope has run. Flag 6 is then set by hand, so
// that a toolbar call that altered it would show up in the check after it.
TEST(AnalysisPoints, ToolbarDrawsSlopeRockLinesAndRulers) {
  OpenProject p;
  EXPECT_EQ(toolbarAnalysisPoints(p).message.text, "The Data for the slope co ordinates must be entered first");
  ASSERT_TRUE(okSlope(p).done);
  setAnalysisCount(p, 3);
  p.record.setText(fa::Text1, 1, "40");
  p.record.setText(fa::Text1, 2, "95.5");  // field 3 stays empty: its line stands at x 0
  p.datastatus(6) = kConfirmed;
  ASSERT_TRUE(toolbarAnalysisPoints(p).done);
  EXPECT_EQ(p.datastatus(6), kConfirmed) << "opening the window changes no flag";

  const PlotSurface& pic = p.surfaces.frmanalysispoints_Picture1;
  EXPECT_EQ(linesOf(pic, colour::black).size(), 11u);
  const auto blue = linesOf(pic, colour::blue);
  ASSERT_EQ(blue.size(), 3u);
  const float xs[] = {40, 95.5f, 0};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(blue[i].x1, xs[i]);
    EXPECT_EQ(blue[i].x2, xs[i]);
    EXPECT_EQ(blue[i].y1, 0);
    EXPECT_FLOAT_EQ(blue[i].y2, 86.5f) << "up to the top of the view";
  }

  // x ruler over -5..175: long ticks every 10 from 0 to 170, short every 5
  // from 0 to 175.
  std::multiset<float> longTicks, shortTicks;
  const PlotSurface& xr = p.surfaces.frmanalysispoints_picxscale;
  // A tick that reaches past half the ruler's height counts as long. Multisets keep duplicates, so
  // the sizes count every tick drawn: 170 / 10 + 1 = 18 long and 175 / 5 + 1 = 36 short. The short
  // ones therefore include the multiples of 10, where both kinds are drawn.
  for (const auto& op : xr.ops()) (op.y2 > 0.5f * xr.scale().height ? longTicks : shortTicks).insert(op.x1);
  EXPECT_EQ(longTicks.size(), 18u);
  EXPECT_EQ(*longTicks.rbegin(), 170);
  EXPECT_EQ(shortTicks.size(), 36u);
  EXPECT_EQ(*shortTicks.begin(), 0) << "no ticks below 0";
  // y ruler: long ticks every 25 from 0 past the top of the view.
  std::set<float> yLong;
  const PlotSurface& yr = p.surfaces.frmanalysispoints_picyscale;
  for (const auto& op : yr.ops())
    if (op.x2 > 0.5f * yr.scale().width) yLong.insert(op.y1);
  ASSERT_GE(yLong.size(), 4u);
  for (float y : yLong) EXPECT_EQ(std::fmod(y, 25.0f), 0) << y;
  EXPECT_GE(*yLong.rbegin(), 75);
}

// Nothing is called between the typing and the check, so setting the text must itself trigger the
// redraw. A single blue line at the end means the earlier one, from the empty field, was replaced
// and not drawn over.
TEST(AnalysisPoints, TypingAnXMovesItsLine) {
  OpenProject p;
  ASSERT_TRUE(okSlope(p).done);
  setAnalysisCount(p, 1);
  toolbarAnalysisPoints(p);
  p.record.setText(fa::Text1, 1, "7");
  const auto blue = linesOf(p.surfaces.frmanalysispoints_Picture1, colour::blue);
  ASSERT_EQ(blue.size(), 1u);
  EXPECT_EQ(blue[0].x1, 7);
}

// The arguments are the row and then the preset: 1 writes 250, 2 writes 750, 3 writes 1500, and 4
// leaves the text as it is.
TEST(Nets, PresetFillsTheCapacityOfEveryRowThatChoseIt) {
  OpenProject p;
  choosePreset(p, 3, 3);
  EXPECT_EQ(p.record.text(fn::capacity, 3), "1500");
  EXPECT_TRUE(p.record.checked(fn::option150, 3));
  EXPECT_FALSE(p.record.checked(fn::Option1, 3));
  choosePreset(p, 3, 4);
  EXPECT_EQ(p.record.text(fn::capacity, 3), "1500") << "User Defined keeps the text";

  p.record.setText(fn::capacity, 5, "12");
  choosePreset(p, 5, 1);
  EXPECT_EQ(p.record.text(fn::capacity, 5), "250");
  // Row 5 still has preset 1 chosen when "99" is typed over its capacity. Choosing the same preset
  // in row 8 rewrites both rows, so a typed capacity lasts only until that preset is chosen again
  // in some row.
  p.record.setText(fn::capacity, 5, "99");
  choosePreset(p, 8, 1);  // a second RX-025 row fills both
  EXPECT_EQ(p.record.text(fn::capacity, 5), "250");
  EXPECT_EQ(p.record.text(fn::capacity, 8), "250");
  choosePreset(p, 9, 2);
  EXPECT_EQ(p.record.text(fn::capacity, 9), "750");
  EXPECT_EQ(p.record.text(fn::capacity, 1), "");
}

// Only row 2 is filled in and no net is switched on, yet ten lines are expected, one per row. Row
// 2 is therefore blue[1].
TEST(Nets, PreviewDrawsEveryNetActiveOrNot) {
  OpenProject p;
  ASSERT_TRUE(okSlope(p).done);
  p.record.setText(fn::xnetbottom, 2, "60");
  p.record.setText(fn::ynetbottom, 2, "30");
  p.record.setText(fn::xnettopco, 2, "60");
  p.record.setText(fn::ynettopco, 2, "36");
  previewNets(p);
  const auto blue = linesOf(p.surfaces.frmnets_Picture1, colour::blue);
  ASSERT_EQ(blue.size(), 10u);
  EXPECT_EQ(blue[1].y2, 36);
  EXPECT_EQ(blue[0].x1, 0) << "an empty row is a point at the origin";
  EXPECT_EQ(linesOf(p.surfaces.frmnets_Picture1, colour::black).size(), 11u);
  // The same width as the analysis points view, whose x runs from -5 to 175.
  EXPECT_FLOAT_EQ(p.surfaces.frmnets_Picture1.scale().width, 180);
}

// Opening the editor needs a slope but OK does not. A refused opening leaves flag 4 at 0, whereas
// a successful one sets it to kRecheck, unlike the analysis points editor, which leaves its flag
// alone.
TEST(Nets, ToolbarNeedsASlopeAndOkConfirmsEmptyRows) {
  OpenProject p;
  clearSlopeX(p);
  EXPECT_EQ(toolbarNets(p).message.text, "The Data for the slope co ordinates must be entered first");
  EXPECT_EQ(p.datastatus(4), 0);
  ASSERT_TRUE(okNets(p).done);
  EXPECT_EQ(p.datastatus(4), kConfirmed);

  OpenProject q;
  ASSERT_TRUE(okSlope(q).done);
  ASSERT_TRUE(toolbarNets(q).done);
  EXPECT_EQ(q.datastatus(4), kRecheck);
  pageNets(q, 6);
  EXPECT_EQ(q.views.frmnets.scrollValue, 6);
  // Asking for 9 leaves the view at 6.
  pageNets(q, 9);
  EXPECT_EQ(q.views.frmnets.scrollValue, 6);
}

}  // namespace
}  // namespace cragwend

namespace cragwend {
namespace {

// The default profile falls from (10, 70) to (50, 45), 25 m over 40 m, and
// closes back along y = 80, which is no ground.
TEST(NetBase, SnapsToTheGroundAtItsXAndKeepsTheNetsHeight) {
  namespace fn = field::frmnets;
  OpenProject p;
  // The closing line at y = 80 also spans x = 30, so 57.5 shows that it is passed over. The slope
  // has not been confirmed with OK here.
  EXPECT_DOUBLE_EQ(*groundAt(p, 30, INFINITY), 57.5);  // 70 - 25 * 20 / 40
  EXPECT_DOUBLE_EQ(*groundAt(p, 53, INFINITY), 25);
  EXPECT_FALSE(groundAt(p, 200, INFINITY));
  p.record.setText(fn::xnetbottom, 2, "30");
  p.record.setText(fn::ynetbottom, 2, "50");
  p.record.setText(fn::xnettopco, 2, "30");
  p.record.setText(fn::ynettopco, 2, "53");
  // The base rises from 50 to 57.5, and the top moves by the same 7.5, from 53 to 60.5.
  ASSERT_TRUE(snapNetBase(p, 2).done);
  EXPECT_EQ(p.record.text(fn::ynetbottom, 2), "57.5");
  EXPECT_EQ(p.record.text(fn::ynettopco, 2), "60.5");  // 3 m high, as before

  // Each refusal has its own message: a base x beyond the profile, then an empty base x, where
  // fieldIndex gives the row to fill in. Row 0 is refused too, as rows start at 1.
  p.record.setText(fn::xnetbottom, 3, "200");
  Verdict v = snapNetBase(p, 3);
  EXPECT_FALSE(v.done);
  EXPECT_EQ(v.message.text, "The slope does not reach x = 200 m, the base of net 3");
  v = snapNetBase(p, 4);
  EXPECT_EQ(v.message.text, "Net 4 has no base x: give it first");
  EXPECT_EQ(v.fieldIndex, 4);
  EXPECT_FALSE(snapNetBase(p, 0).done);
}

}  // namespace
}  // namespace cragwend
