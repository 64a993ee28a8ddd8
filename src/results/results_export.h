// SPDX-License-Identifier: GPL-3.0-or-later
// Export of the last run's results into a folder: summary.csv (one row per
// analysis point, the summary window's texts), runout.csv (the run-out
// bins) and SVG pictures of the run plot, the run-out distribution, both
// zones of influence and every histogram that has data. Beside them the
// per-rock tables (rocks.csv, trajectories.csv when asked for) and the
// design outputs: design.csv, envelopes.csv, nets.csv, net_impacts.csv, the
// bounce height histograms and envelopes.svg; timestep_check.csv when a
// time-step check was made after the run; and, when the caller gives the
// run's record, run.json and report.html.
//
// The files of one export are a set (base/output_folder.h): written into a
// staging folder beside the folder and switched in whole once every file is
// on disk, so the folder holds the earlier set or the new one, never a mix,
// whenever it is read and however the export ends; a second export into a
// folder that one is writing is refused. The folder keeps the list of the
// files this program wrote into it (.cragwend-results): the files of that
// list not written again go with the switch, and no other file; the user's
// own files stay.
#pragma once

#include <functional>
#include <iosfwd>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "results/run_record.h"

namespace cragwend {

struct Project;
class OutputFolder;

// The groups of pictures, as --pictures names them.
inline constexpr const char* kPictureGroups[] = {"runplot", "runout", "zones", "histograms", "envelopes"};

struct ExportOptions {
  bool trajectories = false;    // trajectories.csv, one row per stored step: large
  std::set<std::string> pictures{std::begin(kPictureGroups), std::end(kPictureGroups)};
  // The record of the run: when given, run.json and report.html (the page
  // of the run with the pictures written beside it) are written too.
  std::optional<RunRecord> record;
  // Files of the caller written into the folder as part of the set (named,
  // and streamed by their function; false: it could not be made).
  std::vector<std::pair<std::string, std::function<bool(std::ostream&)>>> extraFiles;
  // Called before each file with the files begun before it, the files in all
  // and the name of the next; false stops the export (it then fails as
  // cancelled). Called on the caller's thread, in the order of the files.
  using Progress = std::function<bool(int done, int total, const std::string& name)>;
  Progress progress;
  // The folder, locked by the caller already (a run locks it before its
  // rocks, so that a second run into it is refused at once); null: the
  // export locks it itself.
  OutputFolder* folder = nullptr;
  // Files written at the same time; 0: as many as the machine's cores, up
  // to 8. One holds the least memory.
  int workers = 0;
};

// "none", "all" or a comma-separated list of picture groups into pictures;
// false with a message naming the groups when a name is unknown.
bool parsePictureChoice(const std::string& text, std::set<std::string>& pictures, std::string& error);

// Makes dir when missing and checks that files can be made in it, so that a
// run can be refused before it starts. False with the reason.
bool checkResultsFolder(const std::string& dir, std::string& error);

// The header and rows of summary.csv: point,x_m,passages then the maximum
// and minimum of vx, vy, w, vabs and ke (maxvx_m_s ... minke_kj), as the
// summary window shows them, empty for a point no rock passed (the
// window's "No data"). Header only before any run with analysis points.
std::string summaryCsv(const Project& p);

// The header and rows of runout.csv: bin,from_m,to_m,count,abandoned, one row
// per 5 m bin. Header only without a slope.
std::string runoutCsv(const Project& p);

// Writes the tables and the chosen pictures into dir (created when
// missing) as one set. Several files are made and written at the same time,
// each on a thread of its own and the large ones streamed, so a run of many
// rocks never holds its output whole. The pictures are drawn on surfaces of
// their own, so the project's windows keep what they show. False with a
// message in error when a file cannot be written, the folder is locked by
// another export or the export is cancelled; the message names the files of
// the set that were not written, and the folder is left as it was.
bool writeResultsFiles(Project& p, const std::string& dir, const ExportOptions& options, std::string& error);
// With trajectories.csv and every picture, as the program's Export results.
bool writeResultsFiles(Project& p, const std::string& dir, std::string& error);

// The name of the list of files an export keeps in its folder.
inline constexpr const char* kResultsListName = ".cragwend-results";

}  // namespace cragwend
