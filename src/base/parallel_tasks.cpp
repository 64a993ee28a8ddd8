// SPDX-License-Identifier: GPL-3.0-or-later
// Tasks on a few threads; see parallel_tasks.h.
#include "base/parallel_tasks.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <thread>

namespace cragwend {

void runTasks(const std::vector<Task>& tasks, int threads) {
  std::vector<std::exception_ptr> failed(tasks.size());
  std::atomic<size_t> next{0};
  const auto work = [&] {
    for (size_t i = next++; i < tasks.size(); i = next++) {
      try {
        tasks[i]();
      } catch (...) {
        failed[i] = std::current_exception();
      }
    }
  };
  // The caller is one of the threads; no more than one thread a task.
  const size_t extra =
      tasks.empty() ? 0 : std::min(static_cast<size_t>(std::max(1, threads)) - 1, tasks.size() - 1);
  std::vector<std::thread> helpers;
  try {
    helpers.reserve(extra);
    for (size_t i = 0; i < extra; ++i) helpers.emplace_back(work);
  } catch (...) {
    // No thread or no room for one: the threads started so far and this
    // one share the tasks.
  }
  work();
  for (std::thread& t : helpers) t.join();
  for (const std::exception_ptr& e : failed)
    if (e) std::rethrow_exception(e);
}

}  // namespace cragwend
