// SPDX-License-Identifier: GPL-3.0-or-later
// Kolmogorov-Smirnov distance; see ks_distance.h.
#include "calibration/ks_distance.h"

#include <algorithm>
#include <cmath>

namespace cragwend {

// Compares two samples by walking them in step, and supplies the threshold and the single-sample
// distribution that go with that comparison. The functions share no state. ksDistance and
// empiricalCdf rely on ascending input and do not check it.
double ksDistance(const std::vector<double>& a, const std::vector<double>& b) {
  if (a.empty() || b.empty()) return 1;
  const double n = static_cast<double>(a.size()), m = static_cast<double>(b.size());
  size_t i = 0, j = 0;
  double d = 0;
  // Both functions step at every value; equal values step together.
  while (i < a.size() && j < b.size()) {
    const double x = std::min(a[i], b[j]);
    while (i < a.size() && a[i] <= x) ++i;
    while (j < b.size() && b[j] <= x) ++j;
    d = std::max(d, std::abs(static_cast<double>(i) / n - static_cast<double>(j) / m));
  }
  // The walk may stop when one sample runs out: its function is then at 1 and the other's can only
  // climb towards 1.
  return d;
}

double ksCriticalValue(int n, int m, double alpha) {
  if (n <= 0 || m <= 0) return 1;
  const double c = std::sqrt(-std::log(alpha / 2) / 2);
  return c * std::sqrt(static_cast<double>(n + m) / (static_cast<double>(n) * static_cast<double>(m)));
}

double empiricalCdf(const std::vector<double>& sorted, double x) {
  if (sorted.empty()) return 0;
  const auto at = std::upper_bound(sorted.begin(), sorted.end(), x);
  return static_cast<double>(at - sorted.begin()) / static_cast<double>(sorted.size());
}

}  // namespace cragwend
