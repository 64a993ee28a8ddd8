// SPDX-License-Identifier: GPL-3.0-or-later
// The host of cragwend-run; see log_host.h.
#include "log_host.h"

#include <unistd.h>

#include <cstdio>

namespace cragwend::run {

// Writes messages and a progress line to standard error, the latter only if that was a terminal
// when the host was made. lineOpen_ links the two: setProgressValue leaves it set while its line
// is unfinished, and message then ends that line first.
LogHost::LogHost() : terminal_(::isatty(STDERR_FILENO) == 1) {}

void LogHost::message(const Message& m) {
  if (lineOpen_) std::fputc('\n', stderr);
  lineOpen_ = false;
  if (m.title.empty())
    std::fprintf(stderr, "message: %s\n", m.text.c_str());
  else
    std::fprintf(stderr, "message (%s): %s\n", m.title.c_str(), m.text.c_str());
  ++messages_;
}

void LogHost::setProgressMaximum(int maximum) { maximum_ = maximum; }

void LogHost::setProgressValue(int value) {
  if (!terminal_) return;
  std::fprintf(stderr, "\rrocks done: %d of %d", value, maximum_);
  // Below the maximum the line stays open for the next carriage return to overwrite.
  lineOpen_ = value < maximum_;
  if (!lineOpen_) std::fputc('\n', stderr);
  std::fflush(stderr);
}

}  // namespace cragwend::run
