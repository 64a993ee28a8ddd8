// SPDX-License-Identifier: GPL-3.0-or-later
// cragwend-run merge: the --out folders of shards of one study (run with
// --threads and --first-rock) combined into the results of one run of all
// their rocks. The project is set up again from what the shards' run data
// recorded (the project file's bytes, the edits, the seed), the rocks are
// read into it in their order, and the tables and pictures are made by the
// same code as a run's; so they are byte for byte those of one run.
#pragma once

#include <cstdio>
#include <string>

namespace cragwend::run {

inline constexpr int kDone = 0, kMissingData = 1, kUnusable = 2;

// Says what is wrong on standard error; the exit status of unusable input.
inline int fail(const std::string& what) {
  std::fprintf(stderr, "cragwend-run: %s\n", what.c_str());
  return kUnusable;
}

// argv: the arguments after "merge".
int mergeMain(int argc, char** argv);

}  // namespace cragwend::run
