// SPDX-License-Identifier: GPL-3.0-or-later
// The time-step check over whole runs of the example with nets and analysis
// points: the check's rocks are the run's rocks, dropped from where the run
// began (the generator and contact record carry on from run to run), the
// run's own results stay as they were, Stop ends the check without a
// comparison, and a later run without the check drops the old one.
#include <gtest/gtest.h>

#include <string>

#include "base/number_text.h"
#include "files/project_files.h"
#include "results/design_values.h"
#include "results/net_statistics.h"
#include "results/run_tables.h"
#include "results/timestep_check.h"
#include "run/open_project.h"
#include "run/run_driver.h"
#include "run/timestep_check_run.h"
#include "support/recording_host.h"

namespace cragwend {
namespace {

namespace fa = field::frmadvanced;

const std::string kNetsExample = CRAGWEND_SOURCE_DIR "/examples/nets-and-analysis.rox";

void openExample(Project& p, const char* rocks) {
  const Verdict v = openProject(p, kNetsExample);
  ASSERT_TRUE(v.done) << v.message.text;
  p.record.setText(field::Form1::Text24, rocks);
}

std::string tables(const Project& p) { return designCsv(p.design.points) + netsCsv(p.design.nets); }
std::string tracks(const Project& p) { return trajectoriesCsv(p.results, p.results.rocks(), p.run.settings.dt); }

// A project that starts from `start` and drops its rocks with the given
// step and limit, without a check.
void dropFrom(Project& q, const RunStart& start, const char* dt, const char* maxarray) {
  q.rng = start.rng;
  q.run.contact = start.contact;
  q.record.setText(fa::Text9, dt);
  q.record.setText(fa::Text12, maxarray);
  ASSERT_EQ(dropRock(q).status, RunOutcome::Status::Completed);
}

TEST(TimestepCheckRuns, TheChecksRocksAreTheRunsAtHalfTheStepFromWhereTheRunBegan) {
  test::RecordingHost host;
  OpenProject p(&host);
  openExample(p, "12");
  // An earlier run moves the generator and the contact record on.
  ASSERT_EQ(dropRock(p).status, RunOutcome::Status::Completed);
  const RunStart start = runStartOf(p);
  p.record.setChecked(fa::chktimestep, 1, true);
  const CheckedRun checked = dropRockChecked(p, RunManner{});
  ASSERT_EQ(checked.run.status, RunOutcome::Status::Completed);
  ASSERT_TRUE(checked.check);
  ASSERT_EQ(checked.check->status, TimestepCheckOutcome::Status::Done) << checked.check->reason;
  const TimestepCheck& c = p.design.timestepCheck;
  ASSERT_TRUE(c.available);
  EXPECT_EQ(c.rocks, 12);
  EXPECT_EQ(c.halfDt, 0.01f / 2);
  EXPECT_EQ(c.checkMaxarray, 10000);
  EXPECT_FALSE(c.stepsCapped);

  // The run, and the check, as two plain runs from the same start.
  OpenProject same, half;
  openExample(same, "12");
  dropFrom(same, start, "0.01", "5000");
  openExample(half, "12");
  dropFrom(half, start, "0.005", "10000");
  EXPECT_EQ(tables(p), tables(same));
  EXPECT_EQ(tracks(p), tracks(same));  // the check left the run's results alone
  TimestepCheck expected;
  expected.values = compareRuns({same.design, 0.01f, 5000}, {half.design, 0.005f, 10000});
  ASSERT_EQ(c.values.size(), expected.values.size());
  for (size_t i = 0; i < c.values.size(); ++i)
    EXPECT_EQ(timestepCells(c.values[i]), timestepCells(expected.values[i])) << timestepValueName(c.values[i]);
  // The check's time outs are not told rock by rock; none were told of the run.
  EXPECT_TRUE(host.messages.empty());
}

TEST(TimestepCheckRuns, DroppedAgainAtTheSameStepTheRunRepeatsItself) {
  OpenProject p;
  openExample(p, "10");
  p.rng.next();  // wherever the generator stands
  const RunStart start = runStartOf(p);
  ASSERT_EQ(dropRock(p).status, RunOutcome::Status::Completed);
  DesignRecord again;
  CheckSteps steps;
  steps.dtText = "0.01";
  steps.maxarray = 5000;
  ASSERT_EQ(dropAgain(p, start, RunManner{}, steps, again).status, RunOutcome::Status::Completed);
  EXPECT_EQ(designCsv(again.points) + netsCsv(again.nets), tables(p));
}

TEST(TimestepCheckRuns, StopEndsTheCheckWithoutAComparisonAndKeepsTheRun) {
  test::RecordingHost plainHost;
  OpenProject plain(&plainHost);
  openExample(plain, "12");
  ASSERT_EQ(dropRock(plain).status, RunOutcome::Status::Completed);

  // Stop asked for during the check, after 3 of its rocks.
  class : public test::RecordingHost {
   public:
    bool stopRequested() override { return checking && !progressValues.empty() && progressValues.back() >= 3; }
    bool checking = false;
  } host;
  OpenProject p(&host);
  openExample(p, "12");
  p.record.setChecked(fa::chktimestep, 1, true);
  const CheckedRun checked = dropRockChecked(p, RunManner{}, [&] {
    host.checking = true;
    host.progressValues.clear();
  });
  ASSERT_EQ(checked.run.status, RunOutcome::Status::Completed);
  ASSERT_TRUE(checked.check);
  EXPECT_EQ(checked.check->status, TimestepCheckOutcome::Status::Stopped);
  // The check's progress, on the run's host, up to the rock it stopped
  // after; then the run's own count again.
  EXPECT_EQ(host.progressValues, (std::vector<int>{1, 2, 3, 12}));
  EXPECT_EQ(host.progressMaximum, 12);
  EXPECT_FALSE(p.design.timestepCheck.available);
  EXPECT_EQ(tables(p), tables(plain));
  EXPECT_EQ(timestepCheckStatus(p, *checked.check), "The time-step check was stopped: there is no comparison.");
}

TEST(TimestepCheckRuns, ARunWithoutTheCheckDropsTheOldOneAndAStoppedRunIsNotChecked) {
  OpenProject p;
  openExample(p, "4");
  p.record.setChecked(fa::chktimestep, 1, true);
  ASSERT_TRUE(dropRockChecked(p, RunManner{}).check);
  ASSERT_TRUE(p.design.timestepCheck.available);
  const std::uint32_t serial = p.design.timestepCheck.serial;

  p.record.setChecked(fa::chktimestep, 1, false);
  const CheckedRun unchecked = dropRockChecked(p, RunManner{});
  EXPECT_FALSE(unchecked.check);
  EXPECT_FALSE(p.design.timestepCheck.available);
  EXPECT_EQ(p.design.timestepCheck.serial, serial);  // the count of checks goes on

  class : public test::RecordingHost {
   public:
    bool stopRequested() override { return true; }
  } stopping;
  p.setHost(&stopping);
  p.record.setChecked(fa::chktimestep, 1, true);
  const CheckedRun stopped = dropRockChecked(p, RunManner{});
  EXPECT_EQ(stopped.run.status, RunOutcome::Status::Stopped);
  EXPECT_FALSE(stopped.check);
}

TEST(TimestepCheckRuns, TheStepsOfTheCheck) {
  struct Case {
    double dt;
    std::int32_t maxarray, expected;
    bool capped;
  };
  const Case cases[] = {{0.01f, 5000, 10000, false}, {0.01f, 16382, 32764, false}, {0.01f, 16383, 32765, true},
                        {0.01f, 40000, 32765, true}, {0.01f, 0, 0, false},         {0.01f, -3, 0, false}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.maxarray);
    const CheckSteps s = checkSteps(k.dt, k.maxarray);
    EXPECT_EQ(s.maxarray, k.expected);
    EXPECT_EQ(s.capped, k.capped);
  }
  // Half of the run's single-precision step, read back as a typed field is.
  for (float dt : {0.01f, 0.003f, 1e-5f, 0.1f})
    EXPECT_EQ(roundToSingle(fieldValue(checkSteps(dt, 1).dtText)), dt / 2) << dt;
}

}  // namespace
}  // namespace cragwend
