// SPDX-License-Identifier: GPL-3.0-or-later
// The comparison of a time-step check on design records made by hand, where
// both sides are known: the rows and their values, the difference and the
// 2 % limit on the 95th percentiles, the warning that names what moved,
// timestep_check.csv, and the note when doubling the step limit did not fit.
#include "results/timestep_check.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

namespace cragwend {
namespace {

// Scales the upper percentiles and the maximum from p95 by fixed factors, so p95 = 100 gives p90
// 90, p98 101 and max 110, and they all move by the same percentage as p95. The count is stored
// independently: with a count of 0 the other fields still hold numbers.
SampleStats stats(int count, double p95, double mean = 1) {
  SampleStats s;
  s.count = count;
  s.mean = mean;
  s.stddev = 0.5;
  s.p50 = mean;
  s.p90 = p95 * 0.9;
  s.p95 = p95;
  s.p98 = p95 * 1.01;
  s.max = p95 * 1.1;
  return s;
}

// One analysis point at x = 95 m and one net, energies (kJ) and heights (m)
// as given; every other quantity has a 95th percentile of 10.
DesignRecord record(double energyP95, double bounceP95, int bounceRocks, double netEnergyP95, int caught) {
  DesignRecord d;
  d.available = true;
  // The 20 rocks are split between two ends, so the ends add up to the rocks dropped: 4 caught
  // leaves 16 stopped.
  d.endModes.rocks = 20;
  d.endModes.stopped = 20 - caught;
  d.endModes.ends[static_cast<size_t>(RockEnd::Stopped)] = 20 - caught;
  d.endModes.ends[static_cast<size_t>(RockEnd::Caught)] = caught;
  PointDesignValues v;
  v.point = 1;
  v.x = 95;
  // The three counts differ on purpose, so a row that took the wrong one would show: 16 of 20
  // rocks arrive, and 18 passages mean that some rock passed more than once.
  v.dropped = 20;
  v.rocks = 16;
  v.passages = 18;
  // Every quantity gets the same sample first; energy and bounce height are then overwritten, so
  // this loop has to come before them.
  for (DesignQuantity q : kAllDesignQuantities) v.stats[static_cast<size_t>(q)] = stats(16, 10);
  v.stats[static_cast<size_t>(DesignQuantity::Energy)] = stats(16, energyP95);
  // The bounce height has a rock count of its own, so a test can leave it without samples (0)
  // while the point's other quantities keep 16.
  v.stats[static_cast<size_t>(DesignQuantity::BounceHeight)] = stats(bounceRocks, bounceP95);
  d.points.push_back(v);
  NetStatistics n;
  n.net = 1;
  n.xbase = 120;
  n.dropped = 20;
  n.reached = caught;
  n.caught = n.caughtUpslope = caught;
  n.height = stats(caught, 2.5);
  n.energy = stats(caught, netEnergyP95);
  d.nets.push_back(n);
  return d;
}

// Takes the run at dt first and the run at dt / 2 second. The steps count as capped when the check
// has fewer than twice the run's: 10000 against 5000 is not capped, 32765 against 20000 is, being
// below 40000.
TimestepCheck checkOf(const DesignRecord& a, const DesignRecord& b, std::int32_t maxarray = 5000,
                      std::int32_t checkMaxarray = 10000) {
  TimestepCheck c;
  c.available = true;
  c.dt = 0.01f;
  c.halfDt = 0.005f;
  c.maxarray = maxarray;
  c.checkMaxarray = checkMaxarray;
  c.stepsCapped = checkMaxarray < 2 * maxarray;
  c.rocks = 20;
  c.values = compareRuns({a, c.dt, maxarray}, {b, c.halfDt, checkMaxarray});
  return c;
}

// The item number is not part of the search, which is enough while a record holds one point and
// one net. The reference points into c.values, so c must outlive it.
const TimestepValue& row(const TimestepCheck& c, TimestepTable t, const std::string& quantity,
                         const std::string& statistic) {
  const auto it = std::find_if(c.values.begin(), c.values.end(), [&](const TimestepValue& v) {
    return v.table == t && v.quantity == quantity && v.statistic == statistic;
  });
  if (it == c.values.end()) ADD_FAILURE() << quantity << " " << statistic << " is not a row";
  return *it;
}

TEST(TimestepCheck, EveryValueOfBothTablesStandsBesideItsTwinInTableOrder) {
  const TimestepCheck c = checkOf(record(100, 3, 16, 200, 4), record(103, 3, 16, 200, 5));
  // The run (2 settings, the rocks dropped and 6 ends), one point (6
  // quantities of 10 columns) and one net (7 counts, 6 heights, 6 energies).
  ASSERT_EQ(c.values.size(), 9u + 60u + 19u);
  EXPECT_EQ(c.values.front().quantity, "dt");
  // The run's 2 settings, rocks dropped and 6 ends fill indices 0 to 8, so the first point row is
  // at 9.
  EXPECT_EQ(c.values[9].table, TimestepTable::Point);
  EXPECT_EQ(c.values[9].statistic, "rocks");
  EXPECT_EQ(c.values.back().table, TimestepTable::Net);
  EXPECT_EQ(c.values.back().statistic, "max");

  // 0.005f widened to double is not the double 0.005, so the expected value goes through the same
  // conversion.
  EXPECT_EQ(*row(c, TimestepTable::Run, "dt", "value").atHalfDt, static_cast<double>(0.005f));
  EXPECT_EQ(*row(c, TimestepTable::Run, "max_array_size", "value").atHalfDt, 10000);
  EXPECT_EQ(*row(c, TimestepTable::Run, "rocks", "caught").atDt, 4);
  EXPECT_EQ(*row(c, TimestepTable::Run, "rocks", "caught").atHalfDt, 5);
  const TimestepValue& ke = row(c, TimestepTable::Point, "ke", "p95");
  EXPECT_EQ(ke.item, 1);
  EXPECT_EQ(ke.x, 95);
  EXPECT_EQ(ke.unit, "kJ");
  EXPECT_EQ(*ke.atDt, 100);
  EXPECT_EQ(*ke.atHalfDt, 103);
  EXPECT_EQ(*row(c, TimestepTable::Point, "ke", "rocks_pct").atDt, 80);  // 16 of the 20 dropped
  EXPECT_EQ(*row(c, TimestepTable::Point, "ke", "crossings").atDt, 18);
  // Compared without dereferencing: an empty optional would simply be unequal to 5.
  EXPECT_EQ(row(c, TimestepTable::Net, "rocks", "caught").atHalfDt, 5);
  EXPECT_EQ(row(c, TimestepTable::Net, "energy", "p95").unit, "kJ");
  // The values are the single-precision ones the tables write.
  EXPECT_EQ(*row(c, TimestepTable::Point, "ke", "p90").atDt, static_cast<double>(static_cast<float>(90.0)));
  EXPECT_EQ(*row(c, TimestepTable::Net, "height", "p98").atDt, static_cast<double>(static_cast<float>(2.525)));
}

TEST(TimestepCheck, TheDifferenceAndTheLimitOnTheNinetyFifthPercentile) {
  struct Case {
    const char* what;
    std::optional<double> atDt, atHalfDt;
    const char* statistic;
    std::optional<double> difference;
    bool over;
  };
  // The percentage is taken of the magnitude of the value at dt: -10 to -10.5 is -0.5 / 10 = -5 %.
  // From 0 to 1 there is no percentage, yet the row is over the limit, as is a value present on
  // one side only. The limit itself, 2 %, is not over.
  const Case cases[] = {
      {"3 % up", 100, 103, "p95", 3, true},
      {"exactly 2 % up", 100, 102, "p95", 2, false},
      {"2.1 % down", 100, 97.9, "p95", -2.1, true},
      {"a negative value moving away", -10, -10.5, "p95", -5, true},
      {"unchanged", 7, 7, "p95", 0, false},
      {"0 on both sides", 0, 0, "p95", 0, false},
      {"away from 0", 0, 1, "p95", std::nullopt, true},
      {"only at dt", 5, std::nullopt, "p95", std::nullopt, true},
      {"only at dt / 2", std::nullopt, 5, "p95", std::nullopt, true},
      {"on neither side", std::nullopt, std::nullopt, "p95", std::nullopt, false},
      {"another statistic moving far", 100, 150, "max", 50, false},
      {"the mean moving far", 100, 50, "mean", -50, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    TimestepValue v;
    v.table = TimestepTable::Point;
    v.item = 1;
    v.statistic = k.statistic;
    v.atDt = k.atDt;
    v.atHalfDt = k.atHalfDt;
    const std::optional<double> d = differencePct(v);
    // Must stop the test on a mismatch, because the expected difference is dereferenced below
    // whenever d has a value.
    ASSERT_EQ(d.has_value(), k.difference.has_value());
    if (d) {
      EXPECT_NEAR(*d, *k.difference, 1e-9);
    }
    EXPECT_EQ(overLimit(v), k.over);
  }
  TimestepValue run;  // the run's own rows are never a warning
  run.table = TimestepTable::Run;
  // In a point or net row a 95th percentile going from 1 to 2 would be over the limit, so here the
  // table alone decides.
  run.statistic = "p95";
  run.atDt = 1;
  run.atHalfDt = 2;
  EXPECT_FALSE(overLimit(run));
}

TEST(TimestepCheck, TheWarningNamesWhatMovedWithBothValues) {
  // The point's energy +3 %, its bounce height only at dt (no rock at dt / 2),
  // the net's energy -1.5 % (within the limit).
  const TimestepCheck c = checkOf(record(100, 3, 16, 200, 4), record(103, 3, 0, 197, 4));
  // The pointers lead into c.values and follow its order, so c has to stay alive while they are
  // used.
  const std::vector<const TimestepValue*> moved = movedPercentiles(c);
  ASSERT_EQ(moved.size(), 2u);
  EXPECT_EQ(moved[0]->quantity, "ke");
  EXPECT_EQ(moved[1]->quantity, "bounce");
  const std::string w = timestepWarning(c);
  EXPECT_EQ(w.rfind("2 95th percentiles moved by more than 2 % at half the time step: ", 0), 0u) << w;
  EXPECT_NE(w.find("analysis point 1 (x = 95 m), Kinetic energy (kJ), 95%: 100 at 0.01 s, 103 at 0.005 s (+3 %)"),
            std::string::npos)
      << w;
  EXPECT_NE(w.find("analysis point 1 (x = 95 m), Bounce height (m), 95%: 3 at 0.01 s, none at 0.005 s"),
            std::string::npos)
      << w;
  EXPECT_EQ(w.find("net 1"), std::string::npos) << w;
  EXPECT_NE(w.find("make \"Time Increment\" smaller"), std::string::npos);
  // Named up to a number, the rest counted.
  const std::string one = timestepWarning(c, 1);
  // The second argument limits how many rows are named, not how many are counted: of 2 moved, 1 is
  // named and 1 is left over.
  EXPECT_NE(one.find("; and 1 more. The design values"), std::string::npos) << one;
  EXPECT_EQ(one.find("Bounce height"), std::string::npos);
  // With none to name, the colon and the list go and the sentence ends after the count.
  EXPECT_EQ(timestepWarning(c, 0).rfind("2 95th percentiles moved by more than 2 % at half the time step. The", 0), 0u);
  EXPECT_EQ(timestepSummary(c).rfind("Time-step check: the same 20 rocks dropped again at 0.005 s with Max Array "
                                     "Size 10000. 2 95th percentiles moved",
                                     0),
            0u)
      << timestepSummary(c);

  // The moves are +1.5 %, about +1.7 % and -1.75 %, all within the limit. The caught rocks go from
  // 4 to 5, a 25 % change, but a count is not a 95th percentile and raises no warning.
  const TimestepCheck still = checkOf(record(100, 3, 16, 200, 4), record(101.5, 3.05, 16, 196.5, 5));
  EXPECT_EQ(timestepWarning(still), "");
  EXPECT_EQ(timestepVerdict(still), "Every 95th percentile moved by 2 % or less.");
}

TEST(TimestepCheck, NetsNamedAndTheCapOfTheStepsSaid) {
  // Only the net's energy differs between the records, 200 to 210. The durations in the line below
  // are steps times step length: 32765 * 0.005 = 163.825 s and 20000 * 0.01 = 200 s.
  const TimestepCheck c = checkOf(record(100, 3, 16, 200, 4), record(100, 3, 16, 210, 4), 20000, 32765);
  const std::string w = timestepWarning(c);
  EXPECT_NE(w.find("net 1, energy at impact (kJ), 95%: 200 at 0.01 s, 210 at 0.005 s (+5 %)"), std::string::npos) << w;
  const std::string line = timestepCheckLine(c);
  EXPECT_NE(line.find("Max Array Size 32765 (not twice 20000: the step index counts to 32767, so the check's rocks had "
                      "163.825 s instead of 200 s)"),
            std::string::npos)
      << line;
}

TEST(TimestepCheck, TheCsvHasEveryRowAndTheDifferenceReadsBackFromItsColumns) {
  const TimestepCheck c = checkOf(record(100, 3, 16, 200, 4), record(103, 3, 0, 197, 5));
  std::istringstream in(timestepCheckCsv(c));
  std::string line;
  std::getline(in, line);
  EXPECT_EQ(line, "table,item,x_m,quantity,unit,statistic,at_dt,at_half_dt,difference_pct,over_limit");
  std::vector<std::string> rows;
  while (std::getline(in, line)) rows.push_back(line);
  // The header has been read already, so what remains is one line per value.
  ASSERT_EQ(rows.size(), c.values.size());
  // Run rows leave item and x empty, and their flag stays 0 even at -50 %.
  EXPECT_EQ(rows[0], "run,,,dt,s,value,0.01,0.005,-50,0");
  EXPECT_EQ(rows[1], "run,,,max_array_size,steps,value,5000,10000,100,0");
  // Matches whole lines, so each check fixes all ten columns and the number format at once.
  const auto has = [&](const std::string& r) { return std::find(rows.begin(), rows.end(), r) != rows.end(); };
  EXPECT_TRUE(has("point,1,95,ke,kJ,p95,100,103,3,1"));
  // No bounce sample at dt / 2 shows in two ways: the count is a real 0, giving -100 % without a
  // flag, while the percentile below has an empty value and difference but is flagged.
  EXPECT_TRUE(has("point,1,95,bounce,rocks,rocks,16,0,-100,0"));
  EXPECT_TRUE(has("point,1,95,bounce,m,p95,3,,,1"));
  EXPECT_TRUE(has("point,1,95,vx,crossings,crossings,18,18,0,0"));
  EXPECT_TRUE(has("net,1,120,rocks,rocks,caught_upslope,4,5,25,0"));
  EXPECT_TRUE(has("net,1,120,energy,kJ,p95,200,197,-1.5,0"));
}

}  // namespace
}  // namespace cragwend
