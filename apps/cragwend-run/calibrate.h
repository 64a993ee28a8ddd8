// SPDX-License-Identifier: GPL-3.0-or-later
// cragwend-run calibrate: the coefficients (and rock shapes) that reproduce
// observed rockfalls, searched over the ranges of a search space, with the
// candidates, the accepted ranges, the best run and a report written into a
// folder (src/calibration).
#pragma once

namespace cragwend::run {

// Exit status of a calibration stopped before its budget was spent (by
// SIGINT or SIGTERM); the runs done are written.
inline constexpr int kStopped = 3;

// argv: the arguments after "calibrate".
int calibrateMain(int argc, char** argv);

}  // namespace cragwend::run
