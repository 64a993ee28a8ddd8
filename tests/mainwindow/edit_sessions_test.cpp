// SPDX-License-Identifier: GPL-3.0-or-later
// An editor left without a change puts back the flags its toolbar command
// lowered; a change keeps them lowered and says which groups wait.
#include "run/edit_sessions.h"

#include <gtest/gtest.h>

#include "editors/slope_editor.h"
#include "run/toolbar_commands.h"
#include "support/project_fixture.h"

namespace cragwend {
namespace {

using C = ToolbarCommand;
namespace fc = field::frmcoordinates;

std::array<int, 8> flags(const Project& p) {
  std::array<int, 8> out{};
  for (int i = 1; i <= 7; ++i) out[static_cast<size_t>(i)] = p.datastatus(i);
  return out;
}

TEST(EditSessions, LeavingAnEditorUnchangedPutsTheFlagsBack) {
  struct Case {
    C command;
    Window window;
  };
  const Case cases[] = {{C::SlopeDetails, Window::frmcoordinates}, {C::Restitution, Window::frmcoefficients},
                        {C::RollingFriction, Window::frmcoefficients2}, {C::RockShape, Window::frmrocktypes},
                        {C::StartPosition, Window::frmstartposition}, {C::AnalysisPoints, Window::frmanalysispoints},
                        {C::Nets, Window::frmnets}};
  for (const Case& c : cases) {
    SCOPED_TRACE(groupOf(c.window));
    OpenProject p;
    test::confirmAll(p);
    const auto confirmed = flags(p);
    runToolbarCommand(p, c.command);
    EXPECT_EQ(endEditSession(p, c.window, false), "");
    EXPECT_EQ(flags(p), confirmed);

    // OK without a change: the other groups it lowered are back too.
    runToolbarCommand(p, c.command);
    p.datastatus(groupOf(c.window)) = kConfirmed;  // as the editor's OK sets it
    EXPECT_EQ(endEditSession(p, c.window, true), "");
    EXPECT_EQ(flags(p), confirmed);
  }
}

TEST(EditSessions, AChangeKeepsTheFlagsLoweredAndSaysWhichWait) {
  OpenProject p;
  test::confirmAll(p);
  runToolbarCommand(p, C::SlopeDetails);
  // Opened again while open: the session of the first opening stands.
  runToolbarCommand(p, C::SlopeDetails);
  p.record.setText(fc::Text1, 3, "51");
  EXPECT_TRUE(editSessionChanged(p, Window::frmcoordinates));
  EXPECT_EQ(endEditSession(p, Window::frmcoordinates, false),
            "Slope Co-ordinate Data changed and was not confirmed: Co-efficient of restitution Data, Rockshape "
            "Data, Start Position Data and Analysis Point Data depend on it and must be confirmed again.");
  for (int i : {1, 2, 3, 5, 6}) EXPECT_EQ(p.datastatus(i), kRecheck) << i;
  for (int i : {4, 7}) EXPECT_EQ(p.datastatus(i), kConfirmed) << i;

  // Changed and confirmed: the groups that depend on it are named.
  test::confirmAll(p);
  runToolbarCommand(p, C::SlopeDetails);
  p.record.setText(fc::Text1, 3, "52");
  ASSERT_TRUE(okSlope(p).done);
  EXPECT_EQ(endEditSession(p, Window::frmcoordinates, true),
            "Slope Co-ordinate Data changed: Co-efficient of restitution Data, Rockshape Data, Start Position Data "
            "and Analysis Point Data depend on it and must be confirmed again.");

  // A change put back by hand is no change.
  test::confirmAll(p);
  runToolbarCommand(p, C::Nets);
  const std::string capacity = p.record.text(field::frmnets::capacity, 1);
  p.record.setText(field::frmnets::capacity, 1, "999");
  p.record.setText(field::frmnets::capacity, 1, capacity);
  EXPECT_EQ(endEditSession(p, Window::frmnets, false), "");
  EXPECT_EQ(p.datastatus(4), kConfirmed);

  // A changed editor whose flag alone was lowered says that it waits.
  runToolbarCommand(p, C::Nets);
  p.record.setText(field::frmnets::capacity, 1, "999");
  EXPECT_EQ(endEditSession(p, Window::frmnets, false),
            "Rock Net Data changed and was not confirmed: it must be confirmed before the next run.");
  // Ending a session that is not open changes nothing.
  EXPECT_EQ(endEditSession(p, Window::frmnets, false), "");
}

}  // namespace
}  // namespace cragwend
