// SPDX-License-Identifier: GPL-3.0-or-later
// A shard's run-data.bin read as the merge reads it, for the merge fuzz
// target and the test that replays its corpus: the header, the project set
// up again from the bytes it keeps, its rocks read into that project's
// run, the run's summaries and tables made from them, and the run data
// written again from what was read.
//
// A file may be refused anywhere; what is accepted must never fault, and
// must give run data that reads back and writes the same bytes again.
#pragma once

#include <cstdint>
#include <filesystem>
#include <sstream>
#include <string>

#include "files/project_files.h"
#include "model/project.h"
#include "results/net_statistics.h"
#include "results/results_export.h"
#include "results/run_data.h"
#include "results/run_tables.h"
#include "run/confirm_groups.h"
#include "run/memory_check.h"
#include "run/open_project.h"
#include "run/run_driver.h"

namespace cragwend::fuzzing {

// Reads bytes as run data into p; false when the file is refused.
inline bool readMergeInput(OpenProject& p, const std::string& bytes, RunDataHeader& h, std::string& error) {
  std::istringstream in(bytes);
  if (!readRunDataHeader(in, h, error)) return false;
  // The runner's edits need the runner; a shard of a project as saved has none.
  if (!h.edits.empty() || !h.profiles.empty() || h.rocksDone > 200) return false;
  if (!h.fresh && !openProjectBytes(p, h.project, ProjectBytes{h.projectBytes, h.hasCompanion, h.companionBytes}).done)
    return false;
  if (h.confirm && !confirmEveryGroup(p).done) return false;
  p.record.setText(field::Form1::Text24, std::to_string(h.rocksDone));
  p.record.setChecked(field::Form1::Check1, 1, false);
  if (!testCompleteness(p)) return false;
  p.results.envelopeSpillFolder = std::filesystem::temp_directory_path().string();
  MemoryBudget budget;
  if (!prepareRun(p, error, 1, &budget)) return false;
  return readRunDataRocks(in, h, p, 0, error);
}

// What is wrong with the merge of bytes: empty when they are refused or
// merge cleanly, else the fault.
inline std::string mergeFault(const std::string& bytes) {
  OpenProject p;
  RunDataHeader h;
  std::string error;
  if (!readMergeInput(p, bytes, h, error)) return {};
  RunOutcome out;
  out.rocksDone = h.rocksDone;
  out.status = RunOutcome::Status::Completed;
  finishRun(p, out);
  std::ostringstream tables;
  writeRocksCsv(tables, p.results, p.results.rocks(), RunTableContext{});
  tables << summaryCsv(p) << runoutCsv(p) << netsCsv(p.design.nets);

  std::ostringstream first;
  h.firstRock = 1;
  if (!writeRunData(first, h, p)) return "the run data read could not be written again";
  OpenProject q;
  RunDataHeader again;
  if (!readMergeInput(q, first.str(), again, error)) return "the run data written is refused: " + error;
  std::ostringstream second;
  if (!writeRunData(second, again, q)) return "the run data read back could not be written again";
  if (second.str() != first.str()) return "the run data read back writes other bytes";
  return {};
}

}  // namespace cragwend::fuzzing
