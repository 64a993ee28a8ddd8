// SPDX-License-Identifier: GPL-3.0-or-later
// Parallel run; see parallel_run.h.
#include "run/parallel_run.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <new>
#include <thread>
#include <vector>

#include "engine/engine_context.h"
#include "model/project.h"
#include "results/design_summary.h"
#include "results/envelope_gather.h"
#include "results/run_plot.h"
#include "results/summary.h"
#include "run/memory_check.h"
#include "run/rock_draws.h"

namespace cragwend {

namespace {

// A worker's sink: keeps the engine's messages and net events, stamped with
// the rock, for the main thread; drops the marks (nothing is animated).
class CollectingSink : public EngineSink {
 public:
  void circle(float, float, float, Rgb) override {}
  void line(float, float, float, float, Rgb) override {}
  void message(const Message& m) override {
    messages.push_back({rock, m});
    messages.back().second.rock = rock;  // as the one-thread run names it
  }
  void netEvent(const NetEvent& e) override {
    events.push_back(e);
    events.back().rock = rock;
  }
  int rock = 0;
  std::vector<std::pair<int, Message>> messages;
  std::vector<NetEvent> events;
};

// Room for the rocks a worker stores, taken from the allocator ahead of
// them. Each thread allocates from a heap of its own, which the C library
// grows by what each allocation lacks, one system call of a page or two at
// a time; every such call holds the process's memory map and so stalls
// the page faults of all the other workers (a 10,000-rock run made some
// 80,000 of them). Allocating and freeing one large block grows the heap
// once for the rocks to come. That holds where blocks this large come from
// the heaps and freed room is kept (the runner sets the allocator so);
// elsewhere the block is mapped and unmapped and nothing else changes.
class HeapRoom {
 public:
  static constexpr std::uint64_t kStep = 30u << 20;
  // Called with the bytes of each rock stored: grows the heap when the
  // rocks have taken the room grown so far.
  void take(std::uint64_t bytes) {
    used_ += bytes;
    if (used_ < grown_) return;
    void* volatile block = std::malloc(kStep);  // volatile: the pair must not be optimised away
    std::free(block);
    grown_ += kStep;
  }

 private:
  std::uint64_t used_ = 0, grown_ = 0;
};

// What one thread drops its rocks with: a copy of the gathered run state and
// its own generator, reseeded for every rock.
struct Worker {
  explicit Worker(const RunState& from) : run(from) {
    run.settings.animate = 0;
    ungathered.reserve(256);  // so that handing a rock over does not itself allocate
  }
  RunState run;
  UniformRandom rng;
  CollectingSink sink;
  HeapRoom room;
  std::vector<int> ungathered;  // rocks stored whose envelope cells wait for the gather
};

// What the threads share: the next rock to take, the rocks done, and why
// they stopped early.
struct Shared {
  std::atomic<std::int64_t> next{1};  // 64-bit: every thread takes one past the last rock
  std::atomic<int> done{0};
  std::atomic<bool> overflow{false}, outOfMemory{false}, stop{false};
  MemoryBudget budget;
  bool stopped() const { return overflow || outOfMemory || stop; }
  // The workers still taking rocks, under m; the last one to end says so
  // on ended, so that the run goes on without waiting out a progress tick.
  std::mutex m;
  std::condition_variable ended;
  size_t running = 0;
  void workerEnded(size_t count = 1) {
    std::lock_guard<std::mutex> lock(m);
    running -= count;
    if (running == 0) ended.notify_all();
  }
};

void runRocks(Project& main, RockResults& results, Worker& w, Shared& sh, std::uint64_t seed) {
  EngineContext ctx{w.run, w.rng, w.sink};
  const int nit = main.run.settings.nit;
  // Rock k of a shard draws as rock first + k - 1 of the whole run.
  const std::int64_t first = main.run.firstrock;
  w.room.take(0);  // room for the first rocks
  for (std::int64_t taken = sh.next++; taken <= nit && !sh.stopped(); taken = sh.next++) {
    const int k = static_cast<int>(taken);
    w.sink.rock = k;
    const std::int64_t stream = first + k - 1;
    try {
      if (w.run.draws.active) {
        main.rockdraws[static_cast<size_t>(k) - 1] = setUpDrawnRock(w.run, w.rng, stream);
      } else {
        w.run.contact = ContactState{};
        w.rng.reseed(seed, static_cast<std::uint64_t>(stream));
      }
      startRock(w.run);
      if (!runModes(ctx)) {
        sh.overflow = true;
        return;
      }
      const std::uint64_t charge = storedRockCharge(w.run, k);
      if (!sh.budget.take(charge)) {
        sh.outOfMemory = true;
        return;
      }
      storeRockResults(w.run, results, k);
      w.ungathered.push_back(k);
      gatherEnvelopes(results, w.ungathered, false);
      w.room.take(charge);
    } catch (const std::bad_alloc&) {
      sh.outOfMemory = true;
      return;
    }
    ++sh.done;
  }
}

// The envelope cells of a worker's last rocks, once it takes no more.
void handOverCells(RockResults& results, Worker& w, Shared& sh) {
  try {
    gatherEnvelopes(results, w.ungathered, true);
  } catch (const std::bad_alloc&) {
    sh.outOfMemory = true;
  }
}

// The rocks 1..K stored without a gap; the ones after the first gap, which
// other threads finished out of order, are put back to nothing, so that the
// run keeps its rocks in order, as the one-thread run does.
int keepLeadingRocks(RockResults& results, int nit) {
  int kept = 0;
  while (kept < nit && results.endmode(kept + 1) != 0) ++kept;
  for (int k = kept + 1; k <= nit; ++k) {
    results.track(k) = RockTrack{};
    results.digest(k) = RockDigest{};
    results.nsteps(k) = 0;
    results.endmode(k) = 0;
    for (int j = 1; j <= results.points(); ++j) results.xrockfinal(j, k) = results.yrockfinal(j, k) = 0.0f;
  }
  return kept;
}

}  // namespace

RunOutcome dropRockParallel(Project& p, int threads, std::uint64_t seed) {
  RunOutcome out;
  if (!testCompleteness(p)) {
    out.status = RunOutcome::Status::MissingData;
    return out;
  }
  p.host().setBusy(true);
  Shared sh;
  // Each thread holds one rock's step arrays: the memory check counts them.
  if (!prepareRun(p, out.reason, threads, &sh.budget)) {
    p.host().setBusy(false);
    return out;
  }
  p.run.draws.seed = seed;
  const int nit = p.run.settings.nit;
  threads = std::clamp(threads, 1, std::max(1, nit));
  std::vector<std::unique_ptr<Worker>> workers;
  try {
    for (int i = 0; i < threads; ++i) workers.push_back(std::make_unique<Worker>(p.run));
  } catch (const std::bad_alloc&) {
    sh.outOfMemory = true;
  }
  std::vector<std::thread> pool;
  sh.running = workers.size();
  try {
    pool.reserve(workers.size());
    for (auto& w : workers)
      pool.emplace_back([&, wp = w.get()] {
        runRocks(p, p.results, *wp, sh, seed);
        handOverCells(p.results, *wp, sh);
        sh.workerEnded();
      });
  } catch (...) {
    // No more threads to be had: the ones started take every rock.
  }
  if (const size_t idle = workers.size() - pool.size(); idle > 0) sh.workerEnded(idle);
  if (pool.empty() && !workers.empty()) {
    runRocks(p, p.results, *workers.front(), sh, seed);
    handOverCells(p.results, *workers.front(), sh);
  }
  {
    std::unique_lock<std::mutex> lock(sh.m);
    while (!sh.ended.wait_for(lock, std::chrono::milliseconds(20), [&] { return sh.running == 0; })) {
      lock.unlock();
      p.host().setProgressValue(sh.done);
      // Stop: the workers take no more rocks and finish the ones they hold.
      if (p.host().stopRequested()) sh.stop = true;
      lock.lock();
    }
  }
  for (auto& t : pool) t.join();
  p.host().setProgressValue(sh.done);

  // A stopped run keeps the rocks before the first one it did not finish,
  // as the one-thread run keeps those before the Stop.
  const bool stopped = sh.stop && !sh.overflow && !sh.outOfMemory;
  const int kept = stopped ? keepLeadingRocks(p.results, nit) : nit;
  std::vector<std::pair<int, Message>> messages;
  for (auto& w : workers)
    for (auto& m : w->sink.messages)
      if (m.first <= kept) messages.push_back(m);
  std::stable_sort(messages.begin(), messages.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  // Told while the run is still busy, as the one-thread run tells them.
  for (auto& [rock, m] : messages) p.host().message(m);
  p.host().setBusy(false);
  // The net crossings of all workers, rock by rock (each rock's in step order).
  std::vector<NetEvent>& events = p.design.netLog.events;
  for (auto& w : workers) events.insert(events.end(), w->sink.events.begin(), w->sink.events.end());
  std::stable_sort(events.begin(), events.end(), [](const NetEvent& a, const NetEvent& b) { return a.rock < b.rock; });
  if (stopped) std::erase_if(events, [&](const NetEvent& e) { return e.rock > kept; });

  if (sh.overflow) {
    out.reason = "the step index of a rock passed 32767";
    return out;
  }
  // The main project's contact record is left as a fresh one, as each rock saw it.
  p.run.contact = ContactState{};
  out.rocksDone = stopped ? kept : sh.done.load();
  out.status = stopped && kept < nit ? RunOutcome::Status::Stopped : RunOutcome::Status::Completed;
  if (sh.outOfMemory) {
    workers.clear();
    out.rocksDone = keepLeadingRocks(p.results, nit);
    std::erase_if(events, [&](const NetEvent& e) { return e.rock > out.rocksDone; });
    endRunWithoutMemory(p, out);
  }
  finishRun(p, out, threads);
  return out;
}

}  // namespace cragwend
