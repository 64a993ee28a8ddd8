// SPDX-License-Identifier: GPL-3.0-or-later
// Sample statistics; see statistics.h.
#include "results/statistics.h"

#include <algorithm>
#include <cmath>

namespace cragwend {

namespace {

// Needs v sorted ascending and not empty; both callers see to that. For {10, 20, 30, 40} and p =
// 90, h = 2.7, so the result is 30 + 0.7 * 10 = 37.
double sortedPercentile(const std::vector<double>& v, double p) {
  const double h = (static_cast<double>(v.size()) - 1.0) * std::clamp(p, 0.0, 100.0) / 100.0;
  const auto lo = static_cast<size_t>(std::floor(h));
  // At p = 100 lo is already the last index, so hi is held there.
  const size_t hi = std::min(lo + 1, v.size() - 1);
  return v[lo] + (h - static_cast<double>(lo)) * (v[hi] - v[lo]);
}

}  // namespace

std::optional<double> percentile(std::vector<double> values, double p) {
  if (values.empty()) return std::nullopt;
  std::sort(values.begin(), values.end());
  return sortedPercentile(values, p);
}

SampleStats describe(std::vector<double> values) {
  SampleStats s;
  if (values.empty()) return s;
  std::sort(values.begin(), values.end());
  s.count = static_cast<int>(values.size());
  double sum = 0;
  for (double v : values) sum += v;
  s.mean = sum / s.count;
  // A single value would divide by zero below. For {2, 4, 9} the mean is 5, sq is 26 and stddev is
  // sqrt(13).
  if (s.count > 1) {
    double sq = 0;
    for (double v : values) sq += (v - s.mean) * (v - s.mean);
    s.stddev = std::sqrt(sq / (s.count - 1));
  }
  s.p50 = sortedPercentile(values, 50);
  s.p90 = sortedPercentile(values, 90);
  s.p95 = sortedPercentile(values, 95);
  s.p98 = sortedPercentile(values, 98);
  s.min = values.front();
  s.max = values.back();
  return s;
}

}  // namespace cragwend
