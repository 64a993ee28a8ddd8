// SPDX-License-Identifier: GPL-3.0-or-later
// cragwend-run rerun DIR: the run of an --out folder made again from its
// run.json alone (its arguments and the files they read, kept by content),
// into a folder of its own, and every file of the two folders compared.
// Exit status 0 when every table and picture is the same, 3 when some
// differ (they are named), 2 for a folder that cannot be rerun.
#pragma once

namespace cragwend::run {

inline constexpr int kDiffers = 3;

// argv: the arguments after "rerun".
int rerunMain(int argc, char** argv);

}  // namespace cragwend::run
