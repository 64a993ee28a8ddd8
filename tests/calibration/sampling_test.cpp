// SPDX-License-Identifier: GPL-3.0-or-later
// The calibration's samples: the two-sample distance and its critical
// value, the Latin hypercube, the box round the best, the plan of a
// budget and the rounding of values.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "calibration/ks_distance.h"
#include "calibration/sampling.h"

namespace cragwend {
namespace {

// D = max |F_a - F_b| over the values; equal values step together.
TEST(KsDistance, MatchesTheDistanceWorkedByHand) {
  EXPECT_EQ(ksDistance({1, 2, 3}, {1, 2, 3}), 0);
  EXPECT_EQ(ksDistance({1, 2}, {3, 4, 5}), 1);
  EXPECT_DOUBLE_EQ(ksDistance({1, 2, 3}, {2, 3, 4}), 1.0 / 3);  // at x = 1: 1/3 against 0
  EXPECT_DOUBLE_EQ(ksDistance({1, 1, 2}, {1, 2, 2}), 1.0 / 3);  // at x = 1: 2/3 against 1/3
  EXPECT_DOUBLE_EQ(ksDistance({1, 2, 3, 4}, {2.5}), 0.5);       // at x = 2: 1/2 against 0
  EXPECT_EQ(ksDistance({}, {1}), 1);
  // c(0.05) = sqrt(-ln(0.025) / 2) = 1.35810; n = m = 100: c sqrt(2 / 100).
  EXPECT_NEAR(ksCriticalValue(100, 100), 1.358102 * std::sqrt(0.02), 1e-6);
  EXPECT_NEAR(ksCriticalValue(40, 400), 1.358102 * std::sqrt(440.0 / 16000), 1e-6);
  EXPECT_EQ(ksCriticalValue(0, 10), 1);
  EXPECT_DOUBLE_EQ(empiricalCdf({1, 2, 2, 3}, 2), 0.75);
}

TEST(Sampling, ALatinHypercubeSamplesEveryStratumOfEveryParameterOnce) {
  const std::vector<SampleRange> box{{0.05, 0.7}, {-20, 20}, {0, 0.05}};
  UniformRandom rng = samplingRandom(7);
  const int n = 37;
  const std::vector<Sample> s = latinHypercube(n, box, rng);
  ASSERT_EQ(s.size(), static_cast<size_t>(n));
  for (size_t d = 0; d < box.size(); ++d) {
    std::vector<double> v;
    for (const Sample& x : s) v.push_back(x[d]);
    std::sort(v.begin(), v.end());
    const double w = (box[d].hi - box[d].lo) / n;
    const double step = std::pow(10.0, std::floor(std::log10(box[d].hi - box[d].lo)) - 3);
    for (int i = 0; i < n; ++i) {
      // The i-th smallest lies in stratum i, give or take the rounding.
      EXPECT_GE(v[static_cast<size_t>(i)], box[d].lo + i * w - step / 2) << d << " " << i;
      EXPECT_LE(v[static_cast<size_t>(i)], box[d].lo + (i + 1) * w + step / 2) << d << " " << i;
    }
  }
  // The same seed repeats the same samples; another gives others.
  UniformRandom again = samplingRandom(7), other = samplingRandom(8);
  EXPECT_EQ(latinHypercube(n, box, again), s);
  EXPECT_NE(latinHypercube(n, box, other), s);
}

TEST(Sampling, ValuesAreRoundedToFourFiguresOfTheirRangeAndStayInIt) {
  EXPECT_EQ(roundedToRange(0.437512, {0.1, 0.7}), 0.4375);
  EXPECT_EQ(roundedToRange(12.3456, {-180, 180}), 12.3);
  EXPECT_EQ(roundedToRange(0.0123456, {0, 0.05}), 0.01235);
  EXPECT_EQ(roundedToRange(0.70004, {0.1, 0.7}), 0.7);
  EXPECT_EQ(roundedToRange(0.09996, {0.1, 0.7}), 0.1);
}

TEST(Sampling, TheBoxHoldsTheBestWidenedByATenthInsideTheRange) {
  const std::vector<SampleRange> full{{0, 1}, {-10, 10}};
  const auto box = boxAroundBest({{0.3, 9}, {0.5, 5}, {0.4, 8}}, full);
  EXPECT_NEAR(box[0].lo, 0.2, 1e-12);
  EXPECT_NEAR(box[0].hi, 0.6, 1e-12);
  EXPECT_NEAR(box[1].lo, 3, 1e-12);
  EXPECT_EQ(box[1].hi, 10);  // 9 + 2 is cut to the range
  const SamplingPlan p = samplingPlan(47);
  EXPECT_EQ(p.first, 24);
  EXPECT_EQ(p.round, 6);  // 23 concentrated samples in four rounds
  EXPECT_EQ(samplingPlan(1).round, 0);
}

}  // namespace
}  // namespace cragwend
