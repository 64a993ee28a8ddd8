// SPDX-License-Identifier: GPL-3.0-or-later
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
#include "results/rock_digest.h"
#include "results/run_plot.h"
#include "results/statistics.h"

namespace cragwend {

namespace {

// What the tables and the picture need of one rock, copied out of the project once, so that both
// work from the same selection of rocks.
struct DrawnRockEnd {
  int source = 0, type = 0;
  double x = 0, mass = 0;
};

// The rocks of the last run that were dropped, with their draws.
std::vector<DrawnRockEnd> rockEnds(const Project& p) {
  std::vector<DrawnRockEnd> out;
  // Rock k is read from the results and from rockdraws[k - 1], so k must stay within the shorter
  // of the two.
  const int n = std::min<int>(lastRunRocks(p), static_cast<int>(p.rockdraws.size()));
  for (int k = 1; k <= n; ++k) {
    if (!rockStored(p, k)) continue;
    const RockDigest& dg = p.results.digest(k);
    // A rock whose digest was made is judged by the digest alone; otherwise its track must hold
    // something. Passing this test comes before finalX, which therefore runs only for rocks with
    // an end to report.
    if (dg.made ? !dg.hasFinal : p.results.track(k).empty()) continue;
    const RockDraw& d = p.rockdraws[static_cast<size_t>(k) - 1];
    out.push_back({d.source, d.rockType, finalX(p.results, k), d.mass});
  }
  return out;
}

// A missing value becomes an empty cell, so a row keeps its six columns.
std::string text(std::optional<double> v) { return v ? designNumberText(*v) : std::string(); }

template <class Key>
std::vector<std::vector<std::string>> table(const std::vector<DrawnRockEnd>& ends, Key key, bool withMass) {
  // The map sorts by key, so rows come out in ascending source or type number, and a group without
  // rocks gets no row. It holds pointers into ends, which must not change meanwhile.
  std::map<int, std::vector<const DrawnRockEnd*>> groups;
  for (const DrawnRockEnd& e : ends) groups[key(e)].push_back(&e);
  std::vector<std::vector<std::string>> out;
  for (const auto& [group, rocks] : groups) {
    std::vector<double> x, m;
    for (const DrawnRockEnd* e : rocks) x.push_back(e->x), m.push_back(e->mass);
    // The third column is the median mass or the smallest x, depending on withMass; the order must
    // match the header texts passed to csv.
    out.push_back({std::to_string(group), std::to_string(rocks.size()),
                   withMass ? text(percentile(m, 50)) : text(percentile(x, 0)), text(percentile(x, 50)),
                   text(percentile(x, 95)), text(percentile(x, 100))});
  }
  return out;
}

std::string csv(const char* header, const std::vector<std::vector<std::string>>& rows) {
  std::string out = std::string(header) + "\n";
  for (const auto& row : rows) {
    // Cells are joined without quoting, so none may contain a comma.
    for (size_t i = 0; i < row.size(); ++i) out += (i ? "," : "") + row[i];
    out += "\n";
  }
  return out;
}

}  // namespace

std::vector<std::vector<std::string>> runoutBySourceRows(const Project& p) {
  if (!p.run.draws.active || p.run.draws.sources.sources.empty()) return {};
  return table(rockEnds(p), [](const DrawnRockEnd& e) { return e.source; }, false);
}

std::vector<std::vector<std::string>> runoutByRockTypeRows(const Project& p) {
  if (!p.run.draws.active || p.run.draws.sources.populations.empty()) return {};
  return table(rockEnds(p), [](const DrawnRockEnd& e) { return e.type; }, true);
}

std::string runoutBySourceCsv(const Project& p) {
  // Tested here as well as in the rows function, because csv would still write the header line for
  // an empty set of rows.
  if (!p.run.draws.active || p.run.draws.sources.sources.empty()) return {};
  return csv("source,rocks,x_min_m,x_p50_m,x_p95_m,x_max_m", runoutBySourceRows(p));
}

std::string runoutByRockTypeCsv(const Project& p) {
  if (!p.run.draws.active || p.run.draws.sources.populations.empty()) return {};
  return csv("rock_type,rocks,mass_p50_kg,x_p50_m,x_p95_m,x_max_m", runoutByRockTypeRows(p));
}

std::vector<std::vector<PointDesignValues>> designByRockType(const Project& p) {
  std::vector<std::vector<PointDesignValues>> out;
  if (!p.run.draws.active || p.run.draws.sources.populations.empty() || p.design.points.empty()) return out;
  std::vector<float> xpoints;
  for (const PointDesignValues& v : p.design.points) xpoints.push_back(v.x);
  const int rocks = std::min<int>(lastRunRocks(p), static_cast<int>(p.rockdraws.size()));
  // One entry per population, even for a type no rock drew, so that [t - 1] stays type t.
  for (size_t t = 1; t <= p.run.draws.sources.populations.size(); ++t)
    out.push_back(computeDesignValues(p.results, rocks, p.run.slope, xpoints, [&](int k) {
      // Unchecked index: the cap on rocks above keeps it inside rockdraws.
      return p.rockdraws[static_cast<size_t>(k) - 1].rockType == static_cast<int>(t);
    }));
  return out;
}

std::string designByRockTypeCsv(const Project& p) {
  std::string out;
  const auto byType = designByRockType(p);
  for (size_t t = 1; t <= byType.size(); ++t) {
    const std::string table = designCsv(byType[t - 1]);
    const size_t firstRow = table.find('\n') + 1;
    // The column names are taken from the first type's table only; later header lines are skipped.
    if (out.empty()) out = "rock_type," + table.substr(0, firstRow);
    for (size_t at = firstRow; at < table.size();) {
      // Steps from newline to newline, so each row, the last included, must end in one. For type 2
      // the row "5,1" becomes "2,5,1".
      const size_t end = table.find('\n', at);
      out += std::to_string(t) + "," + table.substr(at, end - at + 1);
      at = end + 1;
    }
  }
  return out;
}

bool drawRunoutAgainstMass(const Project& p, PlotSurface& plot, PlotSurface& xruler, PlotSurface& yruler) {
  if (!p.run.draws.active || p.run.draws.sources.populations.empty()) return false;
  const std::vector<DrawnRockEnd> ends = rockEnds(p);
  if (ends.empty()) return false;
  const SlopeState& s = p.run.slope;
  // Masses in tonnes, so the ruler's unit ticks stay apart.
  double mmax = 0;
  for (const DrawnRockEnd& e : ends) mmax = std::max(mmax, e.mass / 1000);
  if (!(mmax > 0)) return false;
  const double dx = static_cast<double>(s.xslopemax) - s.xslopemin;
  // Set before clear, so a refused scale leaves the old picture standing. The negative height
  // makes mass grow upwards: with mmax = 10 the top is 11 and the bottom 11 - 11.5 = -0.5, just
  // under the axis.
  if (!plot.setScale(static_cast<float>(s.xslopemin - 0.05 * dx), static_cast<float>(1.1 * mmax),
                     static_cast<float>(1.1 * dx), static_cast<float>(-1.15 * mmax)))
    return false;
  plot.clear();
  plot.line(s.xslopemin, 0, s.xslopemax, 0, colour::black);
  const Rgb colours[] = {colour::blue, colour::red, colour::green, colour::magenta, colour::black};
  // The radius is in user units along x: a slope 500 m wide gives circles of 2 m.
  const float r = static_cast<float>(0.004 * dx);
  // Colours repeat after five types, so type 6 is blue like type 1; a type below 1 is also drawn
  // blue.
  for (const DrawnRockEnd& e : ends)
    plot.circle(static_cast<float>(e.x), static_cast<float>(e.mass / 1000), r, colours[(std::max(e.type, 1) - 1) % 5]);
  drawRulers(plot, xruler, yruler, 10);
  drawValueRuler(plot, yruler, false, "t");
  return true;
}

}  // namespace cragwend
