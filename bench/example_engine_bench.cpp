// SPDX-License-Identifier: GPL-3.0-or-later
// Speed of the motion engine alone on the example projects: rock-steps per
// second of the mode loop (startRock and the modes, nothing stored, nothing
// summarised), one core, no animation, marks and messages dropped.
//
// For a count of instructions that does not move with a busy machine, run
// one iteration under callgrind with collection limited to the engine:
//   valgrind --tool=callgrind --toggle-collect='cragwend::startRock*'
//     --toggle-collect='cragwend::runModes*' build/bench/cragwend_bench
//     --benchmark_filter='BM_ExampleEngine/disc' --benchmark_min_time=0
// (one command line)
// and divide the instructions by the "steps" counter (rock-steps of the
// iterations it ran).
#include <benchmark/benchmark.h>

#include <stdexcept>
#include <string>

#include "base/random.h"
#include "engine/engine_context.h"
#include "files/project_files.h"
#include "model/run_state.h"
#include "run/open_project.h"
#include "run/run_driver.h"

namespace cragwend {
namespace {

constexpr int kRocks = 100;

// Opens examples/<name>.rox ready for kRocks rocks: gathered, sized, its
// run settings read, animation off.
void openExample(OpenProject& p, const std::string& name) {
  const Verdict v = openProject(p, std::string(CRAGWEND_SOURCE_DIR) + "/examples/" + name + ".rox");
  if (!v.done) throw std::runtime_error(name + ": " + v.message.text);
  p.record.setText(field::Form1::Text24, std::to_string(kRocks));
  p.record.setChecked(field::Form1::Check1, 1, false);
  std::string reason;
  if (!testCompleteness(p) || !prepareRun(p, reason)) throw std::runtime_error(name + ": cannot run " + reason);
}

void BM_ExampleEngine(benchmark::State& state, const char* name) {
  NullHost host;
  OpenProject p(&host);
  openExample(p, name);
  NullEngineSink sink;
  EngineContext ctx{p.run, p.rng, sink};
  double steps = 0;
  for (auto _ : state) {
    p.rng.reseed(UniformRandom::kDefaultSeed);
    for (int k = 1; k <= kRocks; ++k) {
      startRock(p.run);
      if (!runModes(ctx)) state.SkipWithError("step index overflow");
      steps += p.run.cur.step - 1;  // steps 0..step - 2 are the rock's
    }
  }
  state.counters["rock_steps"] = benchmark::Counter(steps, benchmark::Counter::kIsRate);
  state.counters["steps"] = steps;
}
BENCHMARK_CAPTURE(BM_ExampleEngine, disc, "disc")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ExampleEngine, octagon, "octagon")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ExampleEngine, drawn_rock, "drawn-rock")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ExampleEngine, square, "square")->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace cragwend
