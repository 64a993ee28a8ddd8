// SPDX-License-Identifier: GPL-3.0-or-later
// Ctrl-C, SIGTERM (a batch system's cancel) and SIGHUP during a run: the
// first stops the run taking rocks; the rocks in flight end, what was done
// is written, and the runner exits 128 plus the signal's number (130, 143,
// 129). A second signal ends the runner at once, as by default; an --out
// folder then keeps the set it held (base/output_folder.h).
#pragma once

namespace cragwend::run {

// Installs the handlers; severalThreads: the run drops its rocks on
// threads (they stop as the run's budget closes, memory_check.h).
void catchStopSignals(bool severalThreads);

// The signal that asked the run to stop, 0 for none.
int stopSignal();

// "SIGINT", "SIGTERM", "SIGHUP".
const char* signalName(int signal);

}  // namespace cragwend::run
