// SPDX-License-Identifier: GPL-3.0-or-later
// Design summary; see design_summary.h.
#include "results/design_summary.h"

#include <algorithm>
#include <cstdint>

#include "model/project.h"
#include "results/design_values.h"
#include "results/end_modes.h"
#include "results/envelopes.h"
#include "results/net_statistics.h"

namespace cragwend {

namespace {

std::vector<float> analysisPoints(const Project& p) {
  std::vector<float> out;
  const BoundedArray<float>& xa = p.run.targets.xanalysis;
  for (int i = 1; i <= p.record.nanalysis && xa.has(i); ++i) out.push_back(xa(i));
  return out;
}

void keepProfile(const SlopeState& s, DesignRecord& d) {
  d.xslope.clear();
  d.yslope.clear();
  for (int i = 1; i <= s.nslopepoints && s.xslope.has(i) && s.yslope.has(i); ++i) {
    d.xslope.push_back(s.xslope(i));
    d.yslope.push_back(s.yslope(i));
  }
}

}  // namespace

void summariseDesign(Project& p, int threads, const std::vector<Task>& alongside) {
  DesignRecord& d = p.design;
  const int rocks = std::min<int>(p.run.settings.nit, p.results.rocks());
  const RockResults& results = p.results;
  const SlopeState& slope = p.run.slope;
  const AnalysisAndNets& targets = p.run.targets;
  const std::vector<float> xpoints = analysisPoints(p);
  // Half made, the record holds parts of two runs: it is not available
  // until every part is this run's.
  d.available = false;
  // A check made after an earlier run does not compare this one.
  const std::uint32_t checks = d.timestepCheck.serial;
  d.timestepCheck = TimestepCheck{};
  d.timestepCheck.serial = checks;
  d.netEvents = d.netLog.events;
  d.points.assign(xpoints.size(), PointDesignValues{});
  d.nets.assign(static_cast<size_t>(std::max<int>(0, targets.nnets)), NetStatistics{});
  keepProfile(slope, d);

  // The envelopes first: the longest part, so that the others fill in beside it.
  std::vector<Task> tasks{[&] { d.envelopes = computeEnvelopes(results, rocks, slope); }};
  tasks.insert(tasks.end(), alongside.begin(), alongside.end());
  for (size_t i = 0; i < xpoints.size(); ++i)
    tasks.push_back([&, i] { d.points[i] = designValuesAt(results, rocks, slope, xpoints, static_cast<int>(i) + 1); });
  for (size_t i = 0; i < d.nets.size(); ++i)
    tasks.push_back(
        [&, i] { d.nets[i] = netStatisticsOf(d.netEvents, targets, results, rocks, static_cast<int>(i) + 1); });
  tasks.push_back([&] { d.endModes = countEndModes(results, rocks, targets.nnets, d.netEvents, &slope); });
  runTasks(tasks, threads);
  d.available = true;
}

}  // namespace cragwend
