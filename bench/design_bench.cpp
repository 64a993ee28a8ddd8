// SPDX-License-Identifier: GPL-3.0-or-later
// Speed of the design outputs at the end of a run: the design values at the
// analysis points (with the bounce height of every passage), the envelopes
// over every stored step, the end modes and the net statistics, for runs of
// the example with two nets and three analysis points; and the size of the
// exported run plot.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <stdexcept>

#include "files/project_files.h"
#include "results/design_summary.h"
#include "results/results_export.h"
#include "run/open_project.h"
#include "run/parallel_run.h"

namespace cragwend {
namespace {

// The example lies beside this folder in the source tree.
std::string netsExample() {
  return (std::filesystem::path(__FILE__).parent_path().parent_path() / "examples" / "nets-and-analysis.rox").string();
}

void BM_SummariseDesign(benchmark::State& state) {
  NullHost host;
  OpenProject p(&host);
  if (!openProject(p, netsExample()).done) throw std::runtime_error("cannot open " + netsExample());
  p.record.setText(field::Form1::Text24, std::to_string(state.range(0)));
  dropRockParallel(p, 8, 1);
  double steps = 0;
  for (int k = 1; k <= p.results.rocks(); ++k) steps += p.results.nsteps(k) + 1;
  for (auto _ : state) {
    summariseDesign(p);
    benchmark::DoNotOptimize(p.design.envelopes.bins.data());
  }
  state.counters["rock_steps"] = benchmark::Counter(steps * static_cast<double>(state.iterations()),
                                                    benchmark::Counter::kIsRate);
}
BENCHMARK(BM_SummariseDesign)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

// Writing the run plot of a run of the example, each rock's path thinned to
// a quarter pixel; the counter svg_bytes is the figure to watch (a 10,000
// rock run plot stays well under 25 MB).
void BM_ExportRunPlot(benchmark::State& state) {
  NullHost host;
  OpenProject p(&host);
  if (!openProject(p, netsExample()).done) throw std::runtime_error("cannot open " + netsExample());
  p.record.setText(field::Form1::Text24, std::to_string(state.range(0)));
  dropRockParallel(p, 8, 1);
  const auto dir = std::filesystem::temp_directory_path() / "cragwend-bench-runplot";
  ExportOptions o;
  o.pictures = {"runplot"};
  std::string error;
  for (auto _ : state)
    if (!writeResultsFiles(p, dir.string(), o, error)) throw std::runtime_error(error);
  state.counters["svg_bytes"] = static_cast<double>(std::filesystem::file_size(dir / "runplot.svg"));
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_ExportRunPlot)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
}  // namespace cragwend
