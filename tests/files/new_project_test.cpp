// SPDX-License-Identifier: GPL-3.0-or-later
// New project: the windows' texts and creation state come back; what no
// window holds keeps its value.
#include <gtest/gtest.h>

#include "editors/analysis_points_editor.h"
#include "editors/rock_shape_editor.h"
#include "files/new_project.h"
#include "files/project_writer.h"
#include "run/open_project.h"
#include "run/run_driver.h"
#include "support/project_fixture.h"

namespace cragwend {
namespace {

namespace fs = field::frmstartposition;

// A project far from new: every group confirmed with a square, edits in
// every window, a run done and a drawing begun.
void useProject(Project& p) {
  p.record.setText(field::frmcoordinates::Text1, 13, "170");
  p.record.setText(field::frmcoordinates::Text2, 13, "12");
  setAnalysisCount(p, 2);
  p.record.setText(field::frmanalysispoints::Text1, 1, "70");
  p.record.setChecked(field::frmnets::netcheck, 3, true);
  test::confirmAll(p, 7, "", "1");
  p.record.setText(fs::Text5, "30");
  p.record.setText(field::frmadvanced::Text12, "800");
  p.record.setText(field::frmgrid::txtxspace, "0.5");
  ASSERT_EQ(dropRock(p).status, RunOutcome::Status::Completed);
  p.summary.texts[1][1] = "12.5";
  p.record.xrockdraw[1] = 4;
  p.record.rockloopclosed = 1;
  p.views.frmcoordinates.scrollValue = 20;
}

TEST(NewProject, RestoresTheWindowsAndKeepsTheRunState) {
  OpenProject p;
  useProject(p);
  const RunState before = p.run;
  const int rocks = p.results.rocks();
  newProject(p);

  const OpenProject fresh;
  for (std::uint16_t id = 0; id < kFieldCount; ++id)
    for (int i = 1; i <= fieldInfo(FieldId{id}).count; ++i)
      EXPECT_EQ(p.record.text(FieldId{id}, i), fresh.record.text(FieldId{id}, i)) << fieldInfo(FieldId{id}).name << i;
  // Creation steps of frmnets, frmrockshape and frmrocktypes.
  EXPECT_EQ(p.run.targets.nnets, 0);
  EXPECT_EQ(p.run.rock.nrockpoints, 1);
  EXPECT_EQ(p.record.rockloopclosed, 0);
  EXPECT_EQ(p.run.plot.xgridspace, 1.0f);
  EXPECT_EQ(p.views.frmcoordinates.scrollValue, 1);
  EXPECT_EQ(p.summary.texts[1][1], "");
  // The shape editor shows only its grid, axes and origin mark.
  for (const DrawOp& op : p.surfaces.frmrockshape_picrock.ops())
    EXPECT_TRUE(op.colour == colour::lightGrey || op.colour == colour::silver || op.colour == colour::midBlue ||
                op.colour == colour::brightBlue);
  EXPECT_TRUE(p.surfaces.Form1_Picture1.ops().empty());
  EXPECT_TRUE(p.surfaces.frmcoordinates_Picture1.ops().empty());

  // Kept: flags, slope counts and extents, the rock type and body, the
  // drawn vertices, nanalysis and the results.
  for (int i = 1; i <= 7; ++i) EXPECT_EQ(p.datastatus(i), kConfirmed);
  EXPECT_EQ(p.run.slope.nslopepoints, 13);
  EXPECT_EQ(p.run.slope.xslopemax, before.slope.xslopemax);
  EXPECT_EQ(p.run.slope.yslopemin, 12.0f);
  EXPECT_EQ(p.run.rock.rocktype, 7);
  EXPECT_EQ(p.run.rock.rockmass, before.rock.rockmass);
  EXPECT_EQ(p.run.rock.xrock(3), before.rock.xrock(3));
  EXPECT_EQ(p.record.xrockdraw[1], 4.0f);
  EXPECT_EQ(p.record.nanalysis, 2);
  EXPECT_EQ(p.run.settings.nit, before.settings.nit);
  EXPECT_EQ(p.results.rocks(), rocks);
}

TEST(NewProject, TwiceGivesTheSameAsOnce) {
  OpenProject once, twice;
  useProject(once);
  useProject(twice);
  newProject(once);
  newProject(twice);
  newProject(twice);
  std::string a, b, reason;
  ASSERT_TRUE(writeProjectText(once, a, reason));
  ASSERT_TRUE(writeProjectText(twice, b, reason));
  EXPECT_EQ(a, b);
  EXPECT_EQ(once.surfaces.frmrockshape_picrock.ops().size(), twice.surfaces.frmrockshape_picrock.ops().size());
  EXPECT_EQ(once.run.rock.nrockpoints, twice.run.rock.nrockpoints);
}

}  // namespace
}  // namespace cragwend
