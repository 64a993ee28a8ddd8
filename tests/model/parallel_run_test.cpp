// SPDX-License-Identifier: GPL-3.0-or-later
// A parallel run gives the same rocks whatever the number of threads.
#include <gtest/gtest.h>

#include "run/parallel_run.h"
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

}  // namespace
}  // namespace cragwend
