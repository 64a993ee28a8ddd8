// SPDX-License-Identifier: GPL-3.0-or-later
// Speed of calibration: candidates per minute on the example projects, each
// candidate 500 rocks on all processors, over one parameter (the rolling
// resistance of the slope's regions), observations drawn from a run of the
// project itself. The calibration example varies its three materials
// against its own observed.csv.
//
//   build/bench/cragwend_bench --benchmark_filter=BM_Calibration
//
// A Release build gives the real figures; "candidates_per_min" is the one
// to read.
#include <benchmark/benchmark.h>

#include <chrono>
#include <stdexcept>
#include <string>
#include <thread>

#include "base/file_io.h"
#include "base/number_text.h"
#include "calibration/calibration.h"
#include "files/project_files.h"
#include "model/project.h"
#include "run/open_project.h"
#include "run/parallel_run.h"

namespace cragwend {
namespace {

constexpr int kRocks = 500;
constexpr int kBudget = 30;

std::unique_ptr<OpenProject> openExample(const std::string& name) {
  auto p = std::make_unique<OpenProject>();
  const Verdict v = openProject(*p, std::string(CRAGWEND_SOURCE_DIR) + "/examples/" + name);
  if (!v.done) throw std::runtime_error(name + ": " + v.message.text);
  return p;
}

// The stop positions of 100 rocks of the project itself, seeded apart.
std::string observedOf(const std::string& name) {
  auto p = openExample(name);
  p->record.setText(field::Form1::Text24, "100");
  p->record.setChecked(field::Form1::Check1, 1, false);
  dropRockParallel(*p, 4, 99);
  std::string csv = "x_stop_m\n";
  for (int k = 1; k <= 100; ++k) csv += generalText(p->results.digest(k).xfinal) + "\n";
  return csv;
}

void BM_Calibration(benchmark::State& state, const char* name) {
  const std::string example = name;
  const bool site = example == "calibration/site.rox";
  std::string observed, space;
  if (site) {
    std::string error;
    readWholeFile(std::string(CRAGWEND_SOURCE_DIR) + "/examples/calibration/observed.csv", 1 << 20, observed, error);
    readWholeFile(std::string(CRAGWEND_SOURCE_DIR) + "/examples/calibration/space.json", 1 << 20, space, error);
  } else {
    observed = observedOf(example);
    auto p = openExample(example);
    std::string regions;
    for (int r = 2; r < p->run.slope.nslopepoints - 2; ++r) regions += (regions.empty() ? "" : ", ") + std::to_string(r);
    space = R"({"parameters": [{"segments": [)" + regions + R"(], "coefficient": "rolling", "min": 0.2, "max": 0.8}]})";
  }
  CalibrationSettings s;
  s.rocks = kRocks;
  s.budget = site ? 3 * kScanPoints + kBudget : kBudget;
  s.seed = 5;
  s.threads = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
  double candidates = 0, seconds = 0;
  for (auto _ : state) {
    state.PauseTiming();
    Observations obs;
    SearchSpace sp;
    if (!readObservations(observed, obs).empty() || !readSearchSpace(space, sp).empty())
      throw std::runtime_error(example + ": the observations or the space cannot be read");
    std::vector<CalibrationInput> inputs;
    inputs.push_back({example, openExample(example)});
    Calibration c;
    std::string error;
    if (!c.prepare(std::move(inputs), std::move(obs), std::move(sp), s, nullptr, error))
      throw std::runtime_error(example + ": " + error);
    state.ResumeTiming();
    const auto started = std::chrono::steady_clock::now();
    const CalibrationResult r = c.run({}, error);
    seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    if (!error.empty()) state.SkipWithError(error.c_str());
    candidates += static_cast<double>(r.candidates.size());
  }
  state.counters["candidates_per_min"] = seconds > 0 ? candidates / seconds * 60 : 0;
  state.counters["rocks_per_candidate"] = kRocks;
  state.counters["threads"] = s.threads;
}
BENCHMARK_CAPTURE(BM_Calibration, disc, "disc.rox")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_Calibration, octagon, "octagon.rox")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_Calibration, nets_and_analysis, "nets-and-analysis.rox")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_Calibration, calibration_site, "calibration/site.rox")->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace cragwend
