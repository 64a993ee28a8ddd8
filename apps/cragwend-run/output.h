// SPDX-License-Identifier: GPL-3.0-or-later
// What cragwend-run leaves after a run: the files of its --out folder and
// the short report on standard output.
#pragma once

#include <optional>
#include <string>

#include "options.h"

namespace cragwend {
struct Project;
struct RunRecord;
struct RunDataHeader;
struct TimestepCheckOutcome;
class OutputFolder;
}  // namespace cragwend

namespace cragwend::run {

// Writes the results files (rocks.csv, the summary, run-out and design
// tables, the chosen pictures, trajectories.csv when asked for, run.json
// from the record) into the --out folder, creating it when needed, with a
// progress line on standard error when it is a terminal. False with the
// reason.
// What a run writes into its --out folder.
struct RunFiles {
  std::string dir;
  OutputFolder* folder = nullptr;  // dir, locked before the run
  bool trajectories = false;
  std::optional<std::string> pictures;  // as --pictures gives them; none: all
};

// The results files, run.json and report.html from the record, and the run
// data from its header (the rocks of p's last run).
bool writeRunFiles(Project& p, const RunFiles& files, const RunRecord& record, const RunDataHeader& data,
                   std::string& error);

// The report of a run of rocksDone rocks: the counts by how the rocks ended
// and the advice that fits.
std::string runReport(const Project& p, const std::string& source, int rocksDone);

// The report's lines on the time-step check after the run: what it ran and
// its verdict (the warning, naming the first values that moved), or why
// there is none.
std::string timestepReport(const Project& p, const TimestepCheckOutcome& check);

}  // namespace cragwend::run
