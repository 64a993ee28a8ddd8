// What cragwend-run leaves after a run: the files of its --out folder and
// the short report on standard output.
#pragma once

#include <string>

namespace cragwend {
struct Project;
}

namespace cragwend::run {

// Writes the results files (rocks.csv, trajectories.csv, the summary,
// run-out and design tables, the pictures) into folder, creating it when
// needed. False with the reason.
bool writeRunFiles(Project& p, const std::string& folder, std::string& error);

// The report of a run of rocksDone rocks.
std::string runReport(const Project& p, const std::string& source, int rocksDone);

}  // namespace cragwend::run
