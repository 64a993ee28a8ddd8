// Parallel run; see parallel_run.h.
#include "model/parallel_run.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "model/project.h"
#include "model/run_plot.h"
#include "results/design_summary.h"
#include "results/summary.h"

namespace cragwend {

namespace {

// A worker's host: keeps the engine's messages for the main thread.
class CollectingHost : public Host {
 public:
  // Tags the message with the rock being dropped, so the main thread can later restore rock order
  // across workers.
  void message(const Message& m) override { messages.push_back({rock, m}); }
  void setBusy(bool) override {}
  void setProgressMaximum(int) override {}
  void setProgressValue(int) override {}
  int rock = 0;
  std::vector<std::pair<int, Message>> messages;
};

// A private copy of the project for one thread.
struct Worker {
  // Declared before the project, which is given its address, so that it is destroyed after it.
  CollectingHost host;
  std::unique_ptr<Project> project;
};

void copyProject(const Project& from, Project& to) {
  for (std::uint16_t id = 0; id < kFieldCount; ++id) {
    const FieldId f{id};
    for (int i = 1; i <= fieldInfo(f).count; ++i) to.record.setText(f, i, from.record.text(f, i));
  }
  to.record.xrockdraw = from.record.xrockdraw;
  to.record.yrockdraw = from.record.yrockdraw;
  to.record.rockloopclosed = from.record.rockloopclosed;
  to.record.nanalysis = from.record.nanalysis;
  to.datastatus = from.datastatus;
  // Carries over what prepareRun set up, so the copy must be taken after that call.
  to.run = from.run;
  to.run.settings.animate = 0;
}

void runRocks(Project& main, Worker& w, std::atomic<int>& next, std::atomic<int>& done,
              std::atomic<bool>& overflow, std::uint64_t seed) {
  Project& p = *w.project;
  const int nit = main.run.settings.nit;
  // The shared counter hands out each rock number once, in rising order, so a worker that draws
  // short runs simply takes more rocks.
  for (int k = next++; k <= nit; k = next++) {
    w.host.rock = k;
    p.design.netLog.rock = k;
    p.run.contact = ContactState{};
    // Seeding from the run's seed and the rock number keeps a rock's random sequence independent
    // of the worker that drops it.
    p.rng.reseed(seed, static_cast<std::uint64_t>(k));
    p.surfaces.Form1_Picture1.clear();  // marks of the engine are not kept
    startRock(p);
    if (!runModes(p)) {
      overflow = true;
      return;
    }
    storeRock(p.run, main.results, k);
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
  const int nit = p.run.settings.nit;
  threads = std::clamp(threads, 1, std::max(1, nit));
  // Sized once and never resized, because the threads and the projects hold pointers into its
  // elements.
  std::vector<Worker> workers(static_cast<size_t>(threads));
  for (Worker& w : workers) {
    w.project = std::make_unique<Project>(&w.host);
    copyProject(p, *w.project);
  }
  std::atomic<int> next{1}, done{0};
  std::atomic<bool> overflow{false};
  std::vector<std::thread> pool;
  for (Worker& w : workers) pool.emplace_back([&, wp = &w] { runRocks(p, *wp, next, done, overflow, seed); });
  // Overflow must end the wait too: the rock that overflowed is not counted, so done would never
  // reach nit.
  while (done < nit && !overflow) {
    p.host().setProgressValue(done);
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  // Joining comes before the workers' messages and events are read, as they are filled without a
  // lock.
  for (auto& t : pool) t.join();
  p.host().setProgressValue(done);
  p.host().setBusy(false);

  std::vector<std::pair<int, Message>> messages;
  for (Worker& w : workers) messages.insert(messages.end(), w.host.messages.begin(), w.host.messages.end());
  std::stable_sort(messages.begin(), messages.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  for (auto& [rock, m] : messages) p.host().message(m);
  // The net crossings of all workers, rock by rock (each rock's in step order).
  std::vector<NetEvent>& events = p.design.netLog.events;
  for (Worker& w : workers)
    events.insert(events.end(), w.project->design.netLog.events.begin(), w.project->design.netLog.events.end());
  // One worker handles all of a rock's events, so a stable sort keeps their step order. Workers
  // holding rocks 1, 3 and 2, 4 merge to 1, 2, 3, 4.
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
