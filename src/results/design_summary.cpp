// SPDX-License-Identifier: GPL-3.0-or-later
// Design summary; see design_summary.h.
#include "results/design_summary.h"

#include <algorithm>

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

void summariseDesign(Project& p) {
  DesignRecord& d = p.design;
  const int rocks = std::min<int>(p.run.settings.nit, p.results.rocks());
  const SlopeState& slope = p.run.slope;
  d.points = computeDesignValues(p.results, rocks, slope, analysisPoints(p));
  d.envelopes = computeEnvelopes(p.results, rocks, slope);
  d.netEvents = d.netLog.events;
  d.endModes = countEndModes(p.results, rocks, p.run.targets.nnets, d.netEvents, &slope);
  d.nets = computeNetStatistics(d.netEvents, p.run.targets, p.results, rocks);
  keepProfile(slope, d);
  d.available = true;
}

}  // namespace cragwend
