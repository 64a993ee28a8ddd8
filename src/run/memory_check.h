// SPDX-License-Identifier: GPL-3.0-or-later
// Whether the memory a run needs is there, checked before the arrays are
// sized, so that a huge "Max Array Size" or "NIT" gets a message instead of
// the program being killed by the system; and the budget the stored rocks
// draw on while the run goes on, so that a run whose rocks outgrow the
// memory ends cleanly with the rocks finished so far.
#pragma once

#include <atomic>
#include <cstdint>

namespace cragwend {

// What a run sizes at its start: the step arrays (0..maxarray) of each
// thread's current rock, the per-rock records of nit rocks (end mode, step
// count, final outline of npoints entries), and one rock's results at their
// longest, so that at least one rock can be stored. The other rocks' results
// grow with the steps they really take and are drawn from the budget.
std::uint64_t runMemoryNeeded(std::int64_t nit, std::int64_t maxarray, int npoints, int threads = 1);

// Bytes the results of one rock take when it stores steps 0..n.
std::uint64_t storedRockBytes(int n);

// What one such rock draws from a run's budget: its results and what an
// exported picture makes of its path after the run (the run plot refers to
// the stored track).
std::uint64_t rockMemoryCharge(int n);

// The memory this process can still get: the smallest of the machine's
// available memory (MemAvailable), what the address-space limit (RLIMIT_AS)
// leaves beyond the process's present size, and what the memory.max of its
// control group and of every group above it leaves beyond their present use.
// A figure that cannot be read counts as unlimited.
std::uint64_t memoryAvailable();

// The bytes a run's stored rocks may still take, shared by the threads.
class MemoryBudget {
 public:
  explicit MemoryBudget(std::uint64_t bytes = UINT64_MAX) : left_(bytes) {}
  void reset(std::uint64_t bytes) { left_ = bytes; }
  // Takes bytes from the budget; false, taking nothing, when fewer are left.
  bool take(std::uint64_t bytes);

 private:
  std::atomic<std::uint64_t> left_;
};

// A run told to stop from outside (the runner on a signal) stores no more
// rocks: from then on every budget refuses, so a run on several threads
// ends as one out of room does, with the rocks 1..K it finished. Safe to
// call from a signal handler; it stays closed for the process.
void closeRunBudgets();
bool runBudgetsClosed();

// The budget for the results of a run, from what is available once the run's
// own arrays are sized: a reserve is kept back for the summary, the pictures
// and the files made after the run.
std::uint64_t resultsBudget(std::uint64_t available, std::uint64_t needed);

}  // namespace cragwend
