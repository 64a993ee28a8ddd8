// SPDX-License-Identifier: GPL-3.0-or-later
// What the active nets of the last run met, counted in rocks: for each net
// the rocks that reached it (their centre crossed it), were caught from
// upslope (coming from the side the rocks start on) or from downslope
// (coming back at it from beyond, off a wall or a counter-slope), broke
// through, or flew over it (their path passed above its top; such a rock may
// still meet the net later), and the statistics of where on the net they
// struck (height along the net above its base) and of their energy at
// impact.
//
// A rock's impact on a net is its first crossing of it, the one that caught
// it or broke through; crossing a net it has already broken is no impact, so
// each rock gives at most one impact per net. Heights in m, energies in kJ;
// statistics as statistics.h defines them.
//
// The columns are listed once (netColumns) for the design values window and
// nets.csv alike.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "model/design_tables.h"
#include "model/net_events.h"
#include "results/statistics.h"

namespace cragwend {

struct AnalysisAndNets;
class RockResults;


// The statistics of every active net of the run (targets as the run
// gathered them) from its events and the paths of rocks 1..rocks.
std::vector<NetStatistics> computeNetStatistics(const std::vector<NetEvent>& events, const AnalysisAndNets& targets,
                                                const RockResults& results, int rocks);
// The statistics of active net (1-based) alone, as computeNetStatistics
// gives them at [net - 1]; nets of one run can be computed at the same time.
NetStatistics netStatisticsOf(const std::vector<NetEvent>& events, const AnalysisAndNets& targets,
                              const RockResults& results, int rocks, int net);

// A column of the nets table: its key in nets.csv and its caption in the window.
struct NetColumn {
  const char* key;
  const char* caption;
};
const std::vector<NetColumn>& netColumns();
// The texts of those columns for one net.
std::vector<std::string> netCells(const NetStatistics& n);

// nets.csv: netColumns(), one row per active net.
std::string netsCsv(const std::vector<NetStatistics>& nets);

// net_impacts.csv: rock,net,outcome,from,height_m,energy_kj; one row per
// crossing of a net, in the order they happened; from is upslope or
// downslope.
// The rocks are numbered from firstRock (a shard's first rock of its study).
std::string netImpactsCsv(const std::vector<NetEvent>& events, std::int64_t firstRock = 1);

// "caught", "broke through", "passed freely".
const char* netOutcomeText(NetEvent::Outcome o);

}  // namespace cragwend
