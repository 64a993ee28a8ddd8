// SPDX-License-Identifier: GPL-3.0-or-later
// The two region-table editors: their range checks in row and column order,
// the rows they leave alone, the toolbar refusal, and the red label of the
// last region while paging.
#include <gtest/gtest.h>

#include "editors/coefficients_editor.h"
#include "editors/slope_editor.h"
#include "run/open_project.h"

namespace cragwend {
namespace {

namespace f1 = field::frmcoefficients;
namespace f2 = field::frmcoefficients2;

// One text to type before OK is pressed; the row is the region number, counted from 1.
struct Cell {
  FieldId field;
  int row;
  const char* text;
};

// Each call starts from a fresh project with a confirmed slope, so cases cannot affect one
// another. Acceptance must set the table's own flag, 7 for rolling friction or 2 for restitution,
// and refusal must leave it at 0. The slope check is an EXPECT because a gtest ASSERT cannot be
// used in a function that returns a value.
Verdict okWith(std::initializer_list<Cell> cells, bool rolling) {
  OpenProject p;
  EXPECT_TRUE(okSlope(p).done);
  for (const Cell& c : cells) p.record.setText(c.field, c.row, c.text);
  const Verdict v = rolling ? okRollingFriction(p) : okRestitution(p);
  EXPECT_EQ(p.datastatus(rolling ? 7 : 2), v.done ? kConfirmed : 0);
  return v;
}

// Regions are checked in turn, en before et within each. With et wrong in region 2 and en wrong in
// region 5 the message is about et; checking the whole en column first would report en instead.
TEST(RestitutionEditor, ChecksEnThenEtRegionByRegion) {
  const char* const en = "The value of en must lie between 0 and 1";
  const char* const et = "The value of et must lie between 0 and 1";
  struct Case {
    // The list does not own its cells, so the cases must stay in the array they are built in;
    // moved into a vector they would refer to cells already destroyed.
    std::initializer_list<Cell> cells;
    const char* message;  // empty: accepted
  };
  const Case cases[] = {
      {{}, ""},
      {{{f1::Text1, 3, "1.01"}}, en},
      {{{f1::Text1, 3, "-0.1"}}, en},
      {{{f1::Text1, 3, "1"}, {f1::Text2, 3, "0"}}, ""},  // bounds are inclusive
      {{{f1::Text1, 4, ""}}, ""},  // an empty field reads as 0
      {{{f1::Text1, 2, "2"}, {f1::Text2, 2, "2"}}, en},
      {{{f1::Text2, 2, "1.5"}, {f1::Text1, 5, "1.5"}}, et},
      {{{f1::Text1, 30, "7"}}, ""},  // not a region of the 11-segment slope
      {{{f1::Text4, 1, "9"}, {f1::Text5, 1, "-9"}}, ""},  // deviations are not checked
  };
  for (const auto& c : cases) {
    const Verdict v = okWith(c.cells, false);
    EXPECT_EQ(v.done, *c.message == 0) << c.message;
    EXPECT_EQ(v.message.text, c.message);
  }
}

// Within a region the first bad column decides the message, so each refusal with two bad fields
// names the earlier one. Region 11 is the last of the default slope: 1.0001 is refused there,
// while 5 in row 12 is ignored.
TEST(RollingFrictionEditor, ChecksRollingLedgeThenMu) {
  const char* const rr = "The value of Rolling Resistance must lie between 0 and 1";
  const char* const ledge = "The value of the ledge deviation must lie between -180 and 180";
  const char* const mu = "The value of mu must lie between 0 and 1";
  struct Case {
    std::initializer_list<Cell> cells;
    const char* message;
  };
  const Case cases[] = {
      {{}, ""},
      {{{f2::Text1, 2, "1.5"}, {f2::Text3, 2, "2"}}, rr},
      {{{f2::Text2, 2, "-180"}, {f2::Text2, 3, "180"}}, ""},
      {{{f2::Text2, 2, "181"}, {f2::Text3, 2, "2"}}, ledge},
      {{{f2::Text3, 11, "1.0001"}}, mu},
      {{{f2::Text3, 12, "5"}}, ""},
  };
  for (const auto& c : cases) {
    const Verdict v = okWith(c.cells, true);
    EXPECT_EQ(v.done, *c.message == 0) << c.message;
    EXPECT_EQ(v.message.text, c.message);
  }
}

TEST(RegionTables, ToolbarNeedsASlope) {
  OpenProject p;
  clearSlopeX(p);
  // Both commands run on the same project, and neither refusal may change either table's flag.
  for (auto* command : {&toolbarRestitution, &toolbarRollingFriction}) {
    const Verdict v = command(p);
    EXPECT_FALSE(v.done);
    EXPECT_EQ(v.message.text, "The Data for the slope co ordinates must be entered first");
  }
  EXPECT_EQ(p.datastatus(2), 0);
  EXPECT_EQ(p.datastatus(7), 0);
}

// The red slot is the last region minus the first region shown, plus 1, or 0 when that region is
// off the page. Forty points make 39 regions, so a page starting at 26 marks slot 39 - 26 + 1 =
// 14.
TEST(RegionTables, LastRegionLabelIsRedOnlyOnItsPage) {
  OpenProject p;
  // Points 13 to 40 continue the twelve default ones, with x rising from 173 to 200.
  for (int i = 13; i <= 40; ++i) {
    p.record.setText(field::frmcoordinates::Text1, i, std::to_string(160 + i));
    p.record.setText(field::frmcoordinates::Text2, i, "10");
  }
  // The point count follows the typed text at once, without okSlope; the slots below all rest on
  // it.
  ASSERT_EQ(p.run.slope.nslopepoints, 40);
  ASSERT_TRUE(toolbarRestitution(p).done);
  RegionTableView& view = p.views.frmcoefficients;
  EXPECT_EQ(view.scrollValue, 1);
  EXPECT_EQ(redRegionSlot(p, view), 0) << "region 39 is not on the first page";
  pageRegionTable(p, view, 16);
  EXPECT_EQ(redRegionSlot(p, view), 24) << "slot 24 shows region 16 + 23 = 39";
  pageRegionTable(p, view, 26);
  EXPECT_EQ(redRegionSlot(p, view), 14);

  // The mark follows the slope as it stands when the table is paged.
  p.record.setText(field::frmcoordinates::Text1, 40, "");
  EXPECT_EQ(redRegionSlot(p, view), 14) << "not before the next paging";
  // Paging to the page already shown still recomputes the mark: 39 points leave 38 regions, and 38
  // - 26 + 1 = 13.
  pageRegionTable(p, view, 26);
  EXPECT_EQ(redRegionSlot(p, view), 13);
  EXPECT_EQ(redRegionSlot(p, p.views.frmcoefficients2), 0) << "each table has its own page and mark";
}

}  // namespace
}  // namespace cragwend
