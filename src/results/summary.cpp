// SPDX-License-Identifier: GPL-3.0-or-later
// Summarise analysis points; see summary.h.
//
// Every stored step pair (s, s+1), s = 1 .. nsteps(k) - 1, of every rock is
// tested against every analysis point; the pair (0, 1) is never examined, so
// the start position cannot give a passage. A passage takes the values
// stored at step s, the first step of the pair; nothing is interpolated.
// The counts, the extremes and the samples all rest on the same passage
// test, so point i has exactly ncrossings(i) samples for the histograms.
#include "results/summary.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <memory>

#include "base/number_text.h"
#include "model/project.h"
#include "results/rock_digest.h"

namespace cragwend {

namespace {

// The five quantities in the order of the sample tables and the panel rows:
// vx, vy, w, vabs, ke.
constexpr int kQuantities = 5;
using Values = std::array<float, kQuantities>;


int rocksOfRun(const Project& p) { return std::min<int>(p.run.settings.nit, p.results.rocks()); }

// Calls f(values) for every passage of point i (of the points xs), rock 1
// first, then by step.
template <class F>
void forEachPassage(const Project& p, const std::vector<float>& xs, int i, F&& f) {
  DigestView view(p.results, &xs, nullptr, nullptr);
  for (int k = 1; k <= rocksOfRun(p); ++k)
    for (const PassageSample& s : view.of(k).passages[static_cast<size_t>(i - 1)])
      f(Values{s.vx, s.vy, s.w, s.vabs, s.ke});
}

struct Extremes {
  Values max, min;
  std::int32_t count = 0;
};

// Panel rows 1..10: maximum then minimum of vx, vy, w, vabs, ke.
void writePanel(std::array<std::string, 11>& panel, const Extremes& e) {
  for (int q = 0; q < kQuantities; ++q) {
    panel[static_cast<size_t>(2 * q + 1)] = e.count == 0 ? "No data" : generalText(e.max[q]);
    panel[static_cast<size_t>(2 * q + 2)] = e.count == 0 ? "No data" : generalText(e.min[q]);
  }
}

// What the points' tasks share: the points, each point's samples until the
// tables are sized for the largest count, and the points still to do.
struct SummaryWork {
  std::vector<float> xs;
  std::vector<std::array<std::vector<float>, kQuantities>> samples;  // [point - 1][quantity]
  std::atomic<int> left{0};
};

// Point i's passages: its count, extremes and panel, and its samples kept.
void summarisePoint(Project& p, SummaryWork& w, int i) {
  AnalysisSummary& sum = p.summary;
  Extremes e;
  e.max.fill(-99999999.0f);
  e.min.fill(99999999.0f);
  auto& samples = w.samples[static_cast<size_t>(i - 1)];
  forEachPassage(p, w.xs, i, [&](const Values& v) {
    ++e.count;
    for (int q = 0; q < kQuantities; ++q) {
      if (v[q] > e.max[q]) e.max[q] = v[q];
      if (v[q] < e.min[q]) e.min[q] = v[q];
      samples[static_cast<size_t>(q)].push_back(v[q]);
    }
  });
  sum.xpoint(i) = w.xs[static_cast<size_t>(i - 1)];
  sum.ncrossings(i) = e.count;
  if (i < static_cast<int>(sum.texts.size())) writePanel(sum.texts[static_cast<size_t>(i)], e);
}

// The sample tables, sized for the largest count of any point.
void storeSamples(Project& p, SummaryWork& w) {
  AnalysisSummary& sum = p.summary;
  const int npoints = static_cast<int>(w.xs.size());
  int maxcount = 0;
  for (int i = 1; i <= npoints; ++i) maxcount = std::max<int>(maxcount, sum.ncrossings(i));
  std::array<SampleTable*, kQuantities> tables{&sum.vxcross, &sum.vycross, &sum.wcross, &sum.vabscross,
                                               &sum.kecross};
  for (SampleTable* t : tables) t->redim(maxcount, npoints);
  for (int i = 1; i <= npoints; ++i)
    for (int q = 0; q < kQuantities; ++q) {
      const std::vector<float>& values = w.samples[static_cast<size_t>(i - 1)][static_cast<size_t>(q)];
      for (size_t b = 0; b < values.size(); ++b) (*tables[static_cast<size_t>(q)])(static_cast<int>(b) + 1, i) = values[b];
    }
}

}  // namespace

bool passes(float x0, float x1, float xa) { return (x0 <= xa && xa < x1) || (x0 >= xa && xa > x1); }

std::vector<Task> analysisSummaryTasks(Project& p) {
  const int npoints = p.record.nanalysis;
  const BoundedArray<float>& xa = p.run.targets.xanalysis;
  if (npoints <= 0 || !xa.has(npoints)) return {};
  AnalysisSummary& sum = p.summary;
  // Half made, the summary holds parts of two runs.
  sum.available = false;
  sum.ncrossings.redim(1, npoints);
  sum.xpoint.redim(1, npoints);
  auto work = std::make_shared<SummaryWork>();
  for (int i = 1; i <= npoints; ++i) work->xs.push_back(xa(i));
  work->samples.resize(static_cast<size_t>(npoints));
  work->left = npoints;
  std::vector<Task> tasks;
  for (int i = 1; i <= npoints; ++i)
    tasks.push_back([&p, work, i] {
      summarisePoint(p, *work, i);
      // The last point to end fills the tables; a point that failed never
      // ends, and the summary stays unavailable.
      if (--work->left > 0) return;
      storeSamples(p, *work);
      work->samples.clear();
      p.summary.available = true;
    });
  return tasks;
}

void summariseAnalysisPoints(Project& p) { runTasks(analysisSummaryTasks(p), 1); }

}  // namespace cragwend
