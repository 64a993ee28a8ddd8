// SPDX-License-Identifier: GPL-3.0-or-later
// The project a run of cragwend-run drops its rocks on: the file opened (or
// a new project), the edits of the command line applied in order, the rock
// count and, when asked, every group confirmed. The merge of shards sets up
// the project of their run the same way, from what their run data recorded.
#pragma once

#include <string>
#include <vector>

#include "files/project_files.h"
#include "options.h"
#include "results/run_data.h"

namespace cragwend {
class OpenProject;
struct Project;
}

namespace cragwend::run {

class LogHost;

// The files a run reads: the project file with its companion and the file
// of each --import-profile edit. A run reads them and keeps their bytes
// here; a merge or a rerun gives the bytes that the run kept (stored), and
// no file is read.
struct RunInputs {
  bool stored = false;
  ProjectBytes project;
  std::vector<StoredFile> profiles;  // in the order of the import edits
};

// False with the reason when the file cannot be opened or an edit or the
// confirmation fails.
bool setUpProject(OpenProject& p, const Options& o, LogHost& host, RunInputs& inputs, std::string& error);

// Whether every input group of p is confirmed.
bool allConfirmed(const Project& p);
// Prints to standard error, after "cragwend-run: what: ", the groups as the
// missing-data window lists them, ticked when confirmed.
void reportMissingData(const Project& p, const std::string& what);

// Sets up the project of o and does what o asks: save, inspect or drop the
// rocks (into --out); the exit status.
int runProject(const Options& o, RunInputs& inputs);

// The edits as run data keeps them ("KIND\tARGUMENT\tLAYER"), and back.
std::vector<std::string> editTexts(const std::vector<Edit>& edits);
bool editsFromTexts(const std::vector<std::string>& texts, std::vector<Edit>& edits);
// An edit as the command line gives it ("--set W.F=T", "--import-profile F
// --layer L"), for run.json.
std::string editOption(const Edit& e);

}  // namespace cragwend::run
