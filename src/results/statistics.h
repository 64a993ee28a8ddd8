// SPDX-License-Identifier: GPL-3.0-or-later
// Descriptive statistics of a sample list, as design values are read from
// it: mean, standard deviation and percentiles.
//
// Percentile definition: linear interpolation between closest ranks (the
// "type 7" definition of Hyndman and Fan, 1996, the default of most
// statistics packages). For n sorted values v[0..n-1] and a fraction p in
// [0, 1], h = (n - 1) p, and the percentile is v[floor h] + (h - floor h)
// (v[floor h + 1] - v[floor h]). The 0th percentile is the minimum, the
// 100th the maximum, the 50th the median.
// Standard deviation: the sample standard deviation (divisor n - 1); 0 for
// a single value.
#pragma once

#include <optional>
#include <vector>

#include "model/design_tables.h"

namespace cragwend {


// Percentile p (0..100) of values; empty when there are none.
std::optional<double> percentile(std::vector<double> values, double p);

// All the statistics at once; count 0 when there are no values.
SampleStats describe(std::vector<double> values);

}  // namespace cragwend
