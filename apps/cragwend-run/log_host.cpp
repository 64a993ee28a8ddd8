// SPDX-License-Identifier: GPL-3.0-or-later
// The host of cragwend-run; see log_host.h.
#include "log_host.h"

#include <unistd.h>

#include <cstdio>

#include "interrupt.h"
#include "run/run_driver.h"

namespace cragwend::run {

namespace {

// When a batch log is first told the progress (so that it shows soon that
// the run is under way), and how often after that.
constexpr auto kFirstLog = std::chrono::seconds(1);
constexpr auto kLogInterval = std::chrono::seconds(5);
constexpr size_t kRocksNamed = 5;

}  // namespace

LogHost::LogHost() : terminal_(::isatty(STDERR_FILENO) == 1), started_(std::chrono::steady_clock::now()) {
  lastLine_ = started_;
}

bool LogHost::stopRequested() { return stopSignal() != 0; }

void LogHost::message(const Message& m) {
  // A run on threads stopped by a signal ends as one out of room would; it
  // is not one.
  if (stopSignal() != 0 && m.text == kNotEnoughMemory) return;
  ++messages_;
  const std::string key = m.title + "\n" + m.text;
  Seen& s = seen_[key];
  // During a one-thread run the message comes from the rock after the last done.
  const int rock = value_ < maximum_ ? value_ + 1 : 0;
  if (rock > 0 && s.rocks.size() < kRocksNamed) s.rocks.push_back(rock);
  if (s.count++ > 0) return;
  order_.push_back(key);
  if (lineOpen_) std::fputc('\n', stderr);
  lineOpen_ = false;
  if (m.title.empty())
    std::fprintf(stderr, "message: %s\n", m.text.c_str());
  else
    std::fprintf(stderr, "message (%s): %s\n", m.title.c_str(), m.text.c_str());
}

void LogHost::summariseMessages() {
  for (const std::string& key : order_) {
    const Seen& s = seen_[key];
    if (s.count < 2) continue;
    std::string rocks;
    for (int r : s.rocks) rocks += (rocks.empty() ? "" : ", ") + std::to_string(r);
    if (!rocks.empty()) rocks = "; the first from rocks " + rocks;
    std::fprintf(stderr, "message: %s: %d times in all%s\n", key.substr(key.find('\n') + 1).c_str(), s.count,
                 rocks.c_str());
  }
  seen_.clear();
  order_.clear();
}

void LogHost::setProgressMaximum(int maximum) {
  maximum_ = maximum;
  started_ = lastLine_ = std::chrono::steady_clock::now();
}

void LogHost::setProgressValue(int value) {
  value_ = value;
  if (terminal_) {
    std::fprintf(stderr, "\rrocks done: %d of %d", value, maximum_);
    lineOpen_ = value < maximum_;
    if (!lineOpen_) std::fputc('\n', stderr);
    std::fflush(stderr);
    return;
  }
  const auto now = std::chrono::steady_clock::now();
  const auto wait = lastLine_ == started_ ? kFirstLog : kLogInterval;
  if (now - lastLine_ < wait || value >= maximum_ || value == 0) return;
  lastLine_ = now;
  const double seconds = std::chrono::duration<double>(now - started_).count();
  const double rate = seconds > 0 ? value / seconds : 0;
  std::fprintf(stderr, "rocks done: %d of %d (%.0f rocks/s", value, maximum_, rate);
  if (rate > 0) std::fprintf(stderr, ", about %.0f s left", (maximum_ - value) / rate);
  std::fprintf(stderr, ")\n");
  std::fflush(stderr);
}

}  // namespace cragwend::run
