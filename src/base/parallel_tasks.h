// SPDX-License-Identifier: GPL-3.0-or-later
// Independent pieces of work run on a few threads at once: each task writes
// only what no other task reads or writes, so the outcome is the one of
// running them one after the other, whatever the number of threads.
#pragma once

#include <functional>
#include <vector>

namespace cragwend {

using Task = std::function<void()>;

// Runs every task once on at most threads threads, the calling one among
// them, and returns when all have ended; with threads <= 1 (or when no
// thread can be started) they run on the caller, in order. An exception of
// a task is thrown again here once every thread has ended (the one of the
// first such task in the list); the tasks after it still run.
void runTasks(const std::vector<Task>& tasks, int threads);

}  // namespace cragwend
