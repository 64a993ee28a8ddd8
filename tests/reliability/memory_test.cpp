// SPDX-License-Identifier: GPL-3.0-or-later
// The memory check: what a run sizes at its start, the limits of the
// process, and a run whose rocks outgrow the memory, which ends with the
// rocks finished so far instead of aborting.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <functional>

#include "run/memory_check.h"
#include "run/parallel_run.h"
#include "run/run_driver.h"
#include "support/project_fixture.h"
#include "support/recording_host.h"

namespace cragwend {
namespace {

TEST(MemoryCheck, CountsWhatARunSizesNotEveryRocksLongestTrack) {
  constexpr std::uint64_t MB = 1 << 20;
  // 10,000 rocks of Max Array Size 100,000: one step array set and one
  // longest track, not 10,000 of them.
  EXPECT_LT(runMemoryNeeded(10000, 100000, 21), 16 * MB);
  // Max Array Size 200,000,000: the step arrays alone take 4.4 GB.
  EXPECT_GT(runMemoryNeeded(1, 200000000, 21), 4400 * MB);
  // Each thread holds its own step arrays.
  EXPECT_GT(runMemoryNeeded(8, 1000000, 21, 8), 7 * runMemoryNeeded(8, 1000000, 21, 1) / 2);
  EXPECT_EQ(runMemoryNeeded(-1, -1, -1), runMemoryNeeded(0, 0, 0));
  EXPECT_EQ(storedRockBytes(-1), storedRockBytes(-2));
  EXPECT_GT(rockMemoryCharge(999), storedRockBytes(999) + 1000 * 8);
}

TEST(MemoryCheck, ABudgetGivesNoMoreThanItHas) {
  MemoryBudget b(100);
  EXPECT_TRUE(b.take(60));
  EXPECT_FALSE(b.take(41));  // refused whole, nothing taken
  EXPECT_TRUE(b.take(40));
  EXPECT_FALSE(b.take(1));
  EXPECT_TRUE(b.take(0));
  // A reserve is kept back for what is made after the run.
  EXPECT_EQ(resultsBudget(100, 200), 0u);
  EXPECT_LT(resultsBudget(1u << 30, 0), 1u << 30);
  EXPECT_GT(resultsBudget(1u << 30, 0), 800u << 20);
}

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr bool kLimitsWork = false;  // the sanitizers reserve terabytes of address space
#else
constexpr bool kLimitsWork = true;
#endif

std::uint64_t addressSpaceNow() {
  std::ifstream statm("/proc/self/statm");
  std::uint64_t pages = 0;
  statm >> pages;
  return pages * static_cast<std::uint64_t>(::sysconf(_SC_PAGESIZE));
}

// Runs body in a child process whose address space may grow by at most
// extra bytes; the child's exit status (0 passed) is returned.
int inLimitedChild(std::uint64_t extra, const std::function<int()>& body) {
  const pid_t pid = ::fork();
  if (pid == 0) {
    const rlimit limit{addressSpaceNow() + extra, RLIM_INFINITY};
    if (::setrlimit(RLIMIT_AS, &limit) != 0) ::_exit(90);
    ::_exit(body());
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 100 + WTERMSIG(status);
}

TEST(MemoryCheck, TheAddressSpaceLimitBoundsWhatIsAvailable) {
  if (!kLimitsWork) GTEST_SKIP() << "address-space limits do not mix with the sanitizers";
  EXPECT_EQ(inLimitedChild(300u << 20, [] { return memoryAvailable() <= (300u << 20) ? 0 : 1; }), 0);
}

// A run of many rocks under a limit that holds only some of them: it stops
// after the rocks that fit, says so, keeps them and summarises them.
int runOutOfMemory(int threads) {
  test::RecordingHost host;
  OpenProject p(&host);
  test::confirmAll(p);
  setAnalysisCount(p, 1);
  p.record.setText(field::frmanalysispoints::Text1, 1, "100");
  p.record.setText(field::Form1::Text24, "32767");
  const RunOutcome out = threads > 1 ? dropRockParallel(p, threads, 1) : dropRock(p);
  if (out.status != RunOutcome::Status::Stopped || out.reason != kNotEnoughMemory) return 2;
  if (out.rocksDone < 1 || out.rocksDone >= 32767) return 3;
  bool told = false;
  for (const Message& m : host.messages) told = told || m.text == kNotEnoughMemory;
  if (!told) return 4;
  for (int k = 1; k <= out.rocksDone; ++k)
    if (p.results.endmode(k) != 4 && p.results.endmode(k) != 5) return 5;
  if (out.rocksDone < 32767 && p.results.endmode(out.rocksDone + 1) != 0) return 6;
  return 0;
}

TEST(MemoryCheck, ARunThatOutgrowsTheLimitKeepsTheRocksFinished) {
  if (!kLimitsWork) GTEST_SKIP() << "address-space limits do not mix with the sanitizers";
  EXPECT_EQ(inLimitedChild(200u << 20, [] { return runOutOfMemory(1); }), 0);
  EXPECT_EQ(inLimitedChild(400u << 20, [] { return runOutOfMemory(4); }), 0);
}

// Max Array Size 200,000,000 cannot be sized under a 1 GB limit: the run is
// refused with the message before anything is allocated.
TEST(MemoryCheck, ARunThatCannotBeSizedIsRefusedWithTheMessage) {
  if (!kLimitsWork) GTEST_SKIP() << "address-space limits do not mix with the sanitizers";
  EXPECT_EQ(inLimitedChild(1u << 30,
                           [] {
                             test::RecordingHost host;
                             OpenProject p(&host);
                             test::confirmAll(p);
                             p.record.setText(field::frmadvanced::Text12, "200000000");
                             const RunOutcome out = dropRock(p);
                             if (out.status != RunOutcome::Status::Abandoned) return 1;
                             return host.messages.size() == 1 && host.messages[0].text == kNotEnoughMemory ? 0 : 2;
                           }),
            0);
}

}  // namespace
}  // namespace cragwend
