// SPDX-License-Identifier: GPL-3.0-or-later
// Net statistics; see net_statistics.h.
#include "results/net_statistics.h"

#include <algorithm>
#include <set>

#include "model/rock_results.h"

#include "base/number_text.h"
#include "model/run_state.h"
#include "results/design_values.h"
#include "results/rock_digest.h"

namespace cragwend {

namespace {

// Turns a run's net events and stored paths into one NetStatistics per net, then into table cells
// and CSV text. computeNetStatistics and netStatisticsOf both clamp the rock count, build a
// DigestView over the net lines and leave the counting to netOf, so they agree for a given net.
// netOf first walks the events for rocks reached, caught or broken through, then the rocks
// themselves for those dropped or flying over. netColumns, netCells and addStats share one column
// order, so a change to one needs the others changed too.
NetStatistics netOf(const std::vector<NetEvent>& events, const AnalysisAndNets& t, int i, const RockResults& r,
                    int rocks, DigestView& view) {
  NetStatistics n;
  n.net = i;
  n.xbase = t.xnetbase.at_or_zero(i);
  n.ybase = t.ynetbase.at_or_zero(i);
  n.xtop = t.xnettop.at_or_zero(i);
  n.ytop = t.ynettop.at_or_zero(i);
  n.capacity = t.netcapacity.at_or_zero(i);
  // A rock may cross the same net several times, so rocks are gathered in sets: reached takes
  // every crossing, impacted just the rocks whose impact has been counted.
  std::set<int> reached, impacted;
  std::vector<double> heights, energies;
  for (const NetEvent& e : events) {
    if (e.net != i) continue;
    reached.insert(e.rock);
    // The outcome is tested before the insert so that a free passage does not mark the rock as
    // impacted. The insert then tells whether the rock is new, so its first impact in event order
    // counts. Rock 7 breaking through and later passing freely gives reached 1, brokeThrough 1 and
    // one height.
    if (e.outcome == NetEvent::Outcome::PassedFreely || !impacted.insert(e.rock).second) continue;
    if (e.outcome == NetEvent::Outcome::BrokeThrough) ++n.brokeThrough;
    else ++(e.fromStartSide ? n.caughtUpslope : n.caughtDownslope);
    heights.push_back(e.height);
    energies.push_back(e.energy);
  }
  n.caught = n.caughtUpslope + n.caughtDownslope;
  n.reached = static_cast<int>(reached.size());
  for (int k = 1; k <= rocks; ++k) {
    // Depends on the end mode alone, so it comes out the same for each net of a run; netCells uses
    // it as the base of the reached percentage.
    if (r.endmode(k) == 4 || r.endmode(k) == 5) ++n.dropped;
    // Nets count from 1 and flewOver from 0: net 1 is flewOver[0], so i must not be below 1.
    if (view.of(k).flewOver[static_cast<size_t>(i - 1)]) ++n.flewOver;
  }
  n.height = describe(std::move(heights));
  n.energy = describe(std::move(energies));
  return n;
}

// Without samples the six cells are still added, but empty, so the row keeps its width and no 0 is
// mistaken for a measured value.
void addStats(std::vector<std::string>& out, const SampleStats& s) {
  for (double v : {s.mean, s.p50, s.p90, s.p95, s.p98, s.max})
    out.push_back(s.count > 0 ? designNumberText(v) : std::string());
}

}  // namespace

std::vector<NetStatistics> computeNetStatistics(const std::vector<NetEvent>& events, const AnalysisAndNets& targets,
                                                const RockResults& results, int rocks) {
  // Keeps the loop over rocks in netOf within the rocks the results hold; a negative count becomes
  // 0.
  rocks = std::clamp(rocks, 0, results.rocks());
  std::vector<NetStatistics> out;
  const std::vector<NetLine> nets = netLines(targets);
  // The view is given the address of nets, so nets is declared before it and outlives it. One view
  // serves all the nets in the loop.
  DigestView view(results, nullptr, nullptr, &nets);
  for (int i = 1; i <= targets.nnets; ++i) out.push_back(netOf(events, targets, i, results, rocks, view));
  return out;
}

NetStatistics netStatisticsOf(const std::vector<NetEvent>& events, const AnalysisAndNets& targets,
                              const RockResults& results, int rocks, int net) {
  rocks = std::clamp(rocks, 0, results.rocks());
  const std::vector<NetLine> nets = netLines(targets);
  DigestView view(results, nullptr, nullptr, &nets);
  return netOf(events, targets, net, results, rocks, view);
}

const std::vector<NetColumn>& netColumns() {
  static const std::vector<NetColumn> columns{
      {"net", "Net"},
      {"xbase_m", "Base x\n(m)"},
      {"ybase_m", "Base y\n(m)"},
      {"xtop_m", "Top x\n(m)"},
      {"ytop_m", "Top y\n(m)"},
      {"capacity_kj", "Capacity\n(kJ)"},
      {"reached", "Rocks\nreached"},
      {"reached_pct", "% of rocks\ndropped"},
      {"caught", "Caught"},
      {"caught_upslope", "Caught from\nupslope"},
      {"caught_downslope", "Caught from\ndownslope"},
      {"broke_through", "Broke\nthrough"},
      {"flew_over", "Flew\nover"},
      {"height_mean_m", "Height\nmean (m)"},
      {"height_p50_m", "Height\n50% (m)"},
      {"height_p90_m", "Height\n90% (m)"},
      {"height_p95_m", "Height\n95% (m)"},
      {"height_p98_m", "Height\n98% (m)"},
      {"height_max_m", "Height\nlargest (m)"},
      {"energy_mean_kj", "Energy\nmean (kJ)"},
      {"energy_p50_kj", "Energy\n50% (kJ)"},
      {"energy_p90_kj", "Energy\n90% (kJ)"},
      {"energy_p95_kj", "Energy\n95% (kJ)"},
      {"energy_p98_kj", "Energy\n98% (kJ)"},
      {"energy_max_kj", "Energy\nlargest (kJ)"}};
  return columns;
}

// Thirteen cells here and six from each addStats call make the 25 of netColumns. Capacity is
// divided by 1000 to match its kJ column, while the impact energies are written as they are.
std::vector<std::string> netCells(const NetStatistics& n) {
  std::vector<std::string> out{std::to_string(n.net),
                               generalText(n.xbase),
                               generalText(n.ybase),
                               generalText(n.xtop),
                               generalText(n.ytop),
                               designNumberText(n.capacity / 1000.0),
                               std::to_string(n.reached),
                               percentText(n.reached, n.dropped),
                               std::to_string(n.caught),
                               std::to_string(n.caughtUpslope),
                               std::to_string(n.caughtDownslope),
                               std::to_string(n.brokeThrough),
                               std::to_string(n.flewOver)};
  addStats(out, n.height);
  addStats(out, n.energy);
  return out;
}

const char* netOutcomeText(NetEvent::Outcome o) {
  switch (o) {
    case NetEvent::Outcome::Caught: return "caught";
    case NetEvent::Outcome::BrokeThrough: return "broke through";
    case NetEvent::Outcome::PassedFreely: return "passed freely";
  }
  return "";
}

std::string netsCsv(const std::vector<NetStatistics>& nets) {
  std::string out;
  for (const NetColumn& c : netColumns()) out += (out.empty() ? "" : ",") + std::string(c.key);
  out += "\n";
  for (const NetStatistics& n : nets) {
    std::string row;
    // The comma is left out while row is still empty, which works because the first cell, the net
    // number, is never empty; later empty cells keep their commas.
    for (const std::string& cell : netCells(n)) row += (row.empty() ? "" : ",") + cell;
    out += row + "\n";
  }
  return out;
}

// Event rocks count from 1 within the run: with firstRock 2001, rock 3 is written as 2003.
std::string netImpactsCsv(const std::vector<NetEvent>& events, std::int64_t firstRock) {
  std::string out = "rock,net,outcome,from,height_m,energy_kj\n";
  for (const NetEvent& e : events)
    out += std::to_string(firstRock - 1 + e.rock) + "," + std::to_string(e.net) + "," + netOutcomeText(e.outcome) + "," +
           (e.fromStartSide ? "upslope" : "downslope") + "," + generalText(e.height) + "," + generalText(e.energy) +
           "\n";
  return out;
}

}  // namespace cragwend
