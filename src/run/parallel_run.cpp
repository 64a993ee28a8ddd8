// Parallel run; see parallel_run.h.
#include "run/parallel_run.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/engine_context.h"
#include "model/project.h"
#include "run/rock_draws.h"
#include "results/design_summary.h"
#include "results/run_plot.h"
#include "results/summary.h"

namespace cragwend {

namespace {

// A worker's sink: keeps the engine's messages and net events, stamped with
// the rock, for the main thread; drops the marks (nothing is animated).
class CollectingSink : public EngineSink {
 public:
  void circle(float, float, float, Rgb) override {}
  void line(float, float, float, float, Rgb) override {}
  void message(const Message& m) override { messages.push_back({rock, m}); }
  void netEvent(const NetEvent& e) override {
    events.push_back(e);
    events.back().rock = rock;
  }
  int rock = 0;
  std::vector<std::pair<int, Message>> messages;
  std::vector<NetEvent> events;
};

// What one thread drops its rocks with: a copy of the gathered run state and
// its own generator, reseeded for every rock.
struct Worker {
  explicit Worker(const RunState& from) : run(from) { run.settings.animate = 0; }
  RunState run;
  UniformRandom rng;
  CollectingSink sink;
};

void runRocks(Project& main, RockResults& results, Worker& w, std::atomic<int>& next,
              std::atomic<int>& done, std::atomic<bool>& overflow, std::uint64_t seed) {
  EngineContext ctx{w.run, w.rng, w.sink};
  const int nit = main.run.settings.nit;
  for (int k = next++; k <= nit; k = next++) {
    w.sink.rock = k;
    if (w.run.draws.active) {
      main.rockdraws[static_cast<size_t>(k) - 1] = setUpDrawnRock(w.run, w.rng, k);
    } else {
      w.run.contact = ContactState{};
      w.rng.reseed(seed, static_cast<std::uint64_t>(k));
    }
    startRock(w.run);
    if (!runModes(ctx)) {
      overflow = true;
      return;
    }
    storeRock(w.run, results, k);
    ++done;
  }
}

}  // namespace

RunOutcome dropRockParallel(Project& p, int threads, std::uint64_t seed) {
  RunOutcome out;
  if (!testCompleteness(p)) {
    out.status = RunOutcome::Status::MissingData;
    return out;
  }
  p.host().setBusy(true);
  if (!prepareRun(p, out.reason)) {
    p.host().setBusy(false);
    return out;
  }
  p.run.draws.seed = seed;
  const int nit = p.run.settings.nit;
  threads = std::clamp(threads, 1, std::max(1, nit));
  std::vector<std::unique_ptr<Worker>> workers;
  for (int i = 0; i < threads; ++i) workers.push_back(std::make_unique<Worker>(p.run));
  std::atomic<int> next{1}, done{0};
  std::atomic<bool> overflow{false};
  std::vector<std::thread> pool;
  for (auto& w : workers)
    pool.emplace_back([&, wp = w.get()] { runRocks(p, p.results, *wp, next, done, overflow, seed); });
  while (done < nit && !overflow) {
    p.host().setProgressValue(done);
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  for (auto& t : pool) t.join();
  p.host().setProgressValue(done);
  p.host().setBusy(false);

  std::vector<std::pair<int, Message>> messages;
  for (auto& w : workers) messages.insert(messages.end(), w->sink.messages.begin(), w->sink.messages.end());
  std::stable_sort(messages.begin(), messages.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  for (auto& [rock, m] : messages) p.host().message(m);
  // The net crossings of all workers, rock by rock (each rock's in step order).
  std::vector<NetEvent>& events = p.design.netLog.events;
  for (auto& w : workers) events.insert(events.end(), w->sink.events.begin(), w->sink.events.end());
  std::stable_sort(events.begin(), events.end(), [](const NetEvent& a, const NetEvent& b) { return a.rock < b.rock; });

  if (overflow) {
    out.reason = "the step index of a rock passed 32767";
    return out;
  }
  // The main project's contact record is left as a fresh one, as each rock saw it.
  p.run.contact = ContactState{};
  out.rocksDone = done;
  out.status = RunOutcome::Status::Completed;
  redrawRunPlot(p);
  summariseAnalysisPoints(p);
  summariseDesign(p);
  return out;
}

}  // namespace cragwend
