// SPDX-License-Identifier: GPL-3.0-or-later
// Summarise analysis points: extremes and their texts, "No data", the
// passage test shared by counts and samples, and sample order.
#include <gtest/gtest.h>

#include "results/summary.h"
#include "results_fixture.h"

namespace cragwend {
namespace {

using test::Step;
using test::Track;

// A step at x whose values all carry v, so samples name their step: vx 3v,
// vy 4v, w v, so vabs 5v and ke 25v^2 + v^2 = 26v^2 (results_fixture.h).
Step at(float x, float v) { return Step{x, 30, 3 * v, 4 * v, v}; }

TEST(Summary, ExtremesPerQuantityAndNoDataForAnUnreachedPoint) {
  OpenProject p;
  // Both rocks cross x = 10 between steps 1 and 2; the values of step 1 count.
  // Rock 1 has vabs 5 and ke 5^2 + 1^2 = 26 there, rock 2 10 and 10^2 + 2^2 = 104.
  const Track rock1{{5, 30}, {9, 30, 3, -4, 1}, {11, 30, 99, 99, 99}};
  const Track rock2{{5, 30}, {9.5f, 30, -6, -8, -2}, {10.5f, 30}};
  test::storeTracks(p, {rock1, rock2});
  test::setAnalysisPoints(p, {10, 100});
  summariseAnalysisPoints(p);

  const auto& panel = p.summary.texts[1];
  EXPECT_EQ(panel[txtmaxxvelocity], "3");
  EXPECT_EQ(panel[txtminxvelocity], "-6");
  EXPECT_EQ(panel[txtmaxyvelocity], "-4");
  EXPECT_EQ(panel[txtminyvelocity], "-8");
  EXPECT_EQ(panel[txtmaxomega], "1");
  EXPECT_EQ(panel[txtminomega], "-2");
  EXPECT_EQ(panel[txtmaxabsvelocity], "10");
  EXPECT_EQ(panel[txtminabsvelocity], "5");
  EXPECT_EQ(panel[txtmaxke], "104");
  EXPECT_EQ(panel[txtminke], "26");
  EXPECT_EQ(p.summary.ncrossings(1), 2);

  EXPECT_EQ(p.summary.ncrossings(2), 0);
  for (int row = txtmaxxvelocity; row <= txtminke; ++row) EXPECT_EQ(p.summary.texts[2][row], "No data");
  EXPECT_EQ(p.summary.texts[3][txtmaxke], "");  // panels of points not in use are left alone
  EXPECT_TRUE(p.summary.available);
}

struct PassageCase {
  const char* what;
  std::vector<float> xs;          // stored x of steps 0, 1, 2, ...
  std::vector<float> samplesAt;   // the steps whose values are sampled, in order
};

TEST(Summary, PassageTestGivesTheSameCountsAndSamples) {
  const std::vector<PassageCase> cases{
      {"9.9 at step 4 and 10.2 at step 5", {9, 9.3f, 9.5f, 9.7f, 9.9f, 10.2f, 11}, {4}},
      {"a crossing from step 0 to 1 is not examined", {9, 11, 12}, {}},
      {"bouncing back over the point passes it twice", {8, 9, 11, 12, 11, 9, 8}, {1, 4}},
      {"leftward travel", {12, 11, 9}, {1}},
      {"falling straight down along the point", {5, 10, 10, 10, 10}, {}},
      {"landing exactly on the point and moving on", {5, 8, 10, 12}, {2}},
  };
  for (const PassageCase& c : cases) {
    SCOPED_TRACE(c.what);
    OpenProject p;
    Track t;
    for (size_t s = 0; s < c.xs.size(); ++s) t.push_back(at(c.xs[s], static_cast<float>(s)));
    test::storeTracks(p, {t});
    test::setAnalysisPoints(p, {10});
    summariseAnalysisPoints(p);
    ASSERT_EQ(p.summary.ncrossings(1), static_cast<int>(c.samplesAt.size()));
    for (size_t b = 0; b < c.samplesAt.size(); ++b) {
      const float s = c.samplesAt[b];
      EXPECT_FLOAT_EQ(p.summary.vycross(static_cast<int>(b) + 1, 1), 4 * s);
      EXPECT_FLOAT_EQ(p.summary.kecross(static_cast<int>(b) + 1, 1), 26 * s * s);
    }
  }
}

TEST(Summary, SamplesRunRockByRockAndShorterListsEndInZeros) {
  OpenProject p;
  test::storeTracks(p, {{at(0, 0), at(19, 1), at(21, 2), at(29, 3), at(31, 4)},   // passes 20 and 30
                        {at(0, 0), at(21, 5), at(19, 6)}});                      // passes 20 going back
  test::setAnalysisPoints(p, {20, 30});
  summariseAnalysisPoints(p);
  ASSERT_EQ(p.summary.ncrossings(1), 2);
  ASSERT_EQ(p.summary.ncrossings(2), 1);
  EXPECT_FLOAT_EQ(p.summary.vxcross(1, 1), 3 * 1);
  EXPECT_FLOAT_EQ(p.summary.vxcross(2, 1), 3 * 5);
  EXPECT_FLOAT_EQ(p.summary.vxcross(1, 2), 3 * 3);
  EXPECT_FLOAT_EQ(p.summary.vxcross(2, 2), 0);
}

TEST(Summary, NoAnalysisPointsChangesNothing) {
  OpenProject p;
  test::storeTracks(p, {{at(0, 0), at(9, 1), at(11, 2)}});
  p.summary.texts[1][txtmaxke] = "from an earlier run";
  p.record.nanalysis = 0;
  p.run.targets.xanalysis.redim(0, 0);
  summariseAnalysisPoints(p);
  EXPECT_EQ(p.summary.texts[1][txtmaxke], "from an earlier run");
  EXPECT_FALSE(p.summary.available);
}

// More passages than a 16-bit count holds: two rocks that swing across the
// point at every step.
TEST(Summary, CountsPassagesBeyond32767) {
  OpenProject p;
  Track t;
  for (int s = 0; s <= 20000; ++s) t.push_back(at(s % 2 ? 11.0f : 9.0f, static_cast<float>(s)));
  test::storeTracks(p, {t, t});
  test::setAnalysisPoints(p, {10});
  summariseAnalysisPoints(p);
  ASSERT_EQ(p.summary.ncrossings(1), 2 * 19999);  // pairs 1..19999 of each rock
  EXPECT_FLOAT_EQ(p.summary.vycross(2 * 19999, 1), 4 * 19999);
  EXPECT_EQ(p.summary.texts[1][txtmaxyvelocity], "79996");
}

}  // namespace
}  // namespace cragwend
