// SPDX-License-Identifier: GPL-3.0-or-later
// Design values at the analysis points, envelopes along the slope, end modes
// and their advice, on small hand-made runs whose answers can be worked out.
#include <gtest/gtest.h>

#include <cmath>

#include "model/run_state.h"
#include "results/design_values.h"
#include "results/end_modes.h"
#include "results/envelopes.h"
#include "results/results_fixture.h"
#include "run/run_driver.h"

namespace cragwend {
namespace {

using test::Step;
using test::Track;

// A step of a rock at (x, y) with kinetic energy ke and absolute velocity
// vabs: falling at vy = -vabs and spinning at w, ke = vabs^2 + w^2 for the
// fixture's rock, so ke - vabs^2 must be the square of a float.
Step at(float x, float y, float ke = 0, float vabs = 0) {
  const float w = std::sqrt(ke - vabs * vabs);
  if (w * w + vabs * vabs != ke) ADD_FAILURE() << "ke " << ke << " does not follow from vabs " << vabs;
  return Step{x, y, 0, -vabs, w};
}

TEST(DesignValues, BounceHeightAndStatisticsOfThePassages) {
  // The slope falls from (0, 20) to (20, 10): at x = 8 it is at 16. Rock 1
  // passes x = 8 at y = 19 (3 m above), rock 2 at y = 21 (5 m above); each
  // passage takes the step that starts the passing pair, the one at x = 8.
  OpenProject p;
  test::setSlope(p, {{0, 20}, {20, 10}, {40, 10}});
  test::storeTracks(p, {{at(6, 25), at(7, 22), at(8, 19, 16), at(9, 18)},  //
                        {at(6, 25), at(7, 23), at(8, 21, 36), at(9, 19)}});
  const auto v = computeDesignValues(p.results, 2, p.run.slope, {8, 60});
  ASSERT_EQ(v.size(), 2u);
  EXPECT_EQ(v[0].passages, 2);
  const SampleStats& h = v[0].of(DesignQuantity::BounceHeight);
  EXPECT_EQ(h.count, 2);
  EXPECT_NEAR(h.min, 3, 1e-5);
  EXPECT_NEAR(h.max, 5, 1e-5);
  EXPECT_NEAR(h.p50, 4, 1e-5);
  EXPECT_NEAR(h.p95, 3 + 0.95 * 2, 1e-5);  // h = (n - 1) p = 0.95 between the two
  ASSERT_EQ(v[0].bounce.size(), 2u);
  EXPECT_NEAR(v[0].bounce[0], 3, 1e-5);  // in passage order: rock 1 first
  const SampleStats& ke = v[0].of(DesignQuantity::Energy);
  EXPECT_DOUBLE_EQ(ke.mean, 26);
  EXPECT_NEAR(ke.stddev, std::sqrt(200.0), 1e-9);  // (16 - 26)^2 + (36 - 26)^2 over n - 1 = 1
  EXPECT_EQ(v[0].of(DesignQuantity::Horizontal).count, 2);

  // A point beyond the slope's end is never passed.
  EXPECT_EQ(v[1].passages, 0);
  EXPECT_EQ(v[1].of(DesignQuantity::BounceHeight).count, 0);
}

TEST(DesignValues, PassagesBeyondTheProfileHaveNoBounceHeight) {
  // The slope ends at x = 20; a rock passes x = 25 out in the air.
  OpenProject p;
  test::setSlope(p, {{0, 20}, {20, 10}});
  test::storeTracks(p, {{at(23, 15), at(24, 14), at(25, 13, 5, 1), at(26, 12)}});
  const auto v = computeDesignValues(p.results, 1, p.run.slope, {25});
  EXPECT_EQ(v[0].passages, 1);
  EXPECT_EQ(v[0].of(DesignQuantity::Energy).count, 1);
  EXPECT_EQ(v[0].of(DesignQuantity::BounceHeight).count, 0);
  // Velocities by their magnitude: vy -1 gives 1.
  EXPECT_EQ(designCsv(v),
            "point,x_m,quantity,unit,rocks,rocks_pct,crossings,mean,std,p50,p90,p95,p98,max\n"
            "1,25,vx,m/s,1,100,1,0,0,0,0,0,0,0\n"
            "1,25,vy,m/s,1,100,1,1,0,1,1,1,1,1\n"
            "1,25,w,rad/s,1,100,1,2,0,2,2,2,2,2\n"
            "1,25,vabs,m/s,1,100,1,1,0,1,1,1,1,1\n"
            "1,25,ke,kJ,1,100,1,5,0,5,5,5,5,5\n"
            "1,25,bounce,m,0,0,1,,,,,,,\n");
}

TEST(DesignValues, EachRockCountsOnceWithItsLargestValueThere) {
  // A closing wall at x = 12 sends rock 1 back over the point at x = 10:
  // it passes three times (out, back, out again) with energies 4, 9 and 1,
  // and counts once with 9. Rock 2 passes once with 4; rock 3 stops short
  // of the point and does not count, but is among the rocks dropped.
  OpenProject p;
  test::setSlope(p, {{0, 20}, {12, 0}, {12, 30}});
  test::storeTracks(p, {{at(8, 15), at(9.5f, 12, 4), at(11, 9), at(11.5f, 8, 9), at(9.5f, 7), at(9, 6),
                         at(9.8f, 5, 1), at(10.5f, 3), at(11, 2)},
                        {at(8, 15), at(9, 12), at(9.9f, 10, 4), at(10.6f, 9)},
                        {at(2, 20), at(3, 18), at(4, 16)}});
  const auto v = computeDesignValues(p.results, 3, p.run.slope, {10});
  ASSERT_EQ(v.size(), 1u);
  EXPECT_EQ(v[0].passages, 4);  // the crossings, as the summary counts them
  EXPECT_EQ(v[0].rocks, 2);
  EXPECT_EQ(v[0].dropped, 3);
  const SampleStats& ke = v[0].of(DesignQuantity::Energy);
  EXPECT_EQ(ke.count, 2);
  EXPECT_DOUBLE_EQ(ke.max, 9);
  EXPECT_DOUBLE_EQ(ke.min, 4);
  EXPECT_DOUBLE_EQ(ke.mean, 6.5);
  // Rock 1's highest passage over the slope is its first, at y = 12 with
  // the slope at y = 20 - 20 * 9.5 / 12 = 4.1667 beneath it.
  ASSERT_EQ(v[0].bounce.size(), 2u);
  EXPECT_NEAR(v[0].bounce[0], 12 - (20 - 20 * 9.5 / 12), 1e-5);
  const auto cells = designCells(v[0], DesignQuantity::Energy);
  ASSERT_EQ(cells.size(), designColumns().size());
  EXPECT_EQ(cells[0], "2");            // rocks
  EXPECT_EQ(cells[1], "66.66666");     // % of the three dropped, in single precision
  EXPECT_EQ(cells[2], "4");            // crossings
  EXPECT_EQ(cells.back(), "9");        // largest
}

// The slope runs level at y = 0 from x = 0.5 to 3.2: bins [0, 1), [1, 2),
// [2, 3) and [3, 4], the last also taking the slope's end at 3.2.
TEST(Envelopes, EachRockGivesItsLargestValuePerBin) {
  OpenProject p;
  test::setSlope(p, {{0.5f, 0}, {3.2f, 0}});
  test::storeTracks(p, {
                           // rock 1: bin 1 peaks at 25; x = 1 opens bin 2 (4); bin 3 has 16
                           {at(0.5f, 1, 1, 1), at(0.8f, 2, 25, 3), at(1, 1.5f, 4, 2), at(2.9f, 0.5f, 16, 4)},
                           // rock 2: bin 2 peaks at 100; the slope's end in bin 4; x = 5 is in no bin
                           {at(1.5f, 3, 100, 6), at(1.7f, 4, 1, 1), at(3.2f, 0.25f, 34, 5), at(5, 1, 9801, 99)},
                       });
  const EnvelopeTable t = computeEnvelopes(p.results, 2, p.run.slope);
  ASSERT_EQ(t.bins.size(), 4u);
  struct Expected {
    double from;
    int rocks;
    double keMax, keP95, heightMax;
  };
  const Expected expected[] = {
      {0, 1, 25, 25, 2},
      {1, 2, 100, 4 + 0.95 * 96, 4},  // rock 1 gives 4, rock 2 gives 100
      {2, 1, 16, 16, 0.5},
      {3, 1, 34, 34, 0.25},
  };
  for (size_t b = 0; b < 4; ++b) {
    SCOPED_TRACE(b);
    const EnvelopeBin& bin = t.bins[b];
    EXPECT_DOUBLE_EQ(bin.from, expected[b].from);
    EXPECT_DOUBLE_EQ(bin.to, expected[b].from + 1);
    EXPECT_EQ(bin.of(EnvelopeQuantity::Energy).rocks, expected[b].rocks);
    EXPECT_NEAR(bin.of(EnvelopeQuantity::Energy).max, expected[b].keMax, 1e-9);
    EXPECT_NEAR(bin.of(EnvelopeQuantity::Energy).p95, expected[b].keP95, 1e-9);
    EXPECT_NEAR(bin.of(EnvelopeQuantity::BounceHeight).max, expected[b].heightMax, 1e-6);
  }
  // The velocity is enveloped on its own: in bin 2 rock 2 peaks at 6 on the step of its largest energy.
  EXPECT_DOUBLE_EQ(t.bins[1].of(EnvelopeQuantity::Absolute).max, 6);
  EXPECT_DOUBLE_EQ(t.peak(EnvelopeQuantity::Energy), 100);
  const std::string csv = envelopesCsv(t);
  EXPECT_EQ(csv.substr(0, csv.find("\n1,2,") + 1),
            "from_m,to_m,ke_rocks,ke_max_kj,ke_p95_kj,vabs_rocks,vabs_max_m_s,vabs_p95_m_s,bounce_rocks,bounce_max_m,bounce_p95_m\n"
            "0,1,1,25,25,1,3,3,1,2,2\n");
}

TEST(Envelopes, RocksOfAStoppedRunAndEmptyBins) {
  // Rock 2 was never dropped (a run stopped after rock 1): it stored nothing.
  OpenProject p;
  test::setSlope(p, {{0, 0}, {3, 0}});
  test::storeTracks(p, {{at(0.5f, 1, 4)}, {}}, {4, 0});
  const EnvelopeTable t = computeEnvelopes(p.results, 2, p.run.slope);
  ASSERT_EQ(t.bins.size(), 3u);
  EXPECT_EQ(t.bins[0].of(EnvelopeQuantity::Energy).rocks, 1);
  EXPECT_EQ(t.bins[1].of(EnvelopeQuantity::Energy).rocks, 0);
  EXPECT_NE(envelopesCsv(t).find("\n1,2,0,,,0,,,0,,\n"), std::string::npos);  // a bin without rocks

  OpenProject none;  // no slope: no bins
  EXPECT_TRUE(computeEnvelopes(none.results, 0, none.run.slope).empty());
}

TEST(EndModes, CountsAndAdvice) {
  // Rocks: 1 at rest, 2 caught by net 2, 3 abandoned, 4 caught by net 1
  // after breaking through net 2, 5 never dropped.
  OpenProject p;
  test::storeTracks(p, {{at(0, 0)}, {at(0, 0)}, {at(0, 0)}, {at(0, 0)}, {}}, {4, 4, 5, 4, 0});
  using O = NetEvent::Outcome;
  const std::vector<NetEvent> events{{2, 2, O::Caught, 1, 5}, {4, 2, O::BrokeThrough, 1, 50}, {4, 1, O::Caught, 2, 9}};
  const EndModeCounts c = countEndModes(p.results, 5, 2, events);
  EXPECT_EQ(c.rocks, 4);
  EXPECT_EQ(c.stopped, 1);
  EXPECT_EQ(c.abandoned, 1);
  EXPECT_EQ(c.caught, (std::vector<int>{1, 1}));
  EXPECT_EQ(c.of(RockEnd::Caught), 2);
  EXPECT_EQ(c.of(RockEnd::TimeOut), 1);
  EXPECT_EQ(endModeText(c), "1 stopped on the slope, 1 caught by net 1, 1 caught by net 2, 1 abandoned: time out");
}

TEST(EndModes, EachEndKindAndTheAdviceThatFitsIt) {
  // Ten rocks of which `count` ended so, the rest at rest; the advice names
  // what to change and never the step limit for a cause it cannot mend.
  struct Case {
    RockEnd end;
    int count;
    const char* text;    // in the end-mode line
    const char* advice;  // a part of the advice; empty: none
    bool maxArray;       // the advice names "Max Array Size" as the remedy
  };
  const Case cases[] = {
      {RockEnd::TimeOut, 1, "1 abandoned: time out", "", false},  // one in ten: no advice
      {RockEnd::TimeOut, 2, "2 abandoned: time out", "raise \"Max Array Size\"", true},
      {RockEnd::StepIndex, 1, "1 abandoned: the step index ran out", "\"Time Increment\"", false},
      {RockEnd::NumericalFault, 1, "1 abandoned: a numerical fault", "check the start position", false},
      {RockEnd::LeftProfile, 1, "1 left the profile", "extend the slope", false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(rockEndKey(k.end));
    EndModeCounts e;
    e.rocks = 10;
    e.abandoned = k.count;
    e.stopped = 10 - k.count;
    e.ends[static_cast<size_t>(RockEnd::Stopped)] = e.stopped;
    e.ends[static_cast<size_t>(k.end)] = k.count;
    EXPECT_NE(endModeText(e).find(k.text), std::string::npos) << endModeText(e);
    const std::string advice = abandonAdvice(e);
    if (*k.advice == 0) EXPECT_EQ(advice, "");
    else EXPECT_NE(advice.find(k.advice), std::string::npos) << advice;
    EXPECT_EQ(advice.find("raise \"Max Array Size\"") != std::string::npos, k.maxArray) << advice;
  }

  // A rock abandoned beyond the slope's ends left the profile, whatever the
  // engine gave as its reason; one stopped on it did not.
  OpenProject p;
  test::setSlope(p, {{0, 20}, {20, 10}});
  test::storeTracks(p, {{at(5, 18), at(30, -40)}, {at(5, 18), at(10, 15)}, {at(5, 18), at(10, 15)}}, {5, 5, 4});
  p.results.endreason(2) = kNumericalFault;
  const EndModeCounts c = countEndModes(p.results, 3, 0, {}, &p.run.slope);
  EXPECT_EQ(c.of(RockEnd::LeftProfile), 1);
  EXPECT_EQ(c.of(RockEnd::NumericalFault), 1);
  EXPECT_EQ(c.of(RockEnd::Stopped), 1);
  EXPECT_EQ(c.abandoned, 2);
}

TEST(EndModes, StatusLineAfterEveryKindOfRun) {
  EndModeCounts c;
  c.rocks = 4;
  c.stopped = 2;
  c.abandoned = 2;
  c.ends[static_cast<size_t>(RockEnd::Stopped)] = 2;
  c.ends[static_cast<size_t>(RockEnd::TimeOut)] = 2;
  using S = RunOutcome::Status;
  RunOutcome done{S::Completed, 4, ""}, stopped{S::Stopped, 4, ""}, refused{S::Abandoned, 0, "NIT is below 1"},
      broken{S::Abandoned, 3, "the step index of a rock passed 32767"}, missing{S::MissingData, 0, ""};
  EXPECT_EQ(runStatusText(done, c, 4),
            "4 rocks dropped: 2 stopped on the slope, 2 abandoned: time out. 2 of 4 rocks ran out of steps (more "
            "than one in ten): raise \"Max Array Size\" in Options > Advanced so that they can come to rest.");
  EXPECT_EQ(runStatusText(stopped, c, 10).rfind("Stopped after 4 of 10 rocks: 2 stopped on the slope", 0), 0u);
  EXPECT_EQ(runStatusText(refused, c, 0), "The run did not start: NIT is below 1.");
  EXPECT_EQ(runStatusText(broken, c, 5).rfind("The run was abandoned after 3 rocks:", 0), 0u);
  EXPECT_EQ(runStatusText(missing, c, 5), "");
}

}  // namespace
}  // namespace cragwend
