// SPDX-License-Identifier: GPL-3.0-or-later
// Input gathering, the record's change notification, and the run driver
// with the completeness test, NIT rounding and result storage.
#include <algorithm>
#include <gtest/gtest.h>

#include "editors/slope_editor.h"
#include "run/gather_inputs.h"
#include "run/open_project.h"
#include "run/parallel_run.h"
#include "run/run_driver.h"
#include "support/project_fixture.h"
#include "support/recording_host.h"

namespace cragwend {
namespace {

namespace fn = field::frmnets;

// Follows a project from its typed texts to its stored rocks. The tests write texts and ticks into
// the record, gatherInputs turns them into the numbers of p.run, and dropRock or dropRockParallel
// then runs the rocks and fills p.results. A run goes ahead only when the status entries of the
// data groups are confirmed, which is why the run tests call confirmAll first. RecordingHost
// stands between the driver and the screen and keeps the cursor calls, progress and messages for
// checking. Each test builds its own record or project, so nothing carries over between tests.
TEST(ProjectRecord, StartsWithTheDefaultTexts) {
  ProjectRecord r;
  EXPECT_EQ(r.text(field::frmcoordinates::Text1, 3), "50");
  EXPECT_EQ(r.text(field::frmcoordinates::Text2, 12), "80");
  EXPECT_EQ(r.text(field::frmcoordinates::Text1, 13), "");
  EXPECT_EQ(r.text(field::frmcoefficients::Text5, 11), "0.05");
  EXPECT_EQ(r.text(field::frmcoefficients::Text1, 12), "");
  EXPECT_EQ(r.text(field::frmadvanced::Text12), "5000");
  EXPECT_EQ(r.text(field::Form1::Text24), "5");
  EXPECT_TRUE(r.checked(field::Form1::Check1));
  EXPECT_TRUE(r.checked(fn::Option1, 7));
  EXPECT_FALSE(r.checked(fn::netcheck, 7));
  EXPECT_EQ(r.text(field::frmcoordinates::Text1, 51), "");  // outside the array
  // Index 0 is outside the array too: a read there gives an empty text, while a write is refused
  // and says so by returning false.
  EXPECT_FALSE(r.setText(field::frmcoordinates::Text1, 0, "1"));
}

TEST(ProjectRecord, NotifiesEveryChangeOnce) {
  ProjectRecord r;
  std::vector<std::pair<int, int>> seen;
  r.addListener([&](FieldId f, int i) { seen.emplace_back(f.id, i); });
  r.setText(field::frmcoordinates::Text1, 2, "10");  // unchanged: no notification
  r.setText(field::frmcoordinates::Text1, 2, "11");
  // Only index 2 differs from its default ("11" against "10"), so resetting the whole window adds
  // a single notification, and with the edit before it the total is two.
  r.resetWindow(Window::frmcoordinates);
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0], std::make_pair(int(field::frmcoordinates::Text1.id), 2));
  EXPECT_EQ(seen[1], seen[0]);
  EXPECT_EQ(ProjectRecord::find("frmnets", "netcheck")->id, fn::netcheck.id);
  EXPECT_FALSE(ProjectRecord::find("frmnets", "nosuch"));
}

TEST(Gathering, ConvertsEtCapacitiesAndActiveNets) {
  OpenProject p;
  countSlopePoints(p);
  p.record.setText(field::frmcoefficients::Text2, 3, "");
  // Active nets are packed without gaps and keep their order: nets 2 and 5 become targets 1 and 2,
  // so the 60 typed for net 5 is read back as xnetbase(2).
  p.record.setChecked(fn::netcheck, 2, true);
  p.record.setChecked(fn::netcheck, 5, true);
  // Capacities are typed in units 1000 times those of the run: 0.0025 becomes 2.5 and rounds to 2,
  // and 1.5 becomes 1500.
  p.record.setText(fn::capacity, 2, "0.0025");
  p.record.setText(fn::xnetbottom, 5, "60");
  p.record.setText(fn::capacity, 5, "1.5");
  gatherInputs(p);
  const RunState& r = p.run;
  EXPECT_EQ(r.slope.nsegments, 11);
  EXPECT_FLOAT_EQ(r.slope.etslope(1), -0.5f);
  EXPECT_FLOAT_EQ(r.slope.etslope(3), 0.0f);
  EXPECT_FLOAT_EQ(r.slope.ledgedev(4), 10.0f);
  ASSERT_EQ(r.targets.nnets, 2);
  EXPECT_EQ(r.targets.netcapacity(1), 2);  // 2.5 J rounds to even
  EXPECT_FLOAT_EQ(r.targets.xnetbase(2), 60.0f);
  EXPECT_EQ(r.targets.netcapacity(2), 1500);
  EXPECT_EQ(r.targets.xanalysis.hi(), 0);  // no analysis points: the single entry 0
}

TEST(Gathering, CapacityPresetFillsTheText) {
  OpenProject p;
  choosePreset(p, 3, 2);
  EXPECT_EQ(p.record.text(fn::capacity, 3), "750");
  // Choice 4 leaves the 750 that choice 2 wrote, so a text already there survives it.
  choosePreset(p, 3, 4);
  EXPECT_EQ(p.record.text(fn::capacity, 3), "750");
  p.record.setChecked(fn::netcheck, 3, true);
  gatherInputs(p);
  // 750 times 1000 is 750000, far above 32767, so the gathered capacity must not be narrowed to 16
  // bits.
  EXPECT_EQ(p.run.targets.netcapacity(1), 750000);
}

TEST(RunDriver, MissingGroupShowsTheMissingDataBoxes) {
  test::RecordingHost host;
  OpenProject p(&host);
  for (int i = 1; i <= 7; ++i) p.datastatus(i) = kConfirmed;
  // One group short of confirmed is enough to stop the run; the other six are confirmed so that
  // the boxes can show which one it was.
  p.datastatus(4) = kRecheck;
  RunOutcome out = dropRock(p);
  EXPECT_EQ(out.status, RunOutcome::Status::MissingData);
  for (int i = 1; i <= 7; ++i) EXPECT_EQ(p.views.frmmissingdata.Check[static_cast<size_t>(i)], i != 4) << i;
  // The refusal comes before the busy cursor is switched on, so there is no call to undo and no
  // rock is stored.
  EXPECT_TRUE(host.busyCalls.empty());
  EXPECT_EQ(p.results.rocks(), 0);
}

TEST(RunDriver, NitIsRoundedHalvesToEvenAndZeroAbandons) {
  struct Case { const char* nit; int rocks; RunOutcome::Status status; };
  // Halves go to the even neighbour, so 2.5 drops 2 rocks and 3.5 drops 4. Zero, negative and
  // non-numeric counts abandon the run, as do counts too large: 40000 lies beyond the 16-bit range
  // and 1e10 beyond the 32-bit one.
  const Case cases[] = {
      {"1", 1, RunOutcome::Status::Completed},  {"2.5", 2, RunOutcome::Status::Completed},
      {"3.5", 4, RunOutcome::Status::Completed}, {"0", 0, RunOutcome::Status::Abandoned},
      {"abc", 0, RunOutcome::Status::Abandoned}, {"-1", 0, RunOutcome::Status::Abandoned},
      {"40000", 0, RunOutcome::Status::Abandoned}, {"1e10", 0, RunOutcome::Status::Abandoned},
  };
  // One thread, and four (threads 0: the one-thread run).
  for (const int threads : {0, 4})
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(c.nit) + " on " + std::to_string(threads) + " threads");
      test::RecordingHost host;
      OpenProject p(&host);
      test::confirmAll(p);
      p.record.setText(field::Form1::Text24, c.nit);
      p.record.setText(field::frmadvanced::Text12, "300");
      // Both drivers must treat the count alike, so the same expectations serve the sequential and
      // the threaded run.
      RunOutcome out = threads == 0 ? dropRock(p) : dropRockParallel(p, threads, 1);
      EXPECT_EQ(out.status, c.status);
      EXPECT_EQ(out.rocksDone, c.rocks);
      // The busy cursor is always put back.
      ASSERT_EQ(host.busyCalls.size(), 2u);
      EXPECT_FALSE(host.busyCalls.back());
      // An abandoned run need not have reported progress, and back() on an empty vector is
      // undefined, so progress is looked at only when rocks were dropped.
      if (c.rocks > 0) {
        EXPECT_EQ(host.progressMaximum, c.rocks);
        EXPECT_EQ(host.progressValues.back(), c.rocks);
      }
    }
}

TEST(RunDriver, StoresEveryRockFromTheSameStart) {
  OpenProject p;
  test::confirmAll(p);
  p.record.setText(field::frmadvanced::Text12, "400");
  RunOutcome out = dropRock(p);
  ASSERT_EQ(out.status, RunOutcome::Status::Completed);
  ASSERT_EQ(p.results.rocks(), 5);
  for (int k = 1; k <= 5; ++k) {
    // nsteps is the index of the last stored step, not a count: steps 0 to n are valid, which
    // makes n + 1 of them, and a negative value means there are none.
    const int n = p.results.nsteps(k);
    EXPECT_TRUE(p.results.endmode(k) == 4 || p.results.endmode(k) == 5) << k;
    if (n < 0) continue;  // a rock that ended on its first call stores nothing
    EXPECT_FLOAT_EQ(p.results.xhist(0, k), 25.0f);
    EXPECT_FLOAT_EQ(p.results.yhist(0, k), 70.0f);
    EXPECT_LE(n, 400);
    EXPECT_EQ(p.results.xhist(n + 1, k), 0.0f);  // entries after nsteps read 0
    // kinetic energy of every stored step agrees with its velocities (kJ)
    for (int s = 0; s <= n; ++s) {
      const double v = p.results.vabshist(s, k), w = p.results.whist(s, k);
      const double ke = (0.5 * p.run.rock.rockmass * v * v + 0.5 * p.run.rock.rockinertia * w * w) / 1000.0;
      // The 1 + ke term keeps the tolerance usable at both ends: 1e-5 for a rock at rest, about
      // 1e-3 at 99 kJ.
      ASSERT_NEAR(p.results.kehist(s, k), ke, 1e-5 * (1 + ke)) << k << " " << s;
    }
  }
}

// "Animate rock?" only draws: the batch runner turns it off and must get the
// run the program gets with it on.
TEST(RunDriver, AnimationChangesNoResult) {
  std::vector<RockResults> results;
  for (const bool animate : {true, false}) {
    OpenProject p;
    test::confirmAll(p);
    p.record.setText(field::Form1::Text24, "20");
    p.record.setChecked(field::Form1::Check1, 1, animate);
    ASSERT_EQ(dropRock(p).status, RunOutcome::Status::Completed);
    EXPECT_EQ(p.run.settings.animate, animate ? 1 : 0);
    // The results are copied out because the project ends with the iteration. The loop takes true
    // first, so results[0] is the animated run.
    results.push_back(p.results);
  }
  const RockResults &on = results[0], &off = results[1];
  ASSERT_EQ(on.rocks(), off.rocks());
  for (int k = 1; k <= on.rocks(); ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(on.nsteps(k), off.nsteps(k));
    EXPECT_EQ(on.endmode(k), off.endmode(k));
    // Each column is a pointer to a track accessor, called on both tracks. The comparison is exact
    // and covers the lengths too, so a single changed bit pattern that alters a value fails.
    for (auto column : {&RockTrack::x, &RockTrack::y, &RockTrack::w})
      EXPECT_TRUE(std::ranges::equal((on.track(k).*column)(), (off.track(k).*column)()));
  }
}

TEST(ToolbarCommands, ReopenTheirGroups) {
  OpenProject p;
  test::confirmAll(p);
  ASSERT_TRUE(toolbarSlopeDetails(p).done);
  // Entry 0 is filler, as groups count from 1. The slope command sets groups 1, 2, 3, 5 and 6 to 2
  // and leaves 4 and 7 at 10.
  const int16 afterSlope[] = {0, 2, 2, 2, 10, 2, 2, 10};
  for (int i = 1; i <= 7; ++i) EXPECT_EQ(p.datastatus(i), afterSlope[i]) << i;
  // Confirming again undoes the slope command, so that the 2s found next in groups 3 and 5 can
  // only come from the rock shape command.
  test::confirmAll(p);
  toolbarRockShape(p);
  EXPECT_EQ(p.datastatus(3), 2);
  EXPECT_EQ(p.datastatus(5), 2);
  EXPECT_EQ(p.datastatus(1), 10);

  OpenProject none;
  // With the x texts cleared the point count falls to 0, and the later windows must refuse to open
  // until a slope exists.
  clearSlopeX(none);
  EXPECT_EQ(none.run.slope.nslopepoints, 0);
  EXPECT_EQ(toolbarRestitution(none).message.text, "The Data for the slope co ordinates must be entered first");
  EXPECT_EQ(toolbarNets(none).message.text, "The Data for the slope co ordinates must be entered first");
  EXPECT_EQ(okSlope(none).message.text, "The slope cannot be defined from a 0,0 origin");
}

}  // namespace
}  // namespace cragwend

namespace cragwend {
namespace {

TEST(RunDriver, HugeMaxArraySizeSaysThereIsNotEnoughMemory) {
  test::RecordingHost host;
  OpenProject p(&host);
  test::confirmAll(p);
  // This is the largest signed 32-bit value, so the text itself is a valid number and it is the
  // storage for the steps that cannot be had. The failure must end as an abandoned run, not as an
  // exception reaching the caller.
  p.record.setText(field::frmadvanced::Text12, "2147483647");
  RunOutcome out = dropRock(p);
  EXPECT_EQ(out.status, RunOutcome::Status::Abandoned);
  // Comparing the whole list also proves that no second message was shown.
  EXPECT_EQ(host.texts(), std::vector<std::string>{"There is not enough memory for this run"});
  EXPECT_FALSE(host.busyCalls.back());
}

}  // namespace
}  // namespace cragwend
