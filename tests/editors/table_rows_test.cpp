// SPDX-License-Identifier: GPL-3.0-or-later
// The paged tables' row operations: a point inserted or deleted keeps every
// region's coefficients with its region, a full table refuses an insert,
// fill down and apply write through the record, and the chosen row's
// point and region are drawn over the preview.
#include "editors/table_rows.h"

#include <gtest/gtest.h>

#include "base/plot_surface.h"
#include "support/project_fixture.h"

namespace cragwend {
namespace {

namespace fc = field::frmcoordinates;
namespace f1 = field::frmcoefficients;
namespace f2 = field::frmcoefficients2;

// Slope points (10,80) (20,70) (30,60) (40,50) and regions whose en is
// .1, .2, .3, mu .6, .7, .8 and material m.1, m.2, m.3: each region's
// values are its own.
void fourPoints(Project& p) {
  for (int i = 1; i <= 50; ++i) {
    p.record.setText(fc::Text1, i, i <= 4 ? std::to_string(10 * i) : "");
    p.record.setText(fc::Text2, i, i <= 4 ? std::to_string(90 - 10 * i) : "");
    for (FieldId f : tableColumns(Window::frmcoefficients)) p.record.setText(f, i, i <= 3 ? ".05" : "");
    for (FieldId f : tableColumns(Window::frmcoefficients2)) p.record.setText(f, i, i <= 3 ? ".5" : "");
    p.record.setText(f1::Text1, i, i <= 3 ? "." + std::to_string(i) : "");
    p.record.setText(f2::Text3, i, i <= 3 ? "." + std::to_string(i + 5) : "");
    p.record.setText(f1::txtmaterial, i, i <= 3 ? "m." + std::to_string(i) : "");
  }
}

std::vector<std::string> column(const Project& p, FieldId f, int rows) {
  std::vector<std::string> out;
  for (int i = 1; i <= rows; ++i) out.push_back(p.record.text(f, i));
  return out;
}

using Texts = std::vector<std::string>;

TEST(TableRows, APointInsertedOrDeletedTakesItsRegionAlong) {
  struct Case {
    const char* what;
    bool insert;
    int row;
    Texts x, en, mu;
  };
  const Case cases[] = {
      // Between points 2 and 3: region 2 is split, both halves keep its values.
      {"insert inside", true, 3, {"10", "20", "", "30", "40"}, {".1", ".2", ".2", ".3", ""}, {".6", ".7", ".7", ".8", ""}},
      // Before the first point: a new first region with the first region's values.
      {"insert first", true, 1, {"", "10", "20", "30", "40"}, {".1", ".1", ".2", ".3", ""}, {".6", ".6", ".7", ".8", ""}},
      // After the last: a fourth region, with the last region's values.
      {"append", true, 5, {"10", "20", "30", "40", ""}, {".1", ".2", ".3", ".3", ""}, {".6", ".7", ".8", ".8", ""}},
      // Point 2 goes: regions 1 and 2 become one, with region 1's values.
      {"delete inside", false, 2, {"10", "30", "40", "", ""}, {".1", ".3", "", "", ""}, {".6", ".8", "", "", ""}},
      {"delete first", false, 1, {"20", "30", "40", "", ""}, {".2", ".3", "", "", ""}, {".7", ".8", "", "", ""}},
      {"delete last", false, 4, {"10", "20", "30", "", ""}, {".1", ".2", "", "", ""}, {".6", ".7", "", "", ""}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    OpenProject p;
    test::confirmAll(p);
    fourPoints(p);
    test::confirmAll(p);
    const Verdict v = c.insert ? insertTableRow(p, Window::frmcoordinates, c.row)
                               : deleteTableRow(p, Window::frmcoordinates, c.row);
    ASSERT_TRUE(v.done) << v.message.text;
    EXPECT_EQ(column(p, fc::Text1, 5), c.x);
    EXPECT_EQ(column(p, f1::Text1, 5), c.en);
    EXPECT_EQ(column(p, f2::Text3, 5), c.mu);
    // The region's material goes where its restitution went.
    Texts material = c.en;
    for (std::string& t : material) t = t.empty() ? t : "m" + t;
    EXPECT_EQ(column(p, f1::txtmaterial, 5), material);
    for (int g : {1, 2, 7}) EXPECT_EQ(p.datastatus(g), kRecheck) << g;
  }
}

TEST(TableRows, ACoefficientRowMovesItsTableAloneAndAFullTableRefusesAnInsert) {
  OpenProject p;
  fourPoints(p);
  ASSERT_TRUE(insertTableRow(p, Window::frmcoefficients, 2).done);
  EXPECT_EQ(column(p, f1::Text1, 4), (Texts{".1", "", ".2", ".3"}));
  EXPECT_EQ(column(p, f2::Text3, 3), (Texts{".6", ".7", ".8"}));  // the other table stays
  ASSERT_TRUE(deleteTableRow(p, Window::frmcoefficients, 2).done);
  EXPECT_EQ(column(p, f1::Text1, 4), (Texts{".1", ".2", ".3", ""}));

  p.record.setText(f1::Text4, 50, ".05");
  const Verdict v = insertTableRow(p, Window::frmcoefficients, 1);
  EXPECT_FALSE(v.done);
  EXPECT_EQ(v.message.text, "Row 50 holds values that an inserted row would push out: delete a row first");
  EXPECT_EQ(p.record.text(f1::Text1, 1), ".1");
  EXPECT_FALSE(insertTableRow(p, Window::frmcoefficients, 0).done);  // no row chosen
}

TEST(TableRows, FillDownAndApplyWriteTheRows) {
  OpenProject p;
  fourPoints(p);
  ASSERT_TRUE(fillDown(p, Window::frmcoefficients2, 1, 3).done);
  EXPECT_EQ(column(p, f2::Text3, 4), (Texts{".6", ".6", ".6", ""}));
  EXPECT_EQ(rowsInUse(p, Window::frmcoefficients2), 3);
  EXPECT_EQ(rowsInUse(p, Window::frmcoordinates), 4);
  ASSERT_TRUE(applyToRows(p, Window::frmcoefficients, 0, 1, rowsInUse(p, Window::frmcoefficients), ".65").done);
  EXPECT_EQ(column(p, f1::Text1, 4), (Texts{".65", ".65", ".65", ""}));
  EXPECT_FALSE(applyToRows(p, Window::frmcoefficients, 4, 1, 3, "1").done);  // no fifth column
}

TEST(TableRows, TheChosenRowsPointAndRegionAreDrawnOverThePreview) {
  OpenProject p;
  fourPoints(p);
  PlotSurface preview("preview"), overlay("overlay");
  drawRegionsPreview(p, preview);
  EXPECT_EQ(preview.ops().size(), 3u);
  EXPECT_FLOAT_EQ(preview.scale().left, 7);  // 10 - 0.1 * 30
  drawRowHighlight(p, Window::frmcoefficients, 2, preview, overlay);
  ASSERT_EQ(overlay.ops().size(), 1u);
  EXPECT_EQ(overlay.ops()[0].kind, DrawOp::Kind::Line);
  EXPECT_FLOAT_EQ(overlay.ops()[0].x1, 20);
  EXPECT_FLOAT_EQ(overlay.ops()[0].x2, 30);
  drawRowHighlight(p, Window::frmcoordinates, 4, preview, overlay);  // the last point: no region after it
  ASSERT_EQ(overlay.ops().size(), 1u);
  EXPECT_EQ(overlay.ops()[0].kind, DrawOp::Kind::Circle);
  drawRowHighlight(p, Window::frmcoefficients, 9, preview, overlay);
  EXPECT_TRUE(overlay.ops().empty());
}

}  // namespace
}  // namespace cragwend
