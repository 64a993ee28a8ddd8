// SPDX-License-Identifier: GPL-3.0-or-later
// Calibration sampling; see sampling.h.
#include "calibration/sampling.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "base/number_text.h"

namespace cragwend {

// Draws candidate values inside given ranges and narrows those ranges around good candidates.
// latinHypercube fills a batch from a box, passing each value through roundedToRange;
// boxAroundBest makes a box for a later batch, and samplingPlan splits the budget. The generator
// is the caller's and advances with each draw, so changing the order of the draws changes the
// samples.
double roundedToRange(double v, const SampleRange& r) {
  const double width = r.hi - r.lo;
  if (!(width > 0)) return r.lo;
  // A width of 0.6 has a logarithm of about -0.22, floored to -1, so the step is 0.0001 and
  // 0.43752 becomes 0.4375.
  const double step = std::pow(10.0, std::floor(std::log10(width)) - 3);
  double rounded = std::round(v / step) * step;
  rounded = std::clamp(rounded, r.lo, r.hi);
  // The double of the text the field will hold, so every reader sees one value.
  return fieldValue(generalText(rounded));
}

std::vector<Sample> latinHypercube(int n, const std::vector<SampleRange>& box, UniformRandom& rng) {
  std::vector<Sample> out(static_cast<size_t>(std::max(n, 0)), Sample(box.size()));
  if (n <= 0) return out;
  std::vector<int> strata(static_cast<size_t>(n));
  for (size_t d = 0; d < box.size(); ++d) {
    std::iota(strata.begin(), strata.end(), 0);
    // Fisher-Yates with the calibration's own draws.
    for (int i = n - 1; i > 0; --i) {
      // The min keeps k from passing i even if the product reaches i + 1.
      const int k = std::min(i, static_cast<int>(static_cast<double>(rng.next()) * (i + 1)));
      std::swap(strata[static_cast<size_t>(i)], strata[static_cast<size_t>(k)]);
    }
    const SampleRange& r = box[d];
    for (int i = 0; i < n; ++i) {
      // With n = 4, stratum 2 and a draw of 0.5, u is 2.5 / 4 = 0.625, inside the third quarter.
      const double u = (strata[static_cast<size_t>(i)] + static_cast<double>(rng.next())) / n;
      out[static_cast<size_t>(i)][d] = roundedToRange(r.lo + u * (r.hi - r.lo), r);
    }
  }
  return out;
}

std::vector<SampleRange> boxAroundBest(const std::vector<Sample>& best, const std::vector<SampleRange>& full) {
  std::vector<SampleRange> box = full;
  if (best.empty()) return box;
  for (size_t d = 0; d < full.size(); ++d) {
    double lo = best.front()[d], hi = lo;
    for (const Sample& s : best) {
      lo = std::min(lo, s[d]);
      hi = std::max(hi, s[d]);
    }
    const double margin = (full[d].hi - full[d].lo) / 10;
    box[d] = {std::max(full[d].lo, lo - margin), std::min(full[d].hi, hi + margin)};
  }
  return box;
}

SamplingPlan samplingPlan(int samples) {
  SamplingPlan p;
  p.samples = std::max(samples, 1);
  p.first = std::max(1, (p.samples + 1) / 2);
  const int rest = p.samples - p.first;
  // Rounded up, so four rounds cover the rest: 100 samples give 50 first, then (50 + 3) / 4 = 13 a
  // round.
  p.round = rest > 0 ? std::max(1, (rest + 3) / 4) : 0;
  return p;
}

UniformRandom samplingRandom(std::uint64_t seed) { return UniformRandom(seed, 0x63616c6962726174ULL); }

}  // namespace cragwend
