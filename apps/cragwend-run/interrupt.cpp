// SPDX-License-Identifier: GPL-3.0-or-later
// Stop signals of cragwend-run; see interrupt.h.
#include "interrupt.h"

#include <signal.h>

#include <atomic>

#include "run/memory_check.h"

namespace cragwend::run {

namespace {

std::atomic<int> received{0};
std::atomic<bool> threaded{false};

extern "C" void onStopSignal(int signal) {
  int none = 0;
  if (!received.compare_exchange_strong(none, signal)) {
    // The second: as if no handler had been there.
    ::signal(signal, SIG_DFL);
    ::raise(signal);
    return;
  }
  // The one-thread run asks the host between rocks (stopRequested); a run
  // on several threads stops when its budget refuses the next rock.
  if (threaded.load()) closeRunBudgets();
}

}  // namespace

void catchStopSignals(bool severalThreads) {
  threaded.store(severalThreads);
  struct sigaction a {};
  a.sa_handler = onStopSignal;
  sigemptyset(&a.sa_mask);
  a.sa_flags = SA_RESTART;
  for (int s : {SIGINT, SIGTERM, SIGHUP}) ::sigaction(s, &a, nullptr);
}

int stopSignal() { return received.load(); }

const char* signalName(int signal) {
  switch (signal) {
    case SIGINT: return "SIGINT";
    case SIGTERM: return "SIGTERM";
    case SIGHUP: return "SIGHUP";
    default: return "a signal";
  }
}

}  // namespace cragwend::run
