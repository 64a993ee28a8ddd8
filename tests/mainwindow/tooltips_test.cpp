// SPDX-License-Identifier: GPL-3.0-or-later
// The tooltip state machine: hover records, the tick shows, backgrounds hide,
// the menu item turns the whole thing off and on.
#include "run/tooltips.h"

#include <gtest/gtest.h>

#include "run/toolbar_table.h"

namespace cragwend {
namespace {

TEST(Tooltips, HoverRecordsAndOnlyTheTickShows) {
  Tooltips t;
  EXPECT_FALSE(t.timerOn());
  EXPECT_EQ(t.tooltipindex(), 0);
  t.tick();  // nothing hovered yet: nothing to show
  EXPECT_FALSE(t.lbltooltip().visible);

  t.hover(11);
  EXPECT_TRUE(t.timerOn());
  EXPECT_FALSE(t.lbltooltip().visible);
  t.tick();
  EXPECT_TRUE(t.lbltooltip().visible);
  EXPECT_EQ(t.lbltooltip().text, "Run");
  EXPECT_EQ(t.lbltooltip().under, 11);

  // Straight onto another button: the label moves at the next tick only.
  t.hover(15);
  EXPECT_EQ(t.lbltooltip().text, "Run");
  t.tick();
  EXPECT_EQ(t.lbltooltip().text, "Histograms");
  EXPECT_EQ(t.lbltooltip().under, 15);
  // Further ticks neither hide the label nor stop the timer.
  t.tick();
  EXPECT_TRUE(t.lbltooltip().visible);
  EXPECT_TRUE(t.timerOn());
}

TEST(Tooltips, BackgroundHidesAndStopsButKeepsTheIndex) {
  Tooltips t;
  t.hover(4);
  t.tick();
  t.hide();
  EXPECT_FALSE(t.lbltooltip().visible);
  EXPECT_FALSE(t.timerOn());
  EXPECT_EQ(t.tooltipindex(), 4);
}

TEST(Tooltips, ShowTooltipsOffHidesAtOnceAndOnBringsTheLastOneBack) {
  Tooltips t;
  t.hover(9);
  t.tick();
  t.toggleShowTooltips();
  EXPECT_FALSE(t.showTooltips());
  EXPECT_FALSE(t.lbltooltip().visible);
  EXPECT_FALSE(t.timerOn());

  // Hovering while off records nothing.
  t.hover(2);
  EXPECT_EQ(t.tooltipindex(), 9);
  EXPECT_FALSE(t.timerOn());

  t.toggleShowTooltips();
  EXPECT_TRUE(t.showTooltips());
  EXPECT_TRUE(t.timerOn());
  t.tick();
  EXPECT_TRUE(t.lbltooltip().visible);
  EXPECT_EQ(t.lbltooltip().text, "Analysis Points");
}

TEST(Tooltips, RockShapeToolsUseTheirOwnLabelAndTimer) {
  Tooltips t;
  t.hover(1);
  t.tick();
  t.hover(22);
  EXPECT_TRUE(t.shapeTimerOn());
  t.tick();
  EXPECT_TRUE(t.lbltooltips().visible);
  EXPECT_EQ(t.lbltooltips().text, "Grid Spacing");
  EXPECT_EQ(t.lbltooltips().under, 22);
  // The main label stays where it was until a background hides it.
  EXPECT_EQ(t.lbltooltip().text, "New");

  // Another window's background leaves the editor's own label alone ...
  t.hide();
  EXPECT_TRUE(t.lbltooltips().visible);
  // ... the editor's background hides both and stops both timers.
  t.hideRockShape();
  EXPECT_FALSE(t.lbltooltips().visible);
  EXPECT_FALSE(t.lbltooltip().visible);
  EXPECT_FALSE(t.shapeTimerOn());
  EXPECT_FALSE(t.timerOn());
}

TEST(Tooltips, UnusedIndicesAreIgnored) {
  Tooltips t;
  for (int i : {0, 17, 18, 19, 25, -1}) {
    t.hover(i);
    EXPECT_EQ(t.tooltipindex(), 0) << i;
    EXPECT_FALSE(t.timerOn()) << i;
    EXPECT_FALSE(t.shapeTimerOn()) << i;
  }
}

TEST(ToolbarTable, ButtonsPicturesTextsAndGapsLeftToRight) {
  struct Expected {
    int image;
    const char* text;
    bool gap;
  };
  const Expected expected[kToolbarButtons] = {
      {1, "New", false},
      {3, "Open", false},
      {5, "Save", false},
      {7, "Slope Details", true},
      {25, "Coefficients of Restitution", false},
      {27, "Rolling + Friction Coefficients", false},
      {13, "Rock Shape", false},
      {23, "Initial Rock Position", false},
      {9, "Analysis Points", false},
      {29, "Net Data", false},
      {11, "Run", true},
      {19, "Maximum Zone of Influence", true},
      {21, "Minimum Zone of Influence", false},
      {17, "Analysis Point Summary", false},
      {15, "Histograms", false},
      {31, "Run out", false},
  };
  const auto& buttons = toolbarButtons();
  for (int i = 0; i < kToolbarButtons; ++i) {
    const ToolbarButton& b = buttons[static_cast<size_t>(i)];
    EXPECT_EQ(b.tooltipIndex, i + 1);
    EXPECT_EQ(b.normalImage, expected[i].image) << b.text;
    EXPECT_STREQ(b.text, expected[i].text);
    EXPECT_STREQ(tooltipText(i + 1), expected[i].text);
    EXPECT_EQ(b.gapBefore, expected[i].gap) << b.text;
  }
  const char* tools[] = {"New", "Set Grid", "Grid Spacing", "Zoom 100", "Close Loop"};
  for (int i = 0; i < 5; ++i) EXPECT_STREQ(tooltipText(kFirstShapeTool + i), tools[i]);
  for (int i : {0, 17, 18, 19, 25}) EXPECT_EQ(tooltipText(i), nullptr) << i;
}

}  // namespace
}  // namespace cragwend
