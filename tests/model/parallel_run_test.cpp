// SPDX-License-Identifier: GPL-3.0-or-later
// A parallel run gives the same rocks whatever the number of threads.
#include <gtest/gtest.h>

#include <atomic>
#include <new>

#include "base/parallel_tasks.h"
#include "run/parallel_run.h"
#include "run/timestep_check_run.h"
#include "support/project_fixture.h"

namespace cragwend {
namespace {

// Every stored value of every rock, in order.
std::vector<float> flatten(const RockResults& r) {
  std::vector<float> out;
  for (int k = 1; k <= r.rocks(); ++k) {
    out.push_back(r.nsteps(k));
    out.push_back(r.endmode(k));
    const RockTrack& t = r.track(k);
    for (const auto v : {t.x(), t.y(), t.vx(), t.vy(), t.w()}) out.insert(out.end(), v.begin(), v.end());
  }
  return out;
}

TEST(ParallelRun, SameResultsForEveryThreadCount) {
  std::vector<float> reference;
  for (int threads : {1, 3, 8}) {
    OpenProject p;
    test::confirmAll(p, 7, "", "1", "");
    p.record.setText(field::Form1::Text24, "12");
    p.record.setText(field::frmadvanced::Text12, "2000");
    RunOutcome out = dropRockParallel(p, threads, 42);
    ASSERT_EQ(out.status, RunOutcome::Status::Completed) << threads;
    ASSERT_EQ(out.rocksDone, 12);
    auto flat = flatten(p.results);
    if (reference.empty()) reference = flat;
    else EXPECT_EQ(flat, reference) << threads << " threads";
  }
}

// Every task runs exactly once on any number of threads; a task that fails
// (as one that runs out of memory does) is reported to the caller once all
// have ended, and the others still run.
TEST(ParallelTasks, EveryTaskRunsOnceAndAFailureReachesTheCaller) {
  for (int threads : {0, 1, 3, 40}) {
    std::vector<std::atomic<int>> runs(25);
    std::vector<Task> tasks;
    for (size_t i = 0; i < runs.size(); ++i) tasks.push_back([&runs, i] { ++runs[i]; });
    runTasks(tasks, threads);
    for (size_t i = 0; i < runs.size(); ++i) EXPECT_EQ(runs[i], 1) << threads << " threads, task " << i;

    tasks.insert(tasks.begin() + 5, [] { throw std::bad_alloc(); });
    EXPECT_THROW(runTasks(tasks, threads), std::bad_alloc) << threads << " threads";
    for (size_t i = 0; i < runs.size(); ++i) EXPECT_EQ(runs[i], 2) << threads << " threads, task " << i;
  }
  runTasks({}, 4);
}

// A run that keeps the tracks of its first rocks only holds places for
// those; the others' results come from their digests and the envelope
// gather, the same as when every track is kept.
TEST(ParallelRun, KeptTracksOnlyHavePlacesAndChangeNoResult) {
  auto run = [](int keep, OpenProject& p) {
    test::confirmAll(p, 7, "", "1", "");
    p.record.setText(field::Form1::Text24, "12");
    p.record.setText(field::frmadvanced::Text12, "2000");
    p.run.keeptracks = keep;
    ASSERT_EQ(dropRockParallel(p, 3, 42).rocksDone, 12);
  };
  OpenProject all, few;
  run(-1, all);
  run(4, few);
  EXPECT_TRUE(few.results.holdsTrack(4));
  EXPECT_FALSE(few.results.holdsTrack(5));
  EXPECT_TRUE(few.results.track(5).empty());
  EXPECT_EQ(few.results.xhist(0, 5), 0.0f);
  for (int k = 1; k <= 12; ++k) {
    SCOPED_TRACE(k);
    const std::span<const float> x = few.results.track(k).x();
    const std::vector<float> expected =
        k <= 4 ? std::vector<float>(all.results.track(k).x().begin(), all.results.track(k).x().end()) : std::vector<float>{};
    EXPECT_EQ(std::vector<float>(x.begin(), x.end()), expected);
    EXPECT_EQ(few.results.digest(k).xfinal, all.results.digest(k).xfinal);
  }
  few.results.track(6).resize(3, 1.0f, 1.0f);  // a rock without a place keeps nothing
  EXPECT_TRUE(few.results.track(6).empty());
  const EnvelopeTable& a = all.design.envelopes, &b = few.design.envelopes;
  ASSERT_FALSE(a.empty());
  ASSERT_EQ(a.bins.size(), b.bins.size());
  for (size_t i = 0; i < a.bins.size(); ++i)
    for (size_t q = 0; q < kEnvelopeQuantities; ++q) {
      EXPECT_EQ(a.bins[i].values[q].rocks, b.bins[i].values[q].rocks);
      EXPECT_EQ(a.bins[i].values[q].p95, b.bins[i].values[q].p95);
    }
}

}  // namespace
}  // namespace cragwend

namespace cragwend {
namespace {

// A host whose Stop is pressed before the run begins.
class StoppingHost : public NullHost {
 public:
  bool stopRequested() override { return true; }
};

// Stop ends a threaded run at the next progress tick: the rocks before the
// first one not finished are kept, the same rocks an unstopped run of that
// many drops, and none after them.
TEST(ParallelRun, StopKeepsTheLeadingRocksAndNoneAfter) {
  auto prepare = [](OpenProject& p, const char* rocks) {
    test::confirmAll(p, 7, "", "1", "");
    p.record.setText(field::Form1::Text24, rocks);
    p.record.setText(field::frmadvanced::Text12, "2000");
  };
  StoppingHost host;
  OpenProject stopped(&host);
  prepare(stopped, "20000");
  const RunOutcome out = dropRockParallel(stopped, 3, 42);
  ASSERT_EQ(out.status, RunOutcome::Status::Stopped);
  ASSERT_LT(out.rocksDone, 20000);
  for (int k = out.rocksDone + 1; k <= 20000; ++k) ASSERT_EQ(stopped.results.endmode(k), 0) << k;
  if (out.rocksDone == 0) return;
  OpenProject whole;
  prepare(whole, std::to_string(out.rocksDone).c_str());
  ASSERT_EQ(dropRockParallel(whole, 2, 42).rocksDone, out.rocksDone);
  for (int k = 1; k <= out.rocksDone; ++k) {
    ASSERT_EQ(stopped.results.nsteps(k), whole.results.nsteps(k)) << k;
    ASSERT_EQ(stopped.results.xhist(stopped.results.nsteps(k), k), whole.results.xhist(whole.results.nsteps(k), k))
        << k;
  }
}

// The program's run command: an animated run one rock after the other, any
// other on threads with the project's seed, or without one the runner's
// default first and new rocks at every later run.
TEST(ProgramRun, OnThreadsUnlessAnimatedWithTheSeedOfTheProject) {
  OpenProject p;
  test::confirmAll(p, 7, "", "1", "");
  p.record.setChecked(field::Form1::Check1, 1, true);
  EXPECT_FALSE(programRunManner(p).threads);
  p.record.setChecked(field::Form1::Check1, 1, false);
  const RunManner first = programRunManner(p), second = programRunManner(p);
  ASSERT_TRUE(first.threads);
  EXPECT_GE(*first.threads, 1);
  EXPECT_EQ(first.seed, UniformRandom::kDefaultSeed);
  EXPECT_NE(second.seed, first.seed);
  p.record.setText(field::frmadvanced::txtseed, "77");
  EXPECT_EQ(programRunManner(p).seed, 77u);
  EXPECT_EQ(programRunManner(p).seed, 77u);
}

}  // namespace
}  // namespace cragwend
