// SPDX-License-Identifier: GPL-3.0-or-later
// Design values at the analysis points; see design_values.h.
#include "results/design_values.h"

#include <algorithm>
#include <functional>
#include <cmath>

#include "base/number_text.h"
#include "model/rock_results.h"
#include "model/run_state.h"
#include "results/rock_digest.h"
#include "results/summary.h"

namespace cragwend {

namespace {

// One rock's largest values at a point over its passages there.
struct RockPeak {
  // Until this is set, the zeros in of are placeholders and not measured values; hasBounce plays
  // the same part for the bounce height slot.
  bool passed = false;
  std::array<double, kDesignQuantities> of{};
  bool hasBounce = false;
  int passages = 0;
};

void addPassage(const PassageSample& s, RockPeak& peak) {
  // The index in this list is also the slot in of, so the order must agree with the values of
  // DesignQuantity, with BounceHeight outside these five.
  const float values[] = {s.vx, s.vy, s.w, s.vabs, s.ke};
  for (size_t q = 0; q < std::size(values); ++q) {
    const double v = std::fabs(static_cast<double>(values[q]));
    // Magnitudes are compared, so vx of -3 and then 2 leaves 3.
    peak.of[q] = peak.passed ? std::max(peak.of[q], v) : v;
  }
  peak.passed = true;
  ++peak.passages;
  if (s.hasBounce) {
    auto& b = peak.of[static_cast<size_t>(DesignQuantity::BounceHeight)];
    // The bounce height keeps its sign, since a point below the slope has a negative one. Taking
    // the first sample as it is matters here: a lone -0.4 stays -0.4, where a maximum with the
    // initial 0 would lose it.
    b = peak.hasBounce ? std::max(b, static_cast<double>(s.bounce)) : static_cast<double>(s.bounce);
    peak.hasBounce = true;
  }
}

// point counts from 1 and the passages from 0. The digest must come from a view made with the full
// list of analysis points, or the index picks the wrong one.
RockPeak peakOf(const RockDigest& d, int point) {
  RockPeak peak;
  for (const PassageSample& s : d.passages[static_cast<size_t>(point - 1)]) addPassage(s, peak);
  return peak;
}

// Reduces each rock to one peak before any statistics, so a rock that crosses three times adds one
// sample per quantity but three to passages.
PointDesignValues pointAt(const RockResults& r, int rocks, DigestView& view, int point, float xa,
                          const std::function<bool(int)>& include) {
  PointDesignValues v;
  v.point = point;
  v.x = xa;
  std::array<std::vector<double>, kDesignQuantities> samples;
  for (int k = 1; k <= rocks; ++k) {
    // An empty function tests false and lets all rocks through. A rock filtered out here is left
    // out of dropped as well, so percentages refer to the chosen rocks.
    if (include && !include(k)) continue;
    // Counted before the passage test, so that rocks which never reach the point still belong to
    // the total: 50 of 200 dropped reads as 25 %.
    if (r.endmode(k) == 4 || r.endmode(k) == 5) ++v.dropped;
    const RockPeak peak = peakOf(view.of(k), point);
    if (!peak.passed) continue;
    ++v.rocks;
    v.passages += peak.passages;
    // A rock that passed without a bounce height is skipped for that quantity; its placeholder 0
    // would otherwise enter the statistics.
    for (size_t q = 0; q < samples.size(); ++q)
      if (q != static_cast<size_t>(DesignQuantity::BounceHeight) || peak.hasBounce) samples[q].push_back(peak.of[q]);
    // The single heights are kept besides their statistics because the bounce histogram is drawn
    // from them.
    if (peak.hasBounce)
      v.bounce.push_back(static_cast<float>(peak.of[static_cast<size_t>(DesignQuantity::BounceHeight)]));
  }
  for (size_t q = 0; q < samples.size(); ++q) v.stats[q] = describe(std::move(samples[q]));
  return v;
}

}  // namespace

std::string percentText(int part, int whole) {
  if (whole <= 0) return {};
  // The factor 100.0 comes first to keep the division in floating point: 1 of 8 gives 12.5, not 0.
  return designNumberText(100.0 * part / whole);
}

const char* designQuantityName(DesignQuantity q) {
  switch (q) {
    case DesignQuantity::Horizontal: return "Horizontal velocity |vx| (m/s)";
    case DesignQuantity::Vertical: return "Vertical velocity |vy| (m/s)";
    case DesignQuantity::Angular: return "Angular velocity |w| (rad/s)";
    case DesignQuantity::Absolute: return "Absolute velocity (m/s)";
    case DesignQuantity::Energy: return "Kinetic energy (kJ)";
    case DesignQuantity::BounceHeight: return "Bounce height (m)";
  }
  // Reached only by a value outside the enumerators. Leaving out a default case lets compilers
  // warn when a new quantity is not handled.
  return "";
}

const char* designQuantityKey(DesignQuantity q) {
  switch (q) {
    case DesignQuantity::Horizontal: return "vx";
    case DesignQuantity::Vertical: return "vy";
    case DesignQuantity::Angular: return "w";
    case DesignQuantity::Absolute: return "vabs";
    case DesignQuantity::Energy: return "ke";
    case DesignQuantity::BounceHeight: return "bounce";
  }
  return "";
}

const char* designQuantityUnit(DesignQuantity q) {
  switch (q) {
    case DesignQuantity::Horizontal:
    case DesignQuantity::Vertical:
    case DesignQuantity::Absolute: return "m/s";
    case DesignQuantity::Angular: return "rad/s";
    case DesignQuantity::Energy: return "kJ";
    case DesignQuantity::BounceHeight: return "m";
  }
  return "";
}

// The order must match the texts built in designCells, which are paired with these columns by
// position alone. Captions may hold line breaks because the file uses only the keys.
const std::vector<DesignColumn>& designColumns() {
  static const std::vector<DesignColumn> columns{
      {"rocks", "Rocks\nreached"}, {"rocks_pct", "% of rocks\ndropped"}, {"crossings", "Crossings"},
      {"mean", "Mean"},            {"std", "Std. dev."},                  {"p50", "50%"},
      {"p90", "90%"},              {"p95", "95%"},                        {"p98", "98%"},
      {"max", "Largest"}};
  return columns;
}

std::vector<std::string> designCells(const PointDesignValues& v, DesignQuantity q) {
  const SampleStats& s = v.of(q);
  // The count is that of the quantity's own samples, so the bounce height row can show fewer rocks
  // and a lower percentage than the others. The crossings are the same for every quantity of a
  // point.
  std::vector<std::string> out{std::to_string(s.count), percentText(s.count, v.dropped), std::to_string(v.passages)};
  for (double value : {s.mean, s.stddev, s.p50, s.p90, s.p95, s.p98, s.max})
    out.push_back(s.count > 0 ? designNumberText(value) : std::string());
  return out;
}

std::vector<PointDesignValues> computeDesignValues(const RockResults& results, int rocks, const SlopeState& slope,
                                                   const std::vector<float>& xpoints,
                                                   const std::function<bool(int)>& include) {
  // Keeps the rock loop within the stored results; a negative count becomes 0 and yields points
  // without samples.
  rocks = std::clamp(rocks, 0, results.rocks());
  std::vector<PointDesignValues> out;
  DigestView view(results, &xpoints, &slope, nullptr);
  for (size_t i = 0; i < xpoints.size(); ++i)
    out.push_back(pointAt(results, rocks, view, static_cast<int>(i) + 1, xpoints[i], include));
  return out;
}

PointDesignValues designValuesAt(const RockResults& results, int rocks, const SlopeState& slope,
                                 const std::vector<float>& xpoints, int point,
                                 const std::function<bool(int)>& include) {
  rocks = std::clamp(rocks, 0, results.rocks());
  // Each call makes its own view, so calls for different points share nothing but constant inputs.
  // All of xpoints goes in although one point is wanted, because passages are looked up by point
  // number. That number must lie in 1..xpoints.size().
  DigestView view(results, &xpoints, &slope, nullptr);
  return pointAt(results, rocks, view, point, xpoints[static_cast<size_t>(point - 1)], include);
}

std::string designNumberText(double value) { return generalText(static_cast<float>(value)); }

std::string designCsv(const std::vector<PointDesignValues>& points) {
  std::string out = "point,x_m,quantity,unit";
  for (const DesignColumn& c : designColumns()) out += std::string(",") + c.key;
  out += "\n";
  for (const PointDesignValues& v : points) {
    // A point that no rock reached still gets its row for each quantity, with zero counts. Cells
    // are joined without quoting, so neither keys, units nor cell texts may contain a comma.
    for (DesignQuantity q : kAllDesignQuantities) {
      out += std::to_string(v.point) + "," + generalText(v.x) + "," + designQuantityKey(q) + "," +
             designQuantityUnit(q);
      for (const std::string& cell : designCells(v, q)) out += "," + cell;
      out += "\n";
    }
  }
  return out;
}

}  // namespace cragwend
