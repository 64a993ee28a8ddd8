// Design values at the analysis points; see design_values.h.
#include "results/design_values.h"

#include <algorithm>

#include "base/number_text.h"
#include "model/rock_results.h"
#include "model/run_state.h"
#include "results/bounce_height.h"
#include "results/summary.h"

namespace cragwend {

namespace {

struct Samples {
  std::array<std::vector<double>, kDesignQuantities> of;
  std::vector<float> bounce;
  int passages = 0;
};

void addPassage(const RockResults& r, const SlopeState& slope, int s, int k, Samples& out) {
  ++out.passages;
  const float values[] = {r.vxhist(s, k), r.vyhist(s, k), r.whist(s, k), r.vabshist(s, k), r.kehist(s, k)};
  for (size_t q = 0; q < std::size(values); ++q) out.of[q].push_back(values[q]);
  if (const auto h = heightAboveSlope(slope, r.xhist(s, k), r.yhist(s, k))) {
    out.of[static_cast<size_t>(DesignQuantity::BounceHeight)].push_back(*h);
    out.bounce.push_back(*h);
  }
}

Samples passagesAt(const RockResults& r, int rocks, const SlopeState& slope, float xa) {
  Samples out;
  for (int k = 1; k <= rocks; ++k) {
    const int n = r.nsteps(k);
    for (int s = 1; s <= n - 1; ++s)
      if (passes(r.xhist(s, k), r.xhist(s + 1, k), xa)) addPassage(r, slope, s, k, out);
  }
  return out;
}

}  // namespace

const char* designQuantityName(DesignQuantity q) {
  switch (q) {
    case DesignQuantity::Horizontal: return "Horizontal velocity (m/s)";
    case DesignQuantity::Vertical: return "Vertical velocity (m/s)";
    case DesignQuantity::Angular: return "Angular velocity (rad/s)";
    case DesignQuantity::Absolute: return "Absolute velocity (m/s)";
    case DesignQuantity::Energy: return "Kinetic energy (kJ)";
    case DesignQuantity::BounceHeight: return "Bounce height (m)";
  }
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

std::vector<PointDesignValues> computeDesignValues(const RockResults& results, int rocks, const SlopeState& slope,
                                                   const std::vector<float>& xpoints) {
  rocks = std::clamp(rocks, 0, results.rocks());
  std::vector<PointDesignValues> out;
  for (size_t i = 0; i < xpoints.size(); ++i) {
    Samples s = passagesAt(results, rocks, slope, xpoints[i]);
    PointDesignValues v;
    v.point = static_cast<int>(i) + 1;
    v.x = xpoints[i];
    v.passages = s.passages;
    for (size_t q = 0; q < s.of.size(); ++q) v.stats[q] = describe(std::move(s.of[q]));
    v.bounce = std::move(s.bounce);
    out.push_back(std::move(v));
  }
  return out;
}

std::string designNumberText(double value) { return generalText(static_cast<float>(value)); }

std::string designCsv(const std::vector<PointDesignValues>& points) {
  std::string out = "point,x,quantity,count,mean,std,p50,p90,p95,p98,min,max\n";
  for (const PointDesignValues& v : points) {
    for (DesignQuantity q : kAllDesignQuantities) {
      const SampleStats& s = v.of(q);
      out += std::to_string(v.point) + "," + generalText(v.x) + "," + designQuantityKey(q) + "," +
             std::to_string(s.count);
      for (double value : {s.mean, s.stddev, s.p50, s.p90, s.p95, s.p98, s.min, s.max})
        out += "," + (s.count > 0 ? designNumberText(value) : std::string());
      out += "\n";
    }
  }
  return out;
}

}  // namespace cragwend
