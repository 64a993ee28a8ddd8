// SPDX-License-Identifier: GPL-3.0-or-later
// Undo and redo of a project's edits: steps across editors, keys merged per
// field, a button's many rows as one step, the modified mark, the flags of
// the groups an undo changes, the sources and the drawn rock.
#include "history/project_history.h"

#include <gtest/gtest.h>

#include "editors/slope_editor.h"
#include "support/project_fixture.h"

namespace cragwend {
namespace {

namespace fc = field::frmcoordinates;
namespace fn = field::frmnets;

// Typing "5", "51" into one field: a change per key, a boundary after each.
void typeInto(Project& p, ProjectHistory& h, FieldId f, int i, const std::string& text) {
  for (size_t n = 1; n <= text.size(); ++n) {
    p.record.setText(f, i, text.substr(0, n));
    h.closeStep();
  }
}

TEST(ProjectHistory, UndoAndRedoRunAcrossEditorsInOrder) {
  OpenProject p;
  ProjectHistory h(p);
  EXPECT_FALSE(h.canUndo());
  const std::string x3 = p.record.text(fc::Text1, 3), cap = p.record.text(fn::capacity, 1);
  typeInto(p, h, fc::Text1, 3, "51");
  typeInto(p, h, fn::capacity, 1, "750");
  EXPECT_EQ(h.undoText(), "Undo change to the nets");
  ASSERT_TRUE(h.undo());  // the three keys of the capacity at once
  EXPECT_EQ(p.record.text(fn::capacity, 1), cap);
  EXPECT_EQ(p.record.text(fc::Text1, 3), "51");
  EXPECT_EQ(h.undoText(), "Undo change to the slope co-ordinates");
  ASSERT_TRUE(h.undo());
  EXPECT_EQ(p.record.text(fc::Text1, 3), x3);
  EXPECT_FALSE(h.undo());
  ASSERT_TRUE(h.redo());
  EXPECT_EQ(p.record.text(fc::Text1, 3), "51");
  ASSERT_TRUE(h.redo());
  EXPECT_EQ(p.record.text(fn::capacity, 1), "750");
  EXPECT_FALSE(h.canRedo());

  // A new edit after an undo drops what could have been redone.
  h.undo();
  typeInto(p, h, fn::xnetbottom, 2, "7");
  EXPECT_FALSE(h.canRedo());
  EXPECT_EQ(p.record.text(fn::capacity, 1), cap);
}

TEST(ProjectHistory, KeysMergeUntilTheFocusMovesAndAButtonIsOneStep) {
  OpenProject p;
  ProjectHistory h(p);
  const std::string before = p.record.text(fc::Text1, 2);
  typeInto(p, h, fc::Text1, 2, "12");
  h.breakMerge();  // the focus went elsewhere and came back
  typeInto(p, h, fc::Text1, 2, "123");
  h.undo();
  EXPECT_EQ(p.record.text(fc::Text1, 2), "12");
  h.undo();
  EXPECT_EQ(p.record.text(fc::Text1, 2), before);

  // "Clear x data" empties fifty rows in one event: one step brings them back.
  const int points = p.run.slope.nslopepoints;
  clearSlopeX(p);
  h.closeStep();
  EXPECT_EQ(p.record.text(fc::Text1, 1), "");
  h.undo();
  EXPECT_EQ(p.record.text(fc::Text1, 1), "10");
  EXPECT_EQ(p.run.slope.nslopepoints, points);  // the preview followed the undo
}

TEST(ProjectHistory, TheModifiedMarkFollowsUndoAndRedo) {
  OpenProject p;
  ProjectHistory h(p);
  EXPECT_FALSE(h.modified());
  p.record.setText(fn::capacity, 1, "300");
  EXPECT_TRUE(h.modified());  // before the boundary too
  h.closeStep();
  h.undo();
  EXPECT_FALSE(h.modified());
  h.redo();
  EXPECT_TRUE(h.modified());
  h.markSaved();
  EXPECT_FALSE(h.modified());
  h.undo();
  EXPECT_TRUE(h.modified());
  h.redo();
  EXPECT_FALSE(h.modified());
  // Below the saved state a new edit makes it unreachable.
  h.undo();
  typeInto(p, h, fn::capacity, 2, "5");
  h.undo();
  EXPECT_TRUE(h.modified());
  h.reset();
  EXPECT_FALSE(h.modified());
  EXPECT_FALSE(h.canUndo());
}

TEST(ProjectHistory, AnUndoLeavesTheGroupsItChangesToBeConfirmed) {
  OpenProject p;
  test::confirmAll(p);
  ProjectHistory h(p);
  typeInto(p, h, fn::capacity, 1, "9");
  test::confirmAll(p);
  h.undo();
  EXPECT_EQ(p.datastatus(4), kRecheck);
  for (int i : {1, 2, 3, 5, 6, 7}) EXPECT_EQ(p.datastatus(i), kConfirmed) << i;
  test::confirmAll(p);
  typeInto(p, h, fc::Text2, 4, "26");
  test::confirmAll(p);
  h.undo();
  for (int i : {1, 2, 3, 5, 6}) EXPECT_EQ(p.datastatus(i), kRecheck) << i;
  EXPECT_EQ(p.datastatus(7), kConfirmed);
}

TEST(ProjectHistory, SourcesAndTheDrawnRockAreStepsToo) {
  OpenProject p;
  ProjectHistory h(p);
  p.sources.sources.push_back(RockSource{{{20, 75}}, 100, Spread::exact(1), Spread::exact(0), Spread::exact(0)});
  p.sourcesstatus = kConfirmed;
  h.closeStep();
  EXPECT_EQ(h.undoText(), "Undo change to the sources and rocks");
  p.record.xrockdraw[1] = 2.5f;
  p.record.rockloopclosed = 1;
  h.closeStep();
  EXPECT_EQ(h.undoText(), "Undo change to the drawn rock");
  h.undo();
  EXPECT_EQ(p.record.xrockdraw[1], 0.0f);
  EXPECT_EQ(p.record.rockloopclosed, 0);
  EXPECT_EQ(p.sources.sources.size(), 1u);
  h.undo();
  EXPECT_TRUE(p.sources.empty());
  EXPECT_EQ(p.sourcesstatus, 0);
  h.redo();
  EXPECT_EQ(p.sources.sources.size(), 1u);
  EXPECT_EQ(p.sourcesstatus, kConfirmed);
}

}  // namespace
}  // namespace cragwend
