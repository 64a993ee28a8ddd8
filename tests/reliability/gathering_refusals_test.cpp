// SPDX-License-Identifier: GPL-3.0-or-later
// Values the editors let through but the run cannot use: gathering refuses
// them, naming the field, the run does not start, and the last run's results
// stay as they were; no result ever holds an infinity or a NaN.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "run/gather_inputs.h"
#include "run/run_driver.h"
#include "support/project_fixture.h"
#include "support/recording_host.h"

namespace cragwend {
namespace {

namespace fs = field::frmstartposition;
namespace fn = field::frmnets;

// Checks the line between values a run refuses and values it can use. The first test completes a
// run, spoils one confirmed field or two, runs again and compares the refusal's message, field and
// index while the first run's results must survive. The second puts an infinite mass straight into
// the rock and also tries an oversized disc at its OK. The last takes values below the limits and
// reads back the stored steps of the rocks.
struct Edit {
  FieldId field;
  int index;
  const char* text;
};

// The message is compared as a whole, so rewording a refusal or renaming a field's label means
// changing it here too.
struct Case {
  const char* what;
  std::vector<Edit> edits;
  FieldId field;  // the field the refusal names
  int index;
  const char* message;
};

TEST(GatheringRefusals, AValueWithoutAFiniteSingleFormStopsTheRunBeforeItStarts) {
  // A single-precision number ends near 3.4e38 and a double near 1.8e308. Some cases exceed that
  // directly, as 1e39 does; others only once the value is used. A velocity of 1e20 fits, but its
  // square, 1e40, does not. The x values 3e38 and -3e38 fit, but lie 6e38 apart. A capacity of
  // 1e306 kJ is 1e309 J, too much even for a double.
  const Case cases[] = {
      {"start velocity 1e20", {{fs::Text7, 1, "1e20"}}, fs::Text7, 1,
       "Starting position and velocities, \"Horizontal Velocity m/s\": \"1e20\" gives the rock a kinetic energy too "
       "large to be used"},
      {"vertical velocity 1e20", {{fs::Text8, 1, "-1e20"}}, fs::Text8, 1,
       "Starting position and velocities, \"Vertical Velocities m/s\": \"-1e20\" gives the rock a kinetic energy "
       "too large to be used"},
      {"spin 1e20", {{fs::Text10, 1, "1e20"}}, fs::Text10, 1,
       "Starting position and velocities, \"Angular Velocity rad/s\": \"1e20\" gives the rock a kinetic energy too "
       "large to be used"},
      {"analysis point 1e39", {{field::frmanalysispoints::Text1, 1, "1e39"}}, field::frmanalysispoints::Text1, 1,
       "Analysis Points, analysis point 1, \"x Co-ordinate (m)\": \"1e39\" is too large to be used: it does not fit "
       "a single-precision number"},
      {"net top -1e300", {{fn::netcheck, 2, "1"}, {fn::ynettopco, 2, "-1e300"}}, fn::ynettopco, 2,
       "Cragwend Nets, net 2, \"Top of Net y (m)\": \"-1e300\" is too large to be used: it does not fit a "
       "single-precision number"},
      {"capacity beyond a double in J", {{fn::netcheck, 1, "1"}, {fn::capacity, 1, "1e306"}}, fn::capacity, 1,
       "Cragwend Nets, net 1, \"Total Net Capacity (KJ)\": \"1e306\" kJ is too large to be used"},
      {"deviation of et", {{field::frmcoefficients::Text5, 4, "4e38"}}, field::frmcoefficients::Text5, 4,
       "Restitution Co-efficients, region 4, \"Dev.+/- of et\": \"4e38\" is too large to be used: it does not fit "
       "a single-precision number"},
      {"segment too long", {{field::frmcoordinates::Text1, 5, "3e38"}, {field::frmcoordinates::Text1, 6, "-3e38"}},
       field::frmcoordinates::Text1, 6,
       "Slope Co-ordinates, row 6, \"X Co-ordinate (m)\": \"-3e38\" makes the segment before it too long to be "
       "used"},
      {"time increment", {{field::frmadvanced::Text9, 1, "1e39"}}, field::frmadvanced::Text9, 1,
       "Advanced Options, \"Time Increment\": \"1e39\" is too large to be used: it does not fit a single-precision "
       "number"},
  };
  for (const Case& c : cases) {
    test::RecordingHost host;
    OpenProject p(&host);
    test::confirmAll(p);
    // Gives the project one analysis point with a usable x, which the analysis point case then
    // overwrites with 1e39.
    setAnalysisCount(p, 1);
    p.record.setText(field::frmanalysispoints::Text1, 1, "100");
    p.record.setText(field::Form1::Text24, "2");
    // The refused run needs earlier results to leave alone, so without a completed first run the
    // rest of the case would prove nothing.
    ASSERT_EQ(dropRock(p).status, RunOutcome::Status::Completed) << c.what;
    // The last x of rock 2, the final rock of this run, stands for the results that must stay.
    const float lastX = p.results.xhist(p.results.nsteps(2), 2);
    // Drops what the first run said, so that the count of one below belongs to the refused run.
    host.messages.clear();

    for (const Edit& e : c.edits) p.record.setText(e.field, e.index, e.text);
    const RunOutcome out = dropRock(p);
    EXPECT_EQ(out.status, RunOutcome::Status::Abandoned) << c.what;
    EXPECT_EQ(out.rocksDone, 0) << c.what;
    // An assertion and not an expectation, because the next line reads the first message.
    ASSERT_EQ(host.messages.size(), 1u) << c.what;
    EXPECT_EQ(host.messages[0].text, c.message) << c.what;
    // Asks the checks again directly, since their verdict carries the field and index.
    // checkRunSettings is called only when gathering accepts the project, so v holds the first
    // refusal from either.
    Verdict v = gatherInputs(p);
    if (v.done) v = checkRunSettings(p);
    EXPECT_FALSE(v.done) << c.what;
    EXPECT_EQ(v.field, c.field.id) << c.what;
    EXPECT_EQ(v.fieldIndex, c.index) << c.what;
    // Exact equality is right for a float here: an untouched value keeps its bits, and nothing is
    // computed anew.
    EXPECT_EQ(p.results.xhist(p.results.nsteps(2), 2), lastX) << c.what << ": the last run's results stay";
    EXPECT_FALSE(host.busyCalls.back()) << c.what;
  }
}

// A rock body read from a file (or made by an older program) whose mass is
// not finite is refused as well; a disc of radius 1e20 is refused at its OK.
TEST(GatheringRefusals, ARockWithoutFiniteMassPropertiesIsRefused) {
  // The infinite mass is set after confirmAll and past the editor, so only gathering can catch it.
  // The refusal still names a field the user can change, dimension "a".
  test::RecordingHost host;
  OpenProject p(&host);
  test::confirmAll(p);
  p.run.rock.rockmass = std::numeric_limits<float>::infinity();
  const Verdict v = gatherInputs(p);
  EXPECT_FALSE(v.done);
  EXPECT_EQ(v.message.text,
            "Rock Shape, dimension \"a\": the rock's area, mass or moment of inertia is too large to be used");

  OpenProject big;
  clickRockOption(big, 1);
  // The radius itself fits a single-precision number, but its square, 1e40, does not, so neither
  // can the disc's area.
  big.record.setText(field::frmrocktypes::text, 1, "1e20");
  const Verdict ok = okRockTypes(big);
  EXPECT_FALSE(ok.done);
  EXPECT_EQ(ok.field, field::frmrocktypes::text.id);
  // A refused OK must not leave the rock shape marked as confirmed.
  EXPECT_NE(big.datastatus(3), kConfirmed);
}

// Values just inside the limits run, and every stored number is finite.
TEST(GatheringRefusals, LargeButUsableValuesRunWithFiniteResults) {
  // Here the derived values fit as well: 1e15 squared is 1e30, which leaves room for the mass,
  // 3e38 is below 3.4e38, and 1e300 kJ is 1e303 J, within a double.
  const std::vector<Edit> cases[] = {
      {{fs::Text7, 1, "1e15"}},
      {{fs::Text10, 1, "1e12"}},
      {{field::frmanalysispoints::Text1, 1, "3e38"}},
      {{fn::netcheck, 1, "1"}, {fn::capacity, 1, "1e300"}},
  };
  for (const auto& edits : cases) {
    OpenProject p;
    test::confirmAll(p);
    setAnalysisCount(p, 1);
    p.record.setText(field::Form1::Text24, "2");
    for (const Edit& e : edits) p.record.setText(e.field, e.index, e.text);
    const RunOutcome out = dropRock(p);
    EXPECT_EQ(out.status, RunOutcome::Status::Completed) << edits[0].text << " " << out.reason;
    // Steps run from 0, the start, up to and including nsteps. The assertion stops the test at the
    // first value that is not finite, instead of reporting each later step as well.
    for (int k = 1; k <= p.results.rocks(); ++k)
      for (int s = 0; s <= p.results.nsteps(k); ++s)
        for (float v : {p.results.xhist(s, k), p.results.yhist(s, k), p.results.vabshist(s, k), p.results.kehist(s, k)})
          ASSERT_TRUE(std::isfinite(v)) << edits[0].text << " rock " << k << " step " << s;
  }
}

}  // namespace
}  // namespace cragwend
