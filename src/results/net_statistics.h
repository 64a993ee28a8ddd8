// What the active nets of the last run met: for each net the rocks that
// reached it, were caught and broke through, and the statistics of where on
// the net they struck (height along the net above its base) and of their
// energy at impact.
//
// A rock's impact on a net is its first crossing of it, the one that caught
// it or broke through; crossing a net it has already broken is no impact.
// Heights in m, energies in kJ; statistics as statistics.h defines them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "model/design_tables.h"
#include "model/net_events.h"
#include "results/statistics.h"

namespace cragwend {

struct AnalysisAndNets;


// The statistics of every active net of the run (targets as the run
// gathered them) from its events.
std::vector<NetStatistics> computeNetStatistics(const std::vector<NetEvent>& events, const AnalysisAndNets& targets);

// nets.csv: net,xbase,ybase,xtop,ytop,capacity_kj,reached,caught,broke_through,
// then count, mean, p95 and max of the impact height and of the energy at
// impact; one row per active net.
std::string netsCsv(const std::vector<NetStatistics>& nets);

// net_impacts.csv: rock,net,outcome,height,energy; one row per crossing of a
// net, in the order they happened.
std::string netImpactsCsv(const std::vector<NetEvent>& events);

// "caught", "broke through", "passed freely".
const char* netOutcomeText(NetEvent::Outcome o);

}  // namespace cragwend
