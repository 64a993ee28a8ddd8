// Results by source and rock type; see population_results.h.
#include "results/population_results.h"

#include <algorithm>
#include <map>
#include <sstream>
#include <vector>

#include "base/colours.h"
#include "base/plot_surface.h"
#include "base/rulers.h"
#include "model/project.h"
#include "results/design_values.h"
#include "results/run_plot.h"
#include "results/statistics.h"

namespace cragwend {

namespace {

struct RockEnd {
  int source = 0, type = 0;
  double x = 0, mass = 0;
};

// The rocks of the last run that were dropped, with their draws.
std::vector<RockEnd> rockEnds(const Project& p) {
  std::vector<RockEnd> out;
  const int n = std::min<int>(lastRunRocks(p), static_cast<int>(p.rockdraws.size()));
  for (int k = 1; k <= n; ++k) {
    if (!rockStored(p, k)) continue;
    const RockTrack& t = p.results.track(k);
    if (t.x.empty()) continue;
    const RockDraw& d = p.rockdraws[static_cast<size_t>(k) - 1];
    out.push_back({d.source, d.rockType, t.x.back(), d.mass});
  }
  return out;
}

std::string text(std::optional<double> v) { return v ? designNumberText(*v) : std::string(); }

template <class Key>
std::string table(const std::vector<RockEnd>& ends, const char* header, Key key, bool withMass) {
  std::map<int, std::vector<const RockEnd*>> groups;
  for (const RockEnd& e : ends) groups[key(e)].push_back(&e);
  std::ostringstream out;
  out << header << "\n";
  for (const auto& [group, rocks] : groups) {
    std::vector<double> x, m;
    for (const RockEnd* e : rocks) x.push_back(e->x), m.push_back(e->mass);
    out << group << "," << rocks.size() << ",";
    if (withMass) out << text(percentile(m, 50)) << ",";
    else out << text(percentile(x, 0)) << ",";
    out << text(percentile(x, 50)) << "," << text(percentile(x, 95)) << "," << text(percentile(x, 100)) << "\n";
  }
  return out.str();
}

}  // namespace

std::string runoutBySourceCsv(const Project& p) {
  if (!p.run.draws.active || p.run.draws.sources.sources.empty()) return {};
  return table(rockEnds(p), "source,rocks,x_min_m,x_p50_m,x_p95_m,x_max_m", [](const RockEnd& e) { return e.source; },
               false);
}

std::string runoutByRockTypeCsv(const Project& p) {
  if (!p.run.draws.active || p.run.draws.sources.populations.empty()) return {};
  return table(rockEnds(p), "rock_type,rocks,mass_p50_kg,x_p50_m,x_p95_m,x_max_m",
               [](const RockEnd& e) { return e.type; }, true);
}

bool drawRunoutAgainstMass(const Project& p, PlotSurface& plot, PlotSurface& xruler, PlotSurface& yruler) {
  if (!p.run.draws.active || p.run.draws.sources.populations.empty()) return false;
  const std::vector<RockEnd> ends = rockEnds(p);
  if (ends.empty()) return false;
  const SlopeState& s = p.run.slope;
  double mmax = 0;
  for (const RockEnd& e : ends) mmax = std::max(mmax, e.mass);
  if (!(mmax > 0)) return false;
  const double dx = static_cast<double>(s.xslopemax) - s.xslopemin;
  if (!plot.setScale(static_cast<float>(s.xslopemin - 0.05 * dx), static_cast<float>(1.1 * mmax),
                     static_cast<float>(1.1 * dx), static_cast<float>(-1.15 * mmax)))
    return false;
  plot.clear();
  plot.line(s.xslopemin, 0, s.xslopemax, 0, colour::black);
  const Rgb colours[] = {colour::blue, colour::red, colour::green, colour::magenta, colour::black};
  const float r = static_cast<float>(0.004 * dx);
  for (const RockEnd& e : ends)
    plot.circle(static_cast<float>(e.x), static_cast<float>(e.mass), r, colours[(std::max(e.type, 1) - 1) % 5]);
  drawRulers(plot, xruler, yruler, 10);
  return true;
}

}  // namespace cragwend
