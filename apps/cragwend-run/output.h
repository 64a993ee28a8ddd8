// What cragwend-run leaves after a run: the files of its --out folder and
// the short report on standard output.
#pragma once

#include <string>

#include "options.h"

namespace cragwend {
struct Project;
struct RunRecord;
}  // namespace cragwend

namespace cragwend::run {

// Writes the results files (rocks.csv, the summary, run-out and design
// tables, the chosen pictures, trajectories.csv when asked for, run.json
// from the record) into the --out folder, creating it when needed, with a
// progress line on standard error when it is a terminal. False with the
// reason.
bool writeRunFiles(Project& p, const Options& o, const RunRecord& record, std::string& error);

// The report of a run of rocksDone rocks: the counts by how the rocks ended
// and the advice that fits.
std::string runReport(const Project& p, const std::string& source, int rocksDone);

}  // namespace cragwend::run
