// SPDX-License-Identifier: GPL-3.0-or-later
// Envelopes along the slope; see envelopes.h.
//
// Each rock is walked once: its steps update a per-bin running maximum for
// the three quantities, and the bins it touched hand their maxima to the
// bin's sample lists. Percentiles are then taken bin by bin.
#include "results/envelopes.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "model/rock_results.h"
#include "model/run_state.h"
#include "results/bounce_height.h"
#include "results/design_values.h"
#include "results/statistics.h"

namespace cragwend {

namespace {

// Longer slopes than this are not binned (100 000 bins of 1 m).
constexpr double kMaxExtent = 100000;

struct Layout {
  double x0 = 0;
  int nb = 0;
  // Bin index 0..nb-1 of x, or -1 outside.
  int binOf(double x) const {
    if (!(x >= x0) || x > x0 + nb) return -1;
    return std::min(static_cast<int>(std::floor(x - x0)), nb - 1);
  }
};

std::optional<Layout> layoutOf(const SlopeState& slope) {
  if (slope.nslopepoints < 2 || !slope.xslope.has(slope.nslopepoints)) return std::nullopt;
  double lo = slope.xslope(1), hi = lo;
  for (int i = 2; i <= slope.nslopepoints; ++i) {
    lo = std::min<double>(lo, slope.xslope(i));
    hi = std::max<double>(hi, slope.xslope(i));
  }
  if (!std::isfinite(lo) || !std::isfinite(hi) || hi - lo > kMaxExtent) return std::nullopt;
  Layout l;
  l.x0 = std::floor(lo);
  l.nb = std::max(1, static_cast<int>(std::ceil(hi) - l.x0));
  return l;
}

// One rock's largest value per bin and quantity, NaN where it has none, and
// the bins it has a step in.
struct RockMaxima {
  std::vector<std::array<double, kEnvelopeQuantities>> max;
  std::vector<double> ground;  // beneath the step of the largest bounce height
  std::vector<char> seen;
  std::vector<int> touched;
};

void rockMaxima(const RockResults& r, int k, const SlopeState& slope, const Layout& l, RockMaxima& m) {
  const RockTrack& t = r.track(k);
  const int n = std::min<int>(r.nsteps(k), static_cast<int>(t.x.size()) - 1);
  for (int s = 0; s <= n; ++s) {
    const auto i = static_cast<size_t>(s);
    const int b = l.binOf(t.x[i]);
    if (b < 0) continue;
    auto& bin = m.max[static_cast<size_t>(b)];
    if (!m.seen[static_cast<size_t>(b)]) {
      m.seen[static_cast<size_t>(b)] = 1;
      m.touched.push_back(b);
    }
    const auto h = heightAboveSlope(slope, t.x[i], t.y[i]);
    const double values[] = {t.ke[i], t.vabs[i], h ? static_cast<double>(*h) : std::nan("")};
    for (size_t q = 0; q < kEnvelopeQuantities; ++q)
      if (!std::isnan(values[q]) && (std::isnan(bin[q]) || values[q] > bin[q])) {
        bin[q] = values[q];
        if (q == static_cast<size_t>(EnvelopeQuantity::BounceHeight))
          m.ground[static_cast<size_t>(b)] = static_cast<double>(t.y[i]) - values[q];
      }
  }
}

}  // namespace

const char* envelopeQuantityName(EnvelopeQuantity q) {
  switch (q) {
    case EnvelopeQuantity::Energy: return "Total kinetic energy (kJ)";
    case EnvelopeQuantity::Absolute: return "Absolute velocity (m/s)";
    case EnvelopeQuantity::BounceHeight: return "Bounce height (m)";
  }
  return "";
}

const char* envelopeQuantityKey(EnvelopeQuantity q) {
  switch (q) {
    case EnvelopeQuantity::Energy: return "ke";
    case EnvelopeQuantity::Absolute: return "vabs";
    case EnvelopeQuantity::BounceHeight: return "bounce";
  }
  return "";
}

double EnvelopeTable::peak(EnvelopeQuantity q) const {
  double out = 0;
  for (const EnvelopeBin& b : bins)
    if (b.of(q).rocks > 0) out = std::max(out, b.of(q).max);
  return out;
}

EnvelopeTable computeEnvelopes(const RockResults& results, int rocks, const SlopeState& slope) {
  EnvelopeTable table;
  const auto l = layoutOf(slope);
  if (!l) return table;
  rocks = std::clamp(rocks, 0, results.rocks());
  const auto nb = static_cast<size_t>(l->nb);
  const double none = std::nan("");
  RockMaxima m;
  m.max.assign(nb, {none, none, none});
  m.seen.assign(nb, 0);
  m.ground.assign(nb, 0);
  std::vector<std::array<std::vector<double>, kEnvelopeQuantities>> samples(nb);
  std::vector<double> ground(nb, 0), highest(nb, none);
  for (int k = 1; k <= rocks; ++k) {
    m.touched.clear();
    rockMaxima(results, k, slope, *l, m);
    for (int b : m.touched) {
      const auto i = static_cast<size_t>(b);
      for (size_t q = 0; q < kEnvelopeQuantities; ++q)
        if (!std::isnan(m.max[i][q])) samples[i][q].push_back(m.max[i][q]);
      const double h = m.max[i][static_cast<size_t>(EnvelopeQuantity::BounceHeight)];
      if (!std::isnan(h) && (std::isnan(highest[i]) || h > highest[i])) {
        highest[i] = h;
        ground[i] = m.ground[i];
      }
      m.max[i] = {none, none, none};
      m.seen[i] = 0;
    }
  }
  table.bins.resize(nb);
  for (size_t b = 0; b < nb; ++b) {
    EnvelopeBin& bin = table.bins[b];
    bin.from = l->x0 + static_cast<double>(b);
    bin.to = bin.from + 1;
    bin.ground = ground[b];
    for (size_t q = 0; q < kEnvelopeQuantities; ++q) {
      const SampleStats s = describe(std::move(samples[b][q]));
      bin.values[q] = EnvelopeValue{s.count, s.max, s.p95};
    }
  }
  return table;
}

std::string envelopesCsv(const EnvelopeTable& table) {
  std::string out = "from_m,to_m";
  for (EnvelopeQuantity q : kAllEnvelopeQuantities) {
    const char* unit = q == EnvelopeQuantity::Energy ? "_kj" : q == EnvelopeQuantity::Absolute ? "_m_s" : "_m";
    const std::string key = envelopeQuantityKey(q);
    out += "," + key + "_rocks," + key + "_max" + unit + "," + key + "_p95" + unit;
  }
  out += "\n";
  for (const EnvelopeBin& b : table.bins) {
    out += designNumberText(b.from) + "," + designNumberText(b.to);
    for (const EnvelopeValue& v : b.values) {
      out += "," + std::to_string(v.rocks);
      out += "," + (v.rocks > 0 ? designNumberText(v.max) : std::string());
      out += "," + (v.rocks > 0 ? designNumberText(v.p95) : std::string());
    }
    out += "\n";
  }
  return out;
}

}  // namespace cragwend
