// Net statistics; see net_statistics.h.
#include "results/net_statistics.h"

#include <set>

#include "base/number_text.h"
#include "model/run_state.h"
#include "results/design_values.h"

namespace cragwend {

namespace {

NetStatistics netOf(const std::vector<NetEvent>& events, const AnalysisAndNets& t, int i) {
  NetStatistics n;
  n.net = i;
  n.xbase = t.xnetbase.at_or_zero(i);
  n.ybase = t.ynetbase.at_or_zero(i);
  n.xtop = t.xnettop.at_or_zero(i);
  n.ytop = t.ynettop.at_or_zero(i);
  n.capacity = t.netcapacity.at_or_zero(i);
  std::set<int> rocks;
  std::vector<double> heights, energies;
  for (const NetEvent& e : events) {
    if (e.net != i) continue;
    rocks.insert(e.rock);
    if (e.outcome == NetEvent::Outcome::PassedFreely) continue;
    ++(e.outcome == NetEvent::Outcome::Caught ? n.caught : n.brokeThrough);
    heights.push_back(e.height);
    energies.push_back(e.energy);
  }
  n.reached = static_cast<int>(rocks.size());
  n.height = describe(std::move(heights));
  n.energy = describe(std::move(energies));
  return n;
}

std::string statsColumns(const SampleStats& s) {
  std::string out = "," + std::to_string(s.count);
  for (double v : {s.mean, s.p95, s.max}) out += "," + (s.count > 0 ? designNumberText(v) : std::string());
  return out;
}

}  // namespace

std::vector<NetStatistics> computeNetStatistics(const std::vector<NetEvent>& events, const AnalysisAndNets& targets) {
  std::vector<NetStatistics> out;
  for (int i = 1; i <= targets.nnets; ++i) out.push_back(netOf(events, targets, i));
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
  std::string out =
      "net,xbase,ybase,xtop,ytop,capacity_kj,reached,caught,broke_through,"
      "height_count,height_mean,height_p95,height_max,energy_count,energy_mean,energy_p95,energy_max\n";
  for (const NetStatistics& n : nets) {
    out += std::to_string(n.net) + "," + generalText(n.xbase) + "," + generalText(n.ybase) + "," +
           generalText(n.xtop) + "," + generalText(n.ytop) + "," + designNumberText(n.capacity / 1000.0) + "," +
           std::to_string(n.reached) + "," + std::to_string(n.caught) + "," + std::to_string(n.brokeThrough);
    out += statsColumns(n.height) + statsColumns(n.energy) + "\n";
  }
  return out;
}

std::string netImpactsCsv(const std::vector<NetEvent>& events) {
  std::string out = "rock,net,outcome,height,energy\n";
  for (const NetEvent& e : events)
    out += std::to_string(e.rock) + "," + std::to_string(e.net) + "," + netOutcomeText(e.outcome) + "," +
           generalText(e.height) + "," + generalText(e.energy) + "\n";
  return out;
}

}  // namespace cragwend
