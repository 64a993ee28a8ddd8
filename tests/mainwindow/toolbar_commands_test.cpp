// SPDX-License-Identifier: GPL-3.0-or-later
// The core part of the toolbar commands: what each refuses, which flags it
// reopens and which window it opens.
#include "run/toolbar_commands.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "editors/slope_editor.h"
#include "run/open_project.h"
#include "run/window_set.h"
#include "support/recording_host.h"

namespace cragwend {
namespace {

using C = ToolbarCommand;

constexpr const char* kNoSlope = "The Data for the slope co ordinates must be entered first";
constexpr const char* kNoOutput = "No output data available";

// Each case starts from a fresh project with no confirmed slope. Besides the refusal and its text,
// the test holds that a refused command leaves all seven data flags at 0, so refusing must come
// before any group is reopened.
TEST(ToolbarCommands, WithoutASlopeTheSlopeDependentCommandsRefuse) {
  struct Case {
    C command;
    const char* message;
  };
  // The results commands show their message through the host themselves;
  // the editors' commands hand it back in the verdict.
  const Case cases[] = {
      {C::Restitution, kNoSlope}, {C::RollingFriction, kNoSlope}, {C::StartPosition, kNoSlope},
      {C::AnalysisPoints, kNoSlope}, {C::Nets, kNoSlope},         {C::Run, kNoSlope},
      {C::MaxZone, kNoOutput},     {C::MinZone, kNoOutput},        {C::Runout, kNoOutput},
  };
  for (const Case& c : cases) {
    // Host and project are made anew per case; a shared host would carry earlier messages into the
    // count below.
    test::RecordingHost host;
    OpenProject p(&host);
    const CommandOutcome out = runToolbarCommand(p, c.command);
    EXPECT_FALSE(out.verdict.done) << c.message;
    // Both message routes are gathered into one list, so a command that reports twice, or not at
    // all, fails the size check. That check is an ASSERT because shown[0] is read next.
    std::vector<std::string> shown = host.texts();
    if (out.verdict.hasMessage()) shown.push_back(out.verdict.message.text);
    ASSERT_EQ(shown.size(), 1u) << static_cast<int>(c.command);
    EXPECT_EQ(shown[0], c.message);
    for (int i = 1; i <= 7; ++i) EXPECT_EQ(p.datastatus(i), 0) << "flag " << i;
  }
}

TEST(ToolbarCommands, EachOpensItsWindowAndReopensItsGroups) {
  struct Case {
    C command;
    Window window;
    // Flag numbers run from 1 to 7; those not listed must stay confirmed, and an empty list means
    // the command reopens nothing.
    std::vector<int> reopened;  // flags set to 2
  };
  const Case cases[] = {
      {C::SlopeDetails, Window::frmcoordinates, {1, 2, 3, 5, 6}},
      {C::Restitution, Window::frmcoefficients, {2}},
      {C::RollingFriction, Window::frmcoefficients2, {7}},
      {C::RockShape, Window::frmrocktypes, {3, 5}},
      {C::StartPosition, Window::frmstartposition, {5}},
      {C::AnalysisPoints, Window::frmanalysispoints, {}},
      {C::Nets, Window::frmnets, {4}},
      {C::Run, Window::Form1, {}},
      {C::Summary, Window::frmoutput, {}},
      {C::Histograms, Window::frmouputtoolbar, {}},
  };
  for (const Case& c : cases) {
    test::RecordingHost host;
    OpenProject p(&host);
    ASSERT_TRUE(okSlope(p).done);
    // Setting every flag after okSlope gives a known start, so any change comes from the command.
    // For Restitution, flag 2 must end as kRecheck and the other six as kConfirmed.
    for (int i = 1; i <= 7; ++i) p.datastatus(i) = kConfirmed;
    const CommandOutcome out = runToolbarCommand(p, c.command);
    EXPECT_TRUE(out.verdict.done) << windowName(c.window);
    EXPECT_TRUE(host.messages.empty()) << windowName(c.window);
    // Stops here when no window is given, since the next line dereferences the optional.
    ASSERT_TRUE(out.window.has_value());
    EXPECT_EQ(*out.window, c.window);
    for (int i = 1; i <= 7; ++i) {
      const bool reopened = std::find(c.reopened.begin(), c.reopened.end(), i) != c.reopened.end();
      EXPECT_EQ(p.datastatus(i), reopened ? kRecheck : kConfirmed) << windowName(c.window) << " flag " << i;
    }
  }
}

TEST(ToolbarCommands, RunFitsThePlotToTheSlopeBeforeTheWindowShows) {
  OpenProject p;
  ASSERT_TRUE(okSlope(p).done);
  ASSERT_TRUE(runToolbarCommand(p, C::Run).verdict.done);
  // The scale is read straight after the command, with no window created. The negative height
  // makes y grow upwards: the plot spans x from -5 to 175 and y from 86.5 at the top down to 8.5.
  const UserScale& s = p.surfaces.Form1_Picture1.scale();
  EXPECT_FLOAT_EQ(s.left, -5);
  EXPECT_FLOAT_EQ(s.top, 86.5f);
  EXPECT_FLOAT_EQ(s.width, 180);
  EXPECT_FLOAT_EQ(s.height, -78);
}

TEST(ToolbarCommands, FileCommandsAreLeftToTheProgram) {
  // No slope is confirmed here, so these commands must answer without one.
  OpenProject p;
  using P = CommandOutcome::Program;
  EXPECT_EQ(runToolbarCommand(p, C::New).program, P::NewProject);
  EXPECT_EQ(runToolbarCommand(p, C::Open).program, P::OpenProject);
  EXPECT_EQ(runToolbarCommand(p, C::Save).program, P::SaveProject);
  EXPECT_FALSE(runToolbarCommand(p, C::Save).window.has_value());
}

TEST(WindowSet, CreationStepsAndTopLevelWindows) {
  OpenProject p;
  // Every value is set away from what is expected below, and the sheet is emptied, so the checks
  // pass only if the creation steps really reset and redraw them.
  p.run.targets.nnets = 3;
  p.run.rock.nrockpoints = 7;
  p.run.plot.xgridspace = 0.5f;
  p.record.rockloopclosed = 1;
  p.surfaces.frmrockshape_picrock.clear();
  for (Window w : kLoadWindows) runCreationStep(p, w);
  EXPECT_EQ(p.run.targets.nnets, 0);
  EXPECT_EQ(p.run.rock.nrockpoints, 1);
  EXPECT_EQ(p.run.plot.xgridspace, 1.0f);
  EXPECT_EQ(p.record.rockloopclosed, 0);
  EXPECT_FALSE(p.surfaces.frmrockshape_picrock.ops().empty()) << "the fresh sheet is drawn";

  // Counting over all windows catches an extra top-level window that the named checks below would
  // miss.
  int topLevel = 0;
  for (Window w : allWindows()) topLevel += isTopLevel(w) ? 1 : 0;
  EXPECT_EQ(topLevel, 4);
  EXPECT_TRUE(isTopLevel(Window::frmmissingdata));
  EXPECT_TRUE(isTopLevel(Window::frmadvanced));
  EXPECT_FALSE(isTopLevel(Window::Form1));
}

}  // namespace
}  // namespace cragwend
