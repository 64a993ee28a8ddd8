// SPDX-License-Identifier: GPL-3.0-or-later
// Speed of the motion engine: rock-steps per second of whole runs through
// the driver, with no animation and a host that shows nothing.
#include <benchmark/benchmark.h>

#include "bench_projects.h"
#include "run/open_project.h"
#include "run/run_driver.h"

namespace cragwend {
namespace {

// 100 disc rocks (a = 0.5 m) on the default slope. Every iteration replays
// the same run from the default seed.
void BM_DropHundredDefaultDiscs(benchmark::State& state) {
  NullHost host;
  OpenProject p(&host);
  bench::confirmDefault(p, 1, "0.5", "", 100);
  double steps = 0;
  for (auto _ : state) {
    p.rng.reseed(UniformRandom::kDefaultSeed);
    dropRock(p);
    for (int k = 1; k <= p.results.rocks(); ++k) steps += p.results.nsteps(k) + 1;
  }
  state.counters["rock_steps"] = benchmark::Counter(steps, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_DropHundredDefaultDiscs)->Unit(benchmark::kMillisecond);

// Contact detection, plain pass (every pair) against the pruned pass: 20
// rocks per iteration of a disc (21 entries) or a 29-vertex user rock (30
// entries), on the default slope (11 segments) or a 50-point slope.
void BM_DetectionPass(benchmark::State& state) {
  const bool pruned = state.range(0) == 1, fifty = state.range(1) == 1, user = state.range(2) == 1;
  NullHost host;
  OpenProject p(&host);
  if (fifty) bench::fiftyPointSlope(p);
  bench::confirmDefault(p, 1, "0.5", "", 20);
  if (user) bench::userRock29(p);
  p.run.contact.plainDetection = !pruned;
  double steps = 0;
  for (auto _ : state) {
    p.rng.reseed(UniformRandom::kDefaultSeed);
    dropRock(p);
    for (int k = 1; k <= p.results.rocks(); ++k) steps += p.results.nsteps(k) + 1;
  }
  state.counters["rock_steps"] = benchmark::Counter(steps, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_DetectionPass)
    ->ArgNames({"pruned", "slope50", "user29"})
    ->ArgsProduct({{0, 1}, {0, 1}, {0, 1}})
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace cragwend

BENCHMARK_MAIN();
