// SPDX-License-Identifier: GPL-3.0-or-later
// Memory needs of a run; see memory_check.h.
#include "run/memory_check.h"

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <limits>
#include <optional>
#include <string>

#include "model/rock_results.h"

namespace cragwend {

namespace {

constexpr std::uint64_t kUnlimited = std::numeric_limits<std::uint64_t>::max();

std::uint64_t meminfoAvailable() {
  std::ifstream meminfo("/proc/meminfo");
  std::string key, unit;
  std::uint64_t kb = 0;
  while (meminfo >> key >> kb >> unit)
    if (key == "MemAvailable:") return kb * 1024;
  return kUnlimited;
}

// What RLIMIT_AS leaves beyond the address space the process already holds.
std::uint64_t addressSpaceLeft() {
  rlimit limit{};
  if (::getrlimit(RLIMIT_AS, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) return kUnlimited;
  std::ifstream statm("/proc/self/statm");
  std::uint64_t pages = 0;
  if (!(statm >> pages)) return kUnlimited;
  const std::uint64_t used = pages * static_cast<std::uint64_t>(::sysconf(_SC_PAGESIZE));
  return limit.rlim_cur > used ? limit.rlim_cur - used : 0;
}

std::optional<std::uint64_t> readNumber(const std::string& path) {
  std::ifstream in(path);
  std::string text;
  if (!(in >> text) || text.empty() || text == "max") return std::nullopt;
  try {
    return std::stoull(text);
  } catch (...) {
    return std::nullopt;
  }
}

// The tightest memory.max - memory.current over the process's group (the
// unified hierarchy's "0::/path" line) and every group above it.
std::uint64_t cgroupLeft() {
  std::ifstream self("/proc/self/cgroup");
  std::string line, path;
  while (std::getline(self, line))
    if (line.rfind("0::", 0) == 0) path = line.substr(3);
  if (path.empty()) return kUnlimited;
  std::uint64_t left = kUnlimited;
  for (;;) {
    const std::string folder = "/sys/fs/cgroup" + (path == "/" ? std::string() : path);
    if (auto max = readNumber(folder + "/memory.max")) {
      const std::uint64_t current = readNumber(folder + "/memory.current").value_or(0);
      left = std::min(left, *max > current ? *max - current : 0);
    }
    if (path == "/" || path.empty()) break;
    const size_t slash = path.find_last_of('/');
    path = slash == 0 || slash == std::string::npos ? "/" : path.substr(0, slash);
  }
  return left;
}

std::uint64_t saturatingAdd(std::uint64_t a, std::uint64_t b) { return a > kUnlimited - b ? kUnlimited : a + b; }

std::uint64_t saturatingMul(std::uint64_t a, std::uint64_t b) {
  return b != 0 && a > kUnlimited / b ? kUnlimited : a * b;
}

}  // namespace

std::uint64_t storedRockBytes(int n) {
  const std::uint64_t steps = n >= 0 ? static_cast<std::uint64_t>(n) + 1 : 0;
  // Five single-precision values per stored step in one shared block (vabs
  // and ke are derived), with the block's count and allocation header.
  return steps * 5 * sizeof(float) + 4 * sizeof(void*);
}

std::uint64_t rockMemoryCharge(int n) {
  const std::uint64_t steps = n >= 0 ? static_cast<std::uint64_t>(n) + 1 : 0;
  // The run plot and the pictures refer to the track; what an exported
  // picture makes of a path while it writes it is counted as a point (two
  // singles) per step in a vector that may double while it grows.
  return storedRockBytes(n) + steps * 2 * 2 * sizeof(float) + 64;
}

std::uint64_t runMemoryNeeded(std::int64_t nit, std::int64_t maxarray, int npoints, int threads) {
  const std::uint64_t steps = static_cast<std::uint64_t>(maxarray < 0 ? 0 : maxarray) + 1;
  const std::uint64_t rocks = static_cast<std::uint64_t>(nit < 0 ? 0 : nit);
  const std::uint64_t points = static_cast<std::uint64_t>(npoints < 0 ? 0 : npoints);
  // Five single-precision step arrays and the 16-bit contact flags per
  // current rock, one per thread.
  const std::uint64_t perThread = saturatingMul(steps, 5 * sizeof(float) + sizeof(std::int16_t));
  const std::uint64_t stepArrays = saturatingMul(perThread, static_cast<std::uint64_t>(std::max(1, threads)));
  // Per rock: its (empty) track, step count, end mode and final outline.
  const std::uint64_t perRock =
      sizeof(RockTrack) + sizeof(RockDigest) + 3 * sizeof(std::int16_t) + 2 * sizeof(float) * points;
  const std::uint64_t longestRock = steps * 5 * sizeof(float);
  return saturatingAdd(saturatingAdd(stepArrays, saturatingMul(rocks, perRock)), longestRock);
}

std::uint64_t memoryAvailable() { return std::min({meminfoAvailable(), addressSpaceLeft(), cgroupLeft()}); }

std::uint64_t resultsBudget(std::uint64_t available, std::uint64_t needed) {
  if (available == kUnlimited) return kUnlimited;
  const std::uint64_t left = available > needed ? available - needed : 0;
  // An eighth of what is left, at least 16 MB, at most 256 MB, is kept back.
  const std::uint64_t reserve = std::clamp<std::uint64_t>(left / 8, 16u << 20, 256u << 20);
  return left > reserve ? left - reserve : 0;
}

namespace {
std::atomic<bool> budgetsClosed{false};
}  // namespace

void closeRunBudgets() { budgetsClosed.store(true); }
bool runBudgetsClosed() { return budgetsClosed.load(); }

bool MemoryBudget::take(std::uint64_t bytes) {
  if (budgetsClosed.load(std::memory_order_relaxed)) return false;
  std::uint64_t left = left_.load();
  do {
    if (bytes > left) return false;
  } while (!left_.compare_exchange_weak(left, left - bytes));
  return true;
}

}  // namespace cragwend
