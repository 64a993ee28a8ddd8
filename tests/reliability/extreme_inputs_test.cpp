// SPDX-License-Identifier: GPL-3.0-or-later
// Extreme field values and adversarial projects: every run finishes, never
// hangs, and every rock it drops ends at rest (4) or abandoned (5).
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "run/run_driver.h"
#include "support/project_fixture.h"
#include "support/recording_host.h"

namespace cragwend {
namespace {

// Drives whole runs through dropRock with field texts no ordinary project has, and judges them by
// the run's outcome and the end mode of its rocks. The first test confirms a project and then
// overwrites fields from a table, so those texts reach the run without passing an editor's OK
// again. The second sets up a net before confirming, and the third calls the editors' OK functions
// one by one on odd slopes. The tests share expectRocksEnded, and their projects are new for each
// case.
struct Edit {
  FieldId field;
  int index;
  const char* text;
};

// The edits are applied in list order on top of a confirmed project; status is what dropRock must
// then return.
struct Case {
  const char* name;
  std::vector<Edit> edits;
  RunOutcome::Status status;
};

namespace fa = field::frmadvanced;
namespace fs = field::frmstartposition;

// Rocks are numbered from 1. When the results hold no rocks the loop checks nothing, so a run
// refused at its start passes here and is judged by its status alone.
void expectRocksEnded(const Project& p, const char* name) {
  for (int k = 1; k <= p.results.rocks(); ++k) {
    const int m = p.results.endmode(k);
    EXPECT_TRUE(m == 4 || m == 5) << name << ": rock " << k << " ended with mode " << m;
  }
}

TEST(ExtremeInputs, RunsFinishWithEveryRockStoppedOrAbandoned) {
  using S = RunOutcome::Status;
  // Abandoned marks the inputs the run refuses as a whole. Completed is also right when single
  // rocks were given up, because the end mode 5 belongs to a rock and not to the run.
  const Case cases[] = {
      {"NIT 40000", {{field::Form1::Text24, 1, "40000"}}, S::Abandoned},
      {"NIT -1", {{field::Form1::Text24, 1, "-1"}}, S::Abandoned},
      {"Max Array Size 0", {{fa::Text12, 1, "0"}}, S::Completed},
      {"Max Array Size 2147483647", {{fa::Text12, 1, "2147483647"}}, S::Abandoned},
      {"time increment 0", {{fa::Text9, 1, "0"}, {fa::Text12, 1, "2000"}}, S::Completed},
      {"time increment 1e30", {{fa::Text9, 1, "1e30"}}, S::Completed},
      {"time increment nan", {{fa::Text9, 1, "nan"}, {fa::Text12, 1, "2000"}}, S::Completed},
      // Values gathering cannot use: the run does not start.
      {"start x 1e39", {{fs::Text5, 1, "1e39"}}, S::Abandoned},
      {"start velocity 1e39", {{fs::Text7, 1, "1e39"}}, S::Abandoned},
      {"spin 1e30", {{fs::Text10, 1, "1e30"}}, S::Abandoned},
      {"en inf", {{field::frmcoefficients::Text1, 2, "1e999"}}, S::Abandoned},
      {"mu inf", {{field::frmcoefficients2::Text3, 2, "1e999"}, {field::frmcoefficients2::Text3, 3, "1e999"}},
       S::Abandoned},
      {"ledge deviation 1e30", {{field::frmcoefficients2::Text2, 2, "1e30"}}, S::Completed},
      {"rolling resistance -1e30", {{field::frmcoefficients2::Text1, 4, "-1e30"}}, S::Completed},
  };
  for (const Case& c : cases) {
    test::RecordingHost host;
    OpenProject p(&host);
    test::confirmAll(p);
    // Set before the edits, so that a case may replace it: "NIT 40000" runs with 40000 and the
    // cases that leave this field alone with 3.
    p.record.setText(field::Form1::Text24, "3");
    for (const Edit& e : c.edits) p.record.setText(e.field, e.index, e.text);
    const RunOutcome out = dropRock(p);
    // Any value of the variable, even an empty one, turns the printout on. It shows the rocks
    // done, the host's messages and the end modes, and changes nothing that is checked.
    if (std::getenv("CRAGWEND_SHOW_MESSAGES")) {
      std::printf("%s: %d rocks;", c.name, out.rocksDone);
      for (const auto& m : host.messages) std::printf(" \"%s\"", m.text.c_str());
      for (int k = 1; k <= p.results.rocks(); ++k) std::printf(" %d", p.results.endmode(k));
      std::printf("\n");
    }
    EXPECT_EQ(out.status, c.status) << c.name << " (" << out.reason << ")";
    expectRocksEnded(p, c.name);
    // The last busy call must have been false, or the host would still show a run in progress. A
    // run that made no busy call passes.
    EXPECT_FALSE(host.busyCalls.empty() ? false : host.busyCalls.back()) << c.name;
  }
}

TEST(ExtremeInputs, HugeNetCapacityHoldsEveryRock) {
  test::RecordingHost host;
  OpenProject p(&host);
  namespace fn = field::frmnets;
  // A net across the first slope, right below the start, that nothing can break.
  p.record.setText(fn::xnetbottom, 1, "30");
  // Both ends have x = 30, so the net stands upright from y = 60 to y = 90.
  p.record.setText(fn::ynetbottom, 1, "60");
  p.record.setText(fn::xnettopco, 1, "30");
  p.record.setText(fn::ynettopco, 1, "90");
  // The capacity is in kJ, so this is 1e15 J, which still fits a single-precision number.
  p.record.setText(fn::capacity, 1, "1e12");
  p.record.setChecked(fn::netcheck, 1, true);
  test::confirmAll(p);
  p.record.setText(field::frmstartposition::Text7, "5");  // thrown towards the net
  ASSERT_EQ(dropRock(p).status, RunOutcome::Status::Completed);
  expectRocksEnded(p, "huge capacity");
  for (int k = 1; k <= p.results.rocks(); ++k) {
    // The step count is also the index of the last stored step, so this reads where the rock
    // ended. The limit leaves 0.5 m beyond the net's line at x = 30.
    const int n = p.results.nsteps(k);
    EXPECT_LE(p.results.xhist(n, k), 30.5f) << "rock " << k << " went through the net";
  }
}

// Profiles a careless or hurried engineer can enter.
TEST(ExtremeInputs, AdversarialSlopesAndRocks) {
  struct Profile {
    const char* name;
    std::vector<std::pair<const char*, const char*>> points;
    const char* startX;
    const char* startY;
    int rocktype;
    // The texts typed into dimension fields 1 and 2 of the rock shape.
    const char* a;
    const char* b;
  };
  // Some of these are exact edge cases. "start inside the slope": at x = 30 the surface lies at 60
  // - 50 * 20 / 90, about 48.9, so y = 40 is some 9 m below it. "rock touching at the start": a
  // disc of radius 0.5 at y = 60.5 just meets the ground at 60. Change such numbers only together.
  const Profile profiles[] = {
      {"repeated points", {{"10", "50"}, {"10", "50"}, {"40", "20"}, {"40", "20"}, {"80", "15"}}, "20", "60", 1, "0.5", ""},
      {"vertical cliff", {{"10", "60"}, {"10", "30"}, {"10", "10"}, {"50", "10"}}, "12", "70", 7, "", "1"},
      {"overhang", {{"10", "60"}, {"40", "40"}, {"20", "30"}, {"60", "10"}}, "15", "70", 7, "", "1"},
      {"rock larger than the slope", {{"10", "20"}, {"14", "18"}, {"18", "17"}}, "14", "40", 7, "", "20"},
      {"start inside the slope", {{"10", "60"}, {"100", "10"}}, "30", "40", 1, "0.5", ""},
      {"rock touching at the start", {{"10", "60"}, {"100", "60"}}, "50", "60.5", 1, "0.5", ""},
      {"zigzag", {{"10", "60"}, {"11", "10"}, {"12", "60"}, {"13", "10"}, {"14", "60"}, {"15", "10"}}, "12.5", "70", 13, "", "0.3"},
  };
  for (const Profile& pr : profiles) {
    test::RecordingHost host;
    OpenProject p(&host);
    namespace fc = field::frmcoordinates;
    // Rows left from a longer slope would otherwise follow the new points, as some profiles here
    // have only two.
    clearSlopeX(p);
    clearSlopeY(p);
    int i = 1;
    for (auto [x, y] : pr.points) {
      p.record.setText(fc::Text1, i, x);
      // Only this second call advances i, so x and y of a point land in the same row.
      p.record.setText(fc::Text2, i++, y);
    }
    // A refused OK ends the whole test, not just this profile, since a run on an unconfirmed slope
    // would say nothing about the slope.
    ASSERT_TRUE(okSlope(p).done) << pr.name;
    p.record.setText(fs::Text5, pr.startX);
    p.record.setText(fs::Text6, pr.startY);
    p.record.setText(fa::Text12, "3000");
    ASSERT_TRUE(okRestitution(p).done);
    ASSERT_TRUE(okRollingFriction(p).done);
    clickRockOption(p, pr.rocktype);
    p.record.setText(field::frmrocktypes::text, 1, pr.a);
    p.record.setText(field::frmrocktypes::text, 2, pr.b);
    ASSERT_TRUE(okRockTypes(p).done) << pr.name;
    // Skip the boundary check on purpose: a start outside the slope's extent
    // is what these cases are about.
    for (int g : {5, 6, 4}) p.datastatus(g) = kConfirmed;
    const RunOutcome out = dropRock(p);
    EXPECT_EQ(out.status, RunOutcome::Status::Completed) << pr.name << " (" << out.reason << ")";
    // This test never sets the number of rocks, so five is the count a new project starts with.
    EXPECT_EQ(p.results.rocks(), 5) << pr.name;
    expectRocksEnded(p, pr.name);
  }
}

}  // namespace
}  // namespace cragwend
