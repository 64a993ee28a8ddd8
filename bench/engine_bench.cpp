// Speed of the motion engine: rock-steps per second of whole runs through
// the driver, with no animation and a host that shows nothing.
#include <benchmark/benchmark.h>

#include "bench_projects.h"
#include "model/run_driver.h"

namespace cragwend {
namespace {

// 100 disc rocks (a = 0.5 m) on the default slope. Every iteration replays
// the same run from the default seed.
void BM_DropHundredDefaultDiscs(benchmark::State& state) {
  NullHost host;
  Project p(&host);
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

}  // namespace
}  // namespace cragwend

BENCHMARK_MAIN();
