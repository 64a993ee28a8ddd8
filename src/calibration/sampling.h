// SPDX-License-Identifier: GPL-3.0-or-later
// Where a calibration samples its coefficients.
//
// First a Latin hypercube over the whole space: n samples, each parameter's
// range cut into n equal strata and every stratum sampled once, the strata
// paired at random across parameters, so that few samples cover every
// parameter's whole range. Then rounds of samples concentrated where the
// fit is good: a Latin hypercube over the box that holds the best
// candidates so far, widened by a tenth of each range on either side.
//
// Every value is rounded to four significant digits of its range's width
// (0.4375 in a range of 0.6), so that the values the fields get, the
// tables show and a material keeps are the same numbers. The draws come
// from a generator of their own, seeded by the calibration's seed, so a
// calibration repeats exactly.
#pragma once

#include <cstdint>
#include <vector>

#include "base/random.h"

namespace cragwend {

struct SampleRange {
  double lo = 0, hi = 1;
};

using Sample = std::vector<double>;  // one value per parameter

// The rounding of values in a range of that width.
double roundedToRange(double v, const SampleRange& r);

// n samples of a Latin hypercube over the box.
std::vector<Sample> latinHypercube(int n, const std::vector<SampleRange>& box, UniformRandom& rng);

// The box around the best samples (each a sample with its loss; the
// smallest losses first count), widened by a tenth of each full range on
// either side and kept inside the full ranges.
std::vector<SampleRange> boxAroundBest(const std::vector<Sample>& best, const std::vector<SampleRange>& full);

// How a budget of samples is spent: the first space-filling batch, then
// rounds of this many until the budget is used.
struct SamplingPlan {
  int samples = 0;  // in all
  int first = 0;    // the Latin hypercube over the whole space
  int round = 0;    // each round of concentrated samples
};
SamplingPlan samplingPlan(int samples);

// The generator of a calibration's samples, apart from the rocks' streams.
UniformRandom samplingRandom(std::uint64_t seed);

}  // namespace cragwend
